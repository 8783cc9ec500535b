#pragma once

// What the tests of the document windows do as a user does: read a grid as it
// shows, click its rows and headers, pick a customer in the customer picker,
// and see who holds a document's edit lock.

#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "sales_lines/FinestraDocument.h"
#include "support/StoredRows.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWidget>
#include <memory>

class TwoWorkstations;
struct TaulesDocument;

class QLineEdit;
class QTableView;
class QWidget;

// The control of that documented name in the loaded window of that name; a
// window or control that is not there ends the test run.
template <class T = QWidget> T* ControlOf(const char* window, const char* name) {
    QWidget* loaded = FormulariObert(QString::fromLatin1(window));
    T* found = loaded ? loaded->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qFatal("no control %s in %s", name, window);
    return found;
}

// The widget that has the keyboard focus.
QWidget* FocusedWidget();
// Tab from the focused widget, its leave handlers run.
void TabOut();

// The texts of a grid's column, top to bottom.
QStringList GridColumn(const QTableView* grid, int column);
// A click on the row; with Ctrl it adds the row to the selection or takes it
// out, as a user picks several rows.
void ClickGridRow(QTableView* grid, int row, Qt::KeyboardModifiers modifiers = {});
// A click on the row, then a double-click, as a user opens it.
void DoubleClickGridRow(QTableView* grid, int row);
void ClickGridHeader(QTableView* grid, int column);
// Types into the cell as a user does: the first key opens the cell's editor,
// which takes the others; the editor is left open.
void TypeInGridCell(QTableView* grid, int row, int column, const QString& text);
// Types into the cell and leaves it with Tab.
void TypeGridCell(QTableView* grid, int row, int column, const QString& text);

// Double-clicks the customer of that tax number in the open customer picker;
// the picker closes and leaves the focus in the document's customer combo.
void DoubleClickCustomer(const QString& nif);
// Clicks the customer button "..." of the open document window that the
// context names before its ";" ("F_ALBARA;CMB_CLIENT_DESC_AC"), double-clicks
// the customer of that tax number in the list and leaves the combo with Tab,
// as the user goes on: leaving the combo takes the customer.
void PickCustomer(const QString& context, const QString& nif);

// A new document's customer picked as PickCustomer picks it; fails the
// running test unless the picker is gone and the document's number box has
// become editable.
void PickNewCustomer(const QString& context, const QString& nif, const QLineEdit* numberBox);

// The desk the tests of the document windows start from: two workstations on
// a fresh main database, the administrator at work in the firm "Fusteria Pons" with every
// right "M", in Catalan, no selection context.
std::unique_ptr<TwoWorkstations> StartEditorDesk();
// Every window closed, its boxes answered, and the desk gone; Catalan again.
void CloseEditorDesk(std::unique_ptr<TwoWorkstations>& stations);

// The document kind of that lock code ("PR", "P", "AC", "F", "C", "AM"); an
// unknown code ends the test run.
const TipusDocument& DocumentKind(const char* lockKind);

// Opens the editor F as a document list does: the document's lock taken, the
// window shown on the number, opened as said, and activated.
template <class F> F* OpenEditor(const char* lockKind, int number, Obertura obertura) {
    BloquejarPerTipus_Document(DocumentKind(lockKind), QString::number(number));
    F* window = ObrirFormulari<F>(number, obertura);
    QTest::qWait(0);
    if (window && FormulariActiu() != window)
        qWarning("the editor %s is not the active window", F::staticMetaObject.className());
    return window;
}
// The editor of the sales kind whose tables those are (quotes, orders,
// delivery notes, invoices) opened as OpenEditor opens it; another kind ends
// the test run.
FinestraDocument* OpenSalesEditor(const TaulesDocument& t, int number,
                                  Obertura obertura = Obertura::Edicio);

// Why the loaded editor of that name ("F_Albara") was last brought up; an
// editor that is not loaded ends the test run.
Obertura OpenedAs(const char* window);

// The customers the editor tests pick: A0001 "Pons", charged VAT without
// surcharge, and B0002 "Costa", charged both.
void AddEditorCustomers();
// A header of the firm's document as a new document leaves it once its
// customer is chosen: from "Fusteria Pons", dated 1 March 2026, charged VAT
// without surcharge, in that state; for the customer of that tax number named
// "Pons", or for none when it is empty.
void AddEditorHeader(const TaulesDocument& t, const QString& firm, int number,
                     const QString& customer = {}, int state = 0);
// A header of the firm's document for the customer of that tax number,
// charging VAT and surcharge as the customer does, from "Fusteria Pons", dated
// 1 March 2026, totalling 0, in that state.
void AddCustomerHeader(const TaulesDocument& t, const QString& firm, int number, const QString& nif,
                       int state = 0);
