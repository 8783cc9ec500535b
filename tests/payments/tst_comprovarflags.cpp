// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The flag check of a selection: every chain of the selected documents gets
// its payment-carrier flags again from scratch, in one transaction, and gives
// back the chains in conflict once it has committed.
#include "core/Consultes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/M_Pagaments.h"
#include "setup/Installer.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"
#include "support/ToldEditor.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>

namespace {

// The documents of kChainFirm dated in May 2026, as the search window
// selects them by date.
ConsultaSql MaySelection(const QString& date, const QString&, const QString& firm) {
    ConsultaSql condition;
    Condicions where;
    where.afegir(firm + " = ?", {EmpresaActual});
    where.afegir(CondicioDates("2026-05-01", "2026-05-31", date));
    where.aplicar(condition);
    return condition;
}

} // namespace

class TestComprovarFlags : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kChainFirm;
    }
    void cleanup() { folder_.reset(); }

    // Chains as WriteChain writes them (a "*" sets the stored flag, "$" adds
    // a payment, "!" dates the document out of the selection), the flags
    // after the check and the chains in conflict.
    void check_data() {
        QTest::addColumn<QString>("chains");
        QTest::addColumn<QString>("flagged");
        QTest::addColumn<QStringList>("conflicts");
        QTest::newRow("empty selection") << ""
                                         << "" << QStringList();
        QTest::newRow("order and its note both with payments")
            << "P12*$ A34*<12$"
            << "" << QStringList({"Error, P: 12 A: 34 F: 0"});
        QTest::newRow("order with payments, its note invoiced") << "P5$ A10*<5>3 F3*"
                                                                << "P5" << QStringList();
        QTest::newRow("chain without payments") << "P5* A10*<5>3 F3"
                                                << "F3" << QStringList();
        QTest::newRow("note with payments") << "P5* A10<5>3$ F3*"
                                            << "A10" << QStringList();
        QTest::newRow("order without notes") << "P5 P6$"
                                             << "P5 P6" << QStringList();
        QTest::newRow("note and invoice without their order") << "P5! A10*<5>3 F3"
                                                              << "F3" << QStringList();
        QTest::newRow("note and invoice without any order") << "A10*>3 F3"
                                                            << "F3" << QStringList();
        QTest::newRow("note with payments and its invoice without any order")
            << "A10>3$ F3*"
            << "A10" << QStringList();
        QTest::newRow("three levels, two with payments")
            << "P5$ A10*<5>3 F3*$"
            << "" << QStringList({"Error, P: 5 A: 10 F: 3"});
        QTest::newRow("two conflicts in chain order")
            << "P7$ A11<7$ P5$ A10<5$"
            << "" << QStringList({"Error, P: 5 A: 10 F: 0", "Error, P: 7 A: 11 F: 0"});
        QTest::newRow("conflict beside a sound chain")
            << "P5$ A10<5$ P6 A12<6"
            << "A12" << QStringList({"Error, P: 5 A: 10 F: 0"});
        // The order's row comes last and decides over the note's own.
        QTest::newRow("selected note of a selected order") << "P5$ A10*<5"
                                                           << "P5" << QStringList();
        QTest::newRow("order with an invoiced and an open note") << "P5* A10<5>3 A11<5 F3"
                                                                 << "A11 F3" << QStringList();
        QTest::newRow("documents outside the selection keep their flags")
            << "P5*! A10*! F3*! P6*"
            << "P5 P6 A10 F3" << QStringList();
        QTest::newRow("an invoice numbered 0 keeps its flag") << "F0*"
                                                              << "F0" << QStringList();
        QTest::newRow("an invoice numbered 0 without flag") << "F0"
                                                            << "" << QStringList();
    }
    void check() {
        QFETCH(QString, chains);
        WriteChain(chains);
        CaughtNotices notices;
        QTEST(ComprovarFlags_Pagament(MaySelection), "conflicts");
        QVERIFY(!TransaccioOberta());
        QTEST(Flagged(), "flagged");
        QCOMPARE(notices.count(), 0);
    }

    // A failure in the middle undoes every flag already written and reaches
    // the caller; no conflict box is shown.
    void aFailureRollsEveryFlagBack() {
        // F7's row sorts first and is written, then note 10's, which the
        // trigger refuses.
        WriteChain("F7 P5*$ A10<5");
        const QString before = Flagged();
        RefuseNoteFlagWrites();
        CaughtNotices notices;
        try {
            ComprovarFlags_Pagament(MaySelection);
            QFAIL("checked");
        } catch (const platform::AppError& error) {
            QVERIFY2(error.description().contains("flag refused"), qPrintable(error.description()));
        }
        QVERIFY(!TransaccioOberta());
        QCOMPARE(Flagged(), before);
        QCOMPARE(notices.count(), 0);
    }

    // The check joins a transaction already open and leaves its end to it.
    void aTransactionOpenIsJoined() {
        WriteChain("P5* A10<5>3 F3");
        {
            Transaccio outer;
            ComprovarFlags_Pagament(MaySelection);
            QVERIFY(TransaccioOberta());
        }
        QCOMPARE(Flagged(), QString("P5"));
    }

    // The work table keeps the chains of the last check, each level's
    // number and whether it has payments; an earlier check's rows are gone.
    void theWorkTableHoldsTheChains() {
        WriteChain("P1 A2<1");
        ComprovarFlags_Pagament(MaySelection);
        Connexio.execute("DELETE FROM ALBARALIN");
        Connexio.execute("DELETE FROM ALBARACAP");
        Connexio.execute("DELETE FROM COMANDACAP");
        WriteChain("P5$ A10<5>3 A11<5 F3$ A20");
        CaughtNotices notices;
        ComprovarFlags_Pagament(MaySelection);
        QCOMPARE(ConnexioLocal.selectRows("SELECT COMANDA, CTEPAG, ALBARA, ATEPAG, FACTURA, FTEPAG "
                                          "FROM CHECK_FLAG_PAGAMENTS_TEMP ORDER BY COMANDA, "
                                          "ALBARA, FACTURA"),
                 QVector<QVariantList>({{0, 0, 11, 0, 0, 0},
                                        {0, 0, 20, 0, 0, 0},
                                        {5, -1, 10, 0, 3, -1},
                                        {5, -1, 11, 0, 0, 0}}));
    }

    // The check writes the flag of the order an editor shows in its row, and
    // the editor hears of it once the check has committed.
    void aShownOrderIsToldOfTheWrittenFlag() {
        WriteChain("P5* A10<5>3 F3");
        ToldEditor window(TaulesComanda, 5, "PAGAMENT");
        ComprovarFlags_Pagament(MaySelection);
        QCOMPARE(StoredFlag("P", 5).toInt(), 0);
        QCOMPARE(window.seen, QStringList{"0"});
        QVERIFY(!window.toldInside);
        QCOMPARE(Flagged(), QString("F3"));
    }

    // An installation without the work table gains it with its defaults: a
    // row given its order alone has no note, no invoice and no payments.
    void anExistingLocalDatabaseGainsTheWorkTable() {
        ConnexioLocal.execute("DROP TABLE CHECK_FLAG_PAGAMENTS_TEMP");
        setup::InstallTables(ConnexioLocal, ":/schema/local");
        QCOMPARE(ConnexioLocal.columns("CHECK_FLAG_PAGAMENTS_TEMP"),
                 QStringList({"COMANDA", "CTEPAG", "ALBARA", "ATEPAG", "FACTURA", "FTEPAG"}));
        QVERIFY(ConnexioLocal.primaryKey("CHECK_FLAG_PAGAMENTS_TEMP").isEmpty());
        ConnexioLocal.execute("INSERT INTO CHECK_FLAG_PAGAMENTS_TEMP (COMANDA) VALUES (5)");
        ConnexioLocal.execute("INSERT INTO CHECK_FLAG_PAGAMENTS_TEMP (COMANDA) VALUES (5)");
        QCOMPARE(ConnexioLocal.selectRows("SELECT * FROM CHECK_FLAG_PAGAMENTS_TEMP"),
                 QVector<QVariantList>({{5, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0}}));
    }
};

QTEST_MAIN(TestComprovarFlags)
#include "tst_comprovarflags.moc"
