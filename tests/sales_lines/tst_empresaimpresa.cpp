// Engines: SQLite and PostgreSQL
// The firm block a printed sales document heads with, one table over the
// kinds printed from their editors: the document's own firm while it is
// active, whichever firm is active besides it; when the document's firm is
// not active, the first active firm stands in.
#include "core/Principal.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "support/CapturedPrints.h"
#include "support/DocumentWindows.h"
#include "support/PrintRows.h"
#include "support/PrintedDocuments.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QTest>

namespace {

const QString kFirst = QStringLiteral("0000000001");
const QString kSecond = QStringLiteral("0000000002");

// The kinds printed from their editors.
const TaulesDocument* const kKinds[] = {&TaulesPressupost, &TaulesComanda, &TaulesAlbara,
                                        &TaulesFactura};

const char* const kKindNames[] = {"quote", "order", "delivery note", "invoice"};

} // namespace

class TestEmpresaImpresa : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        // The first firm is written first: a database hands it first.
        AddPrintFirm(kFirst);
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ADREÇA_EMP, TELEFON_EMP, "
                         "CP_EMP, LOCALITAT_EMP, ACTIU_EMP) VALUES (?, 'Fusteria Costa', "
                         "'Carrer Nou 5', '938000222', '08500', 'Vic', -1)",
                         {kSecond});
        AddPrintCustomer("B0002");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    void theDocumentsFirmHeadsIt_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("secondActive");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // The invoice's layout leaves "Tel." out of the address line.
        const QStringList second{"Fusteria Costa", "NIF: " + kSecond, "Carrer Nou 5 -", "938000222",
                                 "08500 Vic"};
        const QStringList first{"Fusteria Pons", "NIF: " + kFirst, "Carrer Major 3 -", "972000111",
                                "17001 Girona"};
        for (int k = 0; k < 4; ++k) {
            QTest::addRow("%s of the second firm", kKindNames[k]) << k << true << second << first;
            QTest::addRow("%s of an inactive firm", kKindNames[k])
                << k << false << first << QStringList{"Fusteria Costa"};
        }
    }
    void theDocumentsFirmHeadsIt() {
        QFETCH(int, kind);
        QFETCH(bool, secondActive);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        if (!secondActive)
            Connexio.execute("UPDATE EMPRESES SET ACTIU_EMP = 0 WHERE NIF_EMP = ?", {kSecond});
        EmpresaActual = kSecond;
        const TaulesDocument& t = *kKinds[kind];
        AddPrintHeader(t, kSecond, 1, "B0002");
        AddPrintLine(t, kSecond, 1, 1, {"Armari de roure", 1, 100, 0, 21});
        QWidget* editor = OpenSalesEditor(t, 1);
        QVERIFY(editor);
        CapturedPrints prints;
        PrintOnce(editor, "B_PRINT_VALORAT", prints);
        if (QTest::currentTestFailed())
            return;
        CheckPrinted(PrintedText(prints.entries()[0]), shown, absent);
    }
};

QTEST_MAIN(TestEmpresaImpresa)
#include "tst_empresaimpresa.moc"
