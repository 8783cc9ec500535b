// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// Which document of a chain carries its payments, as the stored flags say,
// and the refusal that names the carriers.
#include "core/Principal.h"
#include "payments/rules/PortadorPagaments.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"

#include <QTest>

// Puts two questions about one document of a chain: does it carry the payments, and how does its
// refusal read. QtTest runs init() and cleanup() around each data row, so each row opens its own
// program folder, writes its chain and drops the folder again.
class TestPortadorPagaments : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kChainFirm;
        // carriers() overwrites this global, so it goes back to 0, the Catalan texts, before each
        // row.
        IdiomaActual = 0;
    }
    void cleanup() { folder_.reset(); }

    void carriers_data() {
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("carries");
        QTest::addColumn<QString>("refusal");
        // The star marks the flagged document: A5 carries, so order 1 does not and its refusal
        // names note 5.
        QTest::newRow("order served into a note")
            << "P1 A5*<1"
            << "P" << 1 << 0 << false
            << "Comanda 1 no pot tenir pagaments! Els pagaments els porta: Albarà 5.";
        QTest::newRow("note invoiced, in Spanish")
            << "P1 A5<1>7 F7*"
            << "A" << 5 << 1 << false
            << "¡Albarán 5 no puede tener pagos! Los pagos los lleva: Factura 7.";
        // Two stars give two carriers, and the refusal lists both, separated by a comma.
        QTest::newRow("order of two notes, in English")
            << "P1 A5*<1 A6*<1"
            << "P" << 1 << 2 << false
            << "Order 1 cannot have payments! The payments are carried by: Delivery note 5, "
               "Delivery note 6.";
        // Without a star there is no carrier to name, so the text ends after its first sentence.
        QTest::newRow("a lone order whose flag is not set")
            << "P1"
            << "P" << 1 << 0 << false << "Comanda 1 no pot tenir pagaments!";
        // The refusal is worded even for a document that carries, which then names itself.
        QTest::newRow("the carrier") << "P1 A5*<1"
                                     << "A" << 5 << 0 << true
                                     << "Albarà 5 no pot tenir pagaments! Els pagaments els porta: "
                                        "Albarà 5.";
    }
    void carriers() {
        QFETCH(QString, chain);
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(int, language);
        QFETCH(bool, carries);
        QFETCH(QString, refusal);
        IdiomaActual = language;
        WriteChain(chain);
        QCOMPARE(PortaPagaments_Document(kind, number), carries);
        QCOMPARE(RefusDocument_Pagaments(kind, number), refusal);
    }
};

QTEST_MAIN(TestPortadorPagaments)
#include "tst_portadorpagaments.moc"
