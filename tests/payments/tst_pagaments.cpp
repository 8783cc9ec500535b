// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// Payment records: the payments table numbered by the database, a document's
// payments listed, totalled and counted, its payment-carrier flag read, a
// payment deleted after the question, and a document with payments refused
// its deletion.
#include "core/Principal.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/db.h"
#include "setup/Installer.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"
#include "support/StoredRows.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>

namespace {

const QString kOther = QStringLiteral("0000000002");

QVariantList ids(const ConsultaSql& query) {
    QVariantList values;
    for (const QVariantList& row : Connexio.selectRows(query.text, query.valors))
        values << row.at(0).toInt();
    return values;
}

int payments() {
    return CountRows("PAGAMENTS");
}

} // namespace

class TestPagaments : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kChainFirm;
        IdiomaActual = 0;
    }
    void cleanup() { folder_.reset(); }

    // The database numbers the payments and never gives a number again, also
    // after the last one was deleted.
    void paymentsAreNumberedByTheDatabase() {
        QCOMPARE(AddPayment("P", 1, 10), 1);
        QCOMPARE(AddPayment("P", 1, 20), 2);
        Connexio.execute("DELETE FROM PAGAMENTS WHERE ID_PAG = 2");
        QCOMPARE(AddPayment("A", 1, 30), 3);
        QCOMPARE(Connexio.selectRows("SELECT ID_PAG, DOCUMENT_PAG, IMPORT_PAG FROM PAGAMENTS "
                                     "ORDER BY ID_PAG"),
                 QVector<QVariantList>({{1, "P", 10.0}, {3, "A", 30.0}}));
    }

    // An existing local database gains the flag worklist, whose key refuses a
    // document twice.
    void anExistingLocalDatabaseGainsTheWorklist() {
        ConnexioLocal.execute("DROP TABLE FLAG_PAGAMENTS_TEMP");
        setup::InstallTables(ConnexioLocal, ":/schema/local");
        QCOMPARE(ConnexioLocal.primaryKey("FLAG_PAGAMENTS_TEMP"),
                 QStringList({"DOCUMENT", "NUMALB"}));
        ConnexioLocal.execute("INSERT INTO FLAG_PAGAMENTS_TEMP (DOCUMENT, NUMALB) VALUES ('A', 1)");
        QCOMPARE(ConnexioLocal.scalar("SELECT FLAG FROM FLAG_PAGAMENTS_TEMP").toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(
            platform::AppError,
            ConnexioLocal.execute("INSERT INTO FLAG_PAGAMENTS_TEMP VALUES ('A', 1, -1)"));
    }

    // Only the document's own payments, of the current firm, by date and
    // then by number.
    void aDocumentsPaymentsAreListedByDate() {
        const int late = AddPayment("A", 7, 1, "C1", kChainFirm, QDate(2026, 6, 2));
        const int first = AddPayment("A", 7, 2, "C1", kChainFirm, QDate(2026, 6, 1));
        const int second = AddPayment("A", 7, 3, "C2", kChainFirm, QDate(2026, 6, 1));
        AddPayment("F", 7, 4);
        AddPayment("A", 8, 5);
        AddPayment("A", 7, 6, "C1", kOther);
        const ConsultaSql query = SqlPagaments_Document("A", 7);
        QVERIFY(query.text.endsWith(" ORDER BY DATA_PAG, ID_PAG"));
        QCOMPARE(ids(query), QVariantList({first, second, late}));
        QCOMPARE(Connexio.firstRow(query.text, query.valors),
                 QVariantList({first, "A", 7, kChainFirm, "C1", "EF", "2026-06-01", 2.0}));
    }

    void totalAndPresence_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<double>("total");
        QTest::newRow("two payments, unrounded") << "A" << 3 << 0.30000000000000004;
        QTest::newRow("none") << "A" << 4 << 0.0;
        QTest::newRow("only another firm's") << "P" << 3 << 0.0;
        QTest::newRow("an invoice of the note's number") << "F" << 3 << 5.0;
    }
    // The kind and the firm tell documents apart; no payment counts 0.
    void totalAndPresence() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(double, total);
        AddPayment("A", 3, 0.1);
        AddPayment("A", 3, 0.2);
        AddPayment("P", 3, 7, "C1", kOther);
        AddPayment("F", 3, 5);
        const double paid = TotalPagat_Document(kind, number);
        QVERIFY2(paid == total, qPrintable(QString::number(paid, 'g', 17)));
        QCOMPARE(TePagaments_Document(kind, number), total != 0);
    }

    void flag_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("flag");
        QTest::newRow("flagged order") << "P" << 1 << true;
        QTest::newRow("order without the flag") << "P" << 2 << false;
        QTest::newRow("flagged note") << "A" << 1 << true;
        QTest::newRow("no such header") << "A" << 9 << false;
        QTest::newRow("only another firm's flagged") << "A" << 2 << false;
        QTest::newRow("flagged invoice") << "F" << 1 << true;
        QTest::newRow("invoice of a flagged note's number") << "F" << 2 << false;
        QTest::newRow("a quote takes no payments") << "PR" << 1 << false;
    }
    void flag() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(bool, flag);
        AddOrder(1, -1);
        AddOrder(2, 0);
        AddNote(1, -1);
        AddNote(2, 0);
        AddNote(2, -1, {}, kOther);
        AddInvoice(1, -1);
        AddInvoice(2, 0);
        QCOMPARE(FlagPagament_Document(kind, number), flag);
    }

    void deletion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("Catalan") << 0 << "Segur d'esborrar el pagament 2 ?";
        QTest::newRow("Spanish") << 1 << "¿Seguro de eliminar el pago 2 ?";
        QTest::newRow("English") << 2 << "Are you sure to delete the payment 2 ?";
        QTest::newRow("another language") << 3 << "";
    }
    // The question names the payment; the rule deletes that one payment only.
    // Cancel is the payments tab's (its delete button).
    void deletion() {
        QFETCH(int, language);
        QFETCH(QString, question);
        IdiomaActual = language;
        AddPayment("A", 1, 10);
        AddPayment("A", 1, 20);
        QCOMPARE(PreguntaEsborrar_Pagament(2), question);
        Esborrar_Pagament("A", 1, 2);
        QCOMPARE(CountRows("PAGAMENTS", "ID_PAG = 2"), 0);
        QCOMPARE(payments(), 1);
    }

    // A payment another workstation deleted meanwhile: nothing to delete, no word.
    void deletingAGonePaymentSaysNothing() {
        AddPayment("A", 1, 10);
        CaughtNotices notices;
        Esborrar_Pagament("A", 1, 5);
        QCOMPARE(notices.count(), 0);
        QCOMPARE(payments(), 1);
    }

    // A document with a payment of the current firm is refused its deletion
    // with the one Catalan text its list shows; a document without, or whose
    // payments are another kind's or another firm's, is not.
    void refusalForPayments_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("refusal");
        const QString refused = QStringLiteral("No es pot esborrar. Hi ha pagaments!");
        QTest::newRow("order with a payment") << "P" << 1 << refused;
        QTest::newRow("note with two payments") << "A" << 1 << refused;
        QTest::newRow("invoice with a payment of nothing") << "F" << 1 << refused;
        QTest::newRow("invoice paid only under the note's kind") << "F" << 2 << "";
        QTest::newRow("note paid only in another firm") << "A" << 3 << "";
        QTest::newRow("order without payments") << "P" << 4 << "";
    }
    void refusalForPayments() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        IdiomaActual = 2;
        AddPayment("P", 1, 10);
        AddPayment("A", 1, 10);
        AddPayment("A", 1, 5);
        AddPayment("F", 1, 0);
        AddPayment("A", 2, 10);
        AddPayment("A", 3, 10, "C1", kOther);
        CaughtNotices notices;
        QTEST(RefusarPerPagaments_Document(kind, number), "refusal");
        QCOMPARE(notices.count(), 0);
        QCOMPARE(payments(), 6);
    }
};

QTEST_MAIN(TestPagaments)
#include "tst_pagaments.moc"
