#pragma once

// The desk of the line-editor tests: the firm "0000000001" with the
// customers A0001 "Pons" (VAT, no surcharge), B0002 "Costa" (VAT and
// surcharge) and C0003 "Vidal" (neither), the warehouse M1 that allows no negative stock, the
// article A1 keeping stock in M1 (10 units on hand, VAT type GN, 20 % discount) and the article A2
// keeping none; every right "M", the Catalan locale, the main window shown. Documents of the four
// kinds and their lines are written straight into the main database; the document windows open as
// their openers open them, and the line editor from a double-click on a line.

#include "support/TwoWorkstations.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

struct TaulesDocument;
class F_Detall_Linia;
class FinestraDocument;
class QLineEdit;

extern const QString kFirm;

struct KindUnderTest {
    const char* context; // "F_PRESSUPOST"
    const TaulesDocument* tables;
};
// The four kinds by their selection context.
KindUnderTest Kind(const QString& context);

class SalesDesk {
public:
    SalesDesk();
    ~SalesDesk();
    TwoWorkstations& stations() { return stations_; }

private:
    TwoWorkstations stations_;
};

// The base of a test class whose every test starts on a fresh SalesDesk; the
// desk is taken down after each test with the message boxes its closing
// windows show answered.
class SalesDeskTest : public QObject {
    Q_OBJECT

protected:
    SalesDesk& desk() { return *desk_; }

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<SalesDesk> desk_;
};

// A header of the customer, charging VAT as the customer does.
void AddDocument(const KindUnderTest& kind, int number, const QString& customer = "A0001");
// A line of units x price at 21 % (no surcharge), cost 50, with its footer
// row rebuilt from the document's lines.
void AddLine(const KindUnderTest& kind, int number, int line, const QString& article, double units,
             double price = 100);
void RebuildFooter(const KindUnderTest& kind, int number);
// A stored column of a line, and of a header.
QVariant LineValue(const KindUnderTest& kind, int number, int line, const char* root);
QVariant HeaderValue(const KindUnderTest& kind, int number, const char* root);
// The footer rows as "VAT%|base|total".
QStringList Footer(const KindUnderTest& kind, int number);
// The units on hand of A1 in M1, and the movements "type document units" in
// the order written.
double StockA1();
QStringList Movements();

// The document window opened for editing, its lock taken first.
FinestraDocument* OpenDocument(const KindUnderTest& kind, int number);
// The line editor opened on that row of the window's lines grid.
F_Detall_Linia* OpenLineEditor(FinestraDocument* window, int row);
F_Detall_Linia* LineEditor();
QLineEdit* EditorBox(const char* name);
