// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// Order records: numbering under two workstations, the rows of an order's
// deletion, a line's deletion with its links to quotes and delivery notes,
// served units and the complete mark, the open order of the day. An order's
// deletion from its list, with its question and boxes, is tested in
// tst_esborrardocument.
// Creating without a firm and numbering lines are tested over the kinds
// (sales_lines/tst_creaciodocuments).
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "orders/rules/M_Comandes.h"
#include "sales_lines/rules/ImpressioDocument.h"
#include "support/HeldWrite.h"
#include "support/OrderRows.h"
#include "support/StoredRows.h"
#include "support/ToldEditor.h"
#include "support/TwoWorkstations.h"

#include <QTest>

using namespace order_rows;

namespace {

QVariant orderValue(const char* column, int order) {
    return StoredHeader(TaulesComanda, kFirm, order, column);
}

QVariant served(int order, int line) {
    return Connexio.scalar("SELECT SERVIDES_CL FROM COMANDALIN WHERE NUMALB_CL = ? AND "
                           "EMPRESA_CL = ? AND LIN_CL = ?",
                           {order, kFirm, line});
}

} // namespace

class TestComandes : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        NomEmpresaActual = "Firma U";
        Permis_Comandes = "M";
    }
    void cleanup() { stations_.reset(); }

    // The first order of a firm and the first line of an order are 1; the
    // highest order deleted gives its number to the next, which inherits
    // none of its lines, footer rows or links.
    void numbering() {
        QCOMPARE(Crear_Comanda(kToday), 1);
        QCOMPARE(SeguentLinia_Comanda(1, kFirm), 1);
        addOrder(7, kOther);
        QCOMPARE(Crear_Comanda(kToday), 2);
        QCOMPARE(SeguentNumero_Comanda(kOther), 8);
        QCOMPARE(orderValue("DATA_CC", 2).toString(), QString("2026-05-14"));
        QCOMPARE(orderValue("EMP_DESC_CC", 2).toString(), QString("Firma U"));
        QVERIFY(orderValue("CLIENT_CC", 2).isNull());
        QCOMPARE(orderValue("ESTAT_CC", 2).toInt(), 0);
        QCOMPARE(orderValue("PAGAMENT_CC", 2).toInt(), 0);
        QCOMPARE(orderValue("IMPORT_CC", 2).toDouble(), 0.0);

        addLine(2, 1, 5, 0);
        addLine(2, 2, 5, 2);
        addFooterRow(2);
        addQuote(30, {{2, 1}});
        addServingLine(40, 1, 2, 2);
        QCOMPARE(SeguentLinia_Comanda(2, kFirm), 3);
        {
            // The rows deleted as the order's deletion from its list deletes them.
            Transaccio transaccio;
            EsborrarFiles_Comanda(2, kFirm);
            transaccio.commit();
        }
        QCOMPARE(Crear_Comanda(kToday), 2);
        QVERIFY(!TeLinies_Comanda(2, kFirm));
        QCOMPARE(TotalBrut_Comanda(2, kFirm), 0.0);
        QCOMPARE(CountRows("COMANDAPEU", "NUMALB_CP = 2"), 0);
        QVERIFY(!VeDePressupost_Comanda(2, kFirm));
        QCOMPARE(PressupostDeLinia_Comanda(2, kFirm, 1), 0);
        QCOMPARE(CountRows("ALBARALIN", "COMANDA_AL = 2"), 0);
        QCOMPARE(SeguentLinia_Comanda(2, kFirm), 1);
    }

    // Another workstation takes the number between its reckoning and the
    // insert: the key refuses the insert and the number is reckoned again.
    // Past the bound the refusal reaches the caller.
    void aNumberTakenMeanwhile_data() {
        QTest::addColumn<int>("taken"); // how many times the other is first
        QTest::addColumn<int>("number");
        QTest::newRow("once") << 1 << 4;
        QTest::newRow("three times") << 3 << 6;
        QTest::newRow("every time") << 1000 << 0;
    }
    void aNumberTakenMeanwhile() {
        QFETCH(int, taken);
        QFETCH(int, number);
        addOrder(2);
        int tries = 0;
        auto insert = [&](int n) {
            if (tries++ < taken)
                stations_->other().execute(
                    "INSERT INTO COMANDACAP (NUMALB_CC, EMPRESA_CC) VALUES (?, ?)", {n, kFirm});
            Connexio.execute("INSERT INTO COMANDACAP (NUMALB_CC, EMPRESA_CC, EMP_DESC_CC) "
                             "VALUES (?, ?, 'mine')",
                             {n, kFirm});
        };
        if (number) {
            QCOMPARE(InserirNumerat_Document(TaulesComanda, kFirm, insert), number);
            QCOMPARE(tries, taken + 1);
            QCOMPARE(orderValue("EMP_DESC_CC", number).toString(), QString("mine"));
            return;
        }
        try {
            InserirNumerat_Document(TaulesComanda, kFirm, insert);
            QFAIL("no refusal");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.cause(), platform::AppError::Cause::DuplicateKey);
        }
        QCOMPARE(tries, IntentsNumero_Document);
        QCOMPARE(CountRows("COMANDACAP", "EMP_DESC_CC = 'mine'"), 0);
    }

    void headerData() {
        addOrder(3, kFirm, "B55");
        Connexio.execute("UPDATE COMANDACAP SET OBSR_CC = '  urgent  ' WHERE NUMALB_CC = 3");
        QCOMPARE(DadesCapcalera_Document(TaulesComanda, 3, kFirm),
                 QStringList({"3", kFirm, "14/05/2026", "B55", "urgent"}));
        Connexio.execute("UPDATE COMANDACAP SET CLIENT_CC = NULL, OBSR_CC = NULL");
        QCOMPARE(DadesCapcalera_Document(TaulesComanda, 3, kFirm),
                 QStringList({"3", kFirm, "14/05/2026", "", ""}));
        QCOMPARE(DadesCapcalera_Document(TaulesComanda, 3, kOther), QStringList(5));
        QVERIFY(Existeix_Comanda(3, kFirm));
        QVERIFY(!Existeix_Comanda(3, kOther));
    }

    // A line with served units stays, silently; a line from a quote frees its
    // quote line and reopens the quote, whose other lines stay accepted; a
    // line from no quote touches no quote.
    void lineDeletion_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QVariantList>("quoteLine1");
        QTest::addColumn<int>("quoteStateAfter");
        QTest::newRow("served 0.5") << 1 << false << QVariantList{6, 2, -1} << -1;
        QTest::newRow("from a quote") << 2 << true << QVariantList{0, 0, 0} << 0;
        QTest::newRow("from no quote") << 3 << true << QVariantList{6, 2, -1} << -1;
        QTest::newRow("missing") << 9 << false << QVariantList{6, 2, -1} << -1;
    }
    void lineDeletion() {
        QFETCH(int, line);
        QFETCH(bool, deleted);
        QFETCH(QVariantList, quoteLine1);
        QFETCH(int, quoteStateAfter);
        addOrder(6);
        addLine(6, 1, 1, 0.5);
        addLine(6, 2, 1, 0);
        addLine(6, 3, 1, 0);
        addQuote(31, {{6, 1}});
        addQuote(32, {{6, 2}, {6, 1}, {8, 2}});
        // Order 6 of the other firm has a quote line of its own on line 2.
        Connexio.execute("INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ESTAT_PL, "
                         "COMANDA_PL, COMANDA_LIN_PL) VALUES (32, ?, 1, -1, 6, 2)",
                         {kOther});
        Transaccio transaccio;
        QCOMPARE(EsborrarLinia_Comanda(6, kFirm, line), deleted);
        transaccio.commit();
        QCOMPARE(CountRows("COMANDALIN", "NUMALB_CL = 6"), deleted ? 2 : 3);
        QCOMPARE(quoteLine(32, 1), quoteLine1);
        QCOMPARE(quoteLine(32, 2), QVariantList({6, 1, -1}));
        QCOMPARE(quoteLine(32, 3), QVariantList({8, 2, -1}));
        QCOMPARE(quoteState(32), quoteStateAfter);
        QCOMPARE(quoteLine(31, 1), QVariantList({6, 1, -1}));
        QCOMPARE(quoteState(31), -1);
        QCOMPARE(CountRows("PRESSUPOSTLIN", "EMPRESA_PL = ? AND COMANDA_PL = 6", {kOther}), 1);
    }

    void links() {
        addOrder(5);
        addLine(5, 1, 2, 0);
        addLine(5, 2, 2, -1);
        addLine(5, 3, 2, 0.5);
        QVERIFY(!LiniaServida_Comanda(5, kFirm, 1));
        QVERIFY(!LiniaServida_Comanda(5, kFirm, 2));
        QVERIFY(LiniaServida_Comanda(5, kFirm, 3));
        QVERIFY(LiniaAmbServides_Comanda(5, kFirm, 3));
        QVERIFY(!LiniaAmbServides_Comanda(5, kFirm, 9));
        QCOMPARE(EstatEdicio_Comanda(5, kFirm), 1);
        QVERIFY(!VeDePressupost_Comanda(5, kFirm));

        addQuote(33, {{5, 3}, {0, 0}});
        const LiniaComanda accepted = LiniaComanda_LiniaPressupost(33, kFirm, 1);
        QCOMPARE(accepted.comanda, 5);
        QCOMPARE(accepted.linia, 3);
        QCOMPARE(LiniaComanda_LiniaPressupost(33, kFirm, 2).comanda, 0);
        QCOMPARE(LiniaComanda_LiniaPressupost(33, kFirm, 9).linia, 0);
        QCOMPARE(PressupostDeLinia_Comanda(5, kFirm, 3), 33);
        QCOMPARE(PressupostDeLinia_Comanda(5, kOther, 3), 0);
        QCOMPARE(PressupostDeLinia_Comanda(5, kFirm, 1), 0);
        QVERIFY(VeDePressupost_Comanda(5, kFirm));
        QVERIFY(!VeDePressupost_Comanda(5, kOther));

        // A quote line pointing at number 5 is a delivery note's only while
        // orders are switched off.
        QVERIFY(!VeDePressupostDirecte_Albara(5, kFirm));
        Permis_Comandes = "X";
        QVERIFY(VeDePressupostDirecte_Albara(5, kFirm));
        QVERIFY(!VeDePressupostDirecte_Albara(6, kFirm));
    }

    void editState_data() {
        QTest::addColumn<int>("complete");
        QTest::addColumn<QList<double>>("served");
        QTest::addColumn<int>("state");
        QTest::newRow("complete, whatever its lines") << -1 << QList<double>{0} << 2;
        QTest::newRow("a line served -1") << 0 << QList<double>{0, -1} << 1;
        QTest::newRow("nothing served") << 0 << QList<double>{0, 0} << 0;
        QTest::newRow("no lines") << 0 << QList<double>{} << 0;
    }
    void editState() {
        QFETCH(int, complete);
        QFETCH(QList<double>, served);
        QFETCH(int, state);
        addOrder(8, kFirm, "C1", kToday, complete);
        for (int i = 0; i < served.size(); ++i)
            addLine(8, i + 1, 5, served[i]);
        QCOMPARE(EstatEdicio_Comanda(8, kFirm), state);
        QCOMPARE(EstatEdicio_Comanda(99, kFirm), 0);
    }

    // Served units and the complete mark they give, stored in the header; the
    // order's editor hears of it once the transaction has committed, an
    // editor on another order nothing.
    void servedState_data() {
        QTest::addColumn<QVariantList>("units");  // one per line
        QTest::addColumn<QVariantList>("served"); // before
        QTest::addColumn<int>("line");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("complete");   // before
        QTest::addColumn<QVariant>("after"); // served of the line after
        QTest::addColumn<int>("state");
        QTest::newRow("5 of 5") << QVariantList{5} << QVariantList{0} << 1 << 5.0 << 0
                                << QVariant(5.0) << -1;
        QTest::newRow("4 of 5") << QVariantList{5} << QVariantList{0} << 1 << 4.0 << 0
                                << QVariant(4.0) << 0;
        QTest::newRow("6 of 5") << QVariantList{5} << QVariantList{1} << 1 << 5.0 << 0
                                << QVariant(6.0) << -1;
        QTest::newRow("-5 on a complete order")
            << QVariantList{5} << QVariantList{5} << 1 << -5.0 << -1 << QVariant(0.0) << 0;
        QTest::newRow("one line of two")
            << QVariantList{5, 2} << QVariantList{0, 0} << 1 << 5.0 << 0 << QVariant(5.0) << 0;
        QTest::newRow("an empty served value does not keep it open")
            << QVariantList{5, 2} << QVariantList{0, QVariant()} << 1 << 5.0 << 0 << QVariant(5.0)
            << -1;
        QTest::newRow("an empty served value stays empty")
            << QVariantList{5} << QVariantList{QVariant()} << 1 << 5.0 << 0 << QVariant() << -1;
        QTest::newRow("a missing line changes nothing")
            << QVariantList{5} << QVariantList{5} << 7 << 1.0 << 0 << QVariant() << 0;
    }
    void servedState() {
        QFETCH(QVariantList, units);
        QFETCH(QVariantList, served);
        QFETCH(int, line);
        QFETCH(double, quantity);
        QFETCH(int, complete);
        QFETCH(QVariant, after);
        QFETCH(int, state);
        for (int window = 0; window < 2; ++window) {
            const int order = 10 + window;
            addOrder(order, kFirm, "C1", kToday, complete);
            for (int i = 0; i < units.size(); ++i)
                addLine(order, i + 1, units[i], served[i]);
            // An editor shows order 11, then order 12 while 10 changes.
            ToldEditor shown(TaulesComanda, window ? 11 : 12);
            {
                Transaccio transaccio;
                SumarServides_Comanda(order, kFirm, line, quantity);
                QCOMPARE(shown.told, 0);
                transaccio.commit();
            }
            const QVariant now = ::served(order, line);
            QCOMPARE(now.isNull(), after.isNull());
            QCOMPARE(now.toDouble(), after.toDouble());
            const bool sees = window == 1 && line <= units.size();
            QCOMPARE(shown.seen, sees ? QStringList{QString::number(state)} : QStringList());
            QCOMPARE(orderValue("ESTAT_CC", order).toInt(), state);
        }
    }

    // Tenths served one by one add up to the whole unit, which completes the
    // order (unrounded they stay a hair short).
    void servedTenths() {
        addOrder(12);
        addLine(12, 1, 1, 0);
        Transaccio transaccio;
        for (int i = 0; i < 10; ++i)
            SumarServides_Comanda(12, kFirm, 1, 0.1);
        transaccio.commit();
        // Exactly: QCOMPARE would forgive the last bit.
        QVERIFY(served(12, 1).toDouble() == 1.0);
        QCOMPARE(orderValue("ESTAT_CC", 12).toInt(), -1);
    }

    // An order without lines is never complete; its mark follows the rule
    // whoever set it before.
    void stateWithoutLines() {
        addOrder(13, kFirm, "C1", kToday, -1);
        ActualitzarEstat_Comanda(13, kFirm);
        QCOMPARE(orderValue("ESTAT_CC", 13).toInt(), 0);
        FixarEstat_Comanda(13, kFirm, -1);
        QCOMPARE(orderValue("ESTAT_CC", 13).toInt(), -1);
    }

    // A write on the served units that another workstation holds up fails
    // the caller's transaction: nothing of it is kept. (A SQLite transaction
    // that will write waits for the file as it begins, and fails there.)
    void servedWriteUnderABusyDatabase() {
        addOrder(14);
        addLine(14, 1, 5, 0);
        {
            HeldWrite held("UPDATE COMANDALIN SET SERVIDES_CL = 3 WHERE NUMALB_CL = 14");
            QVERIFY_THROWS_EXCEPTION(platform::AppError, [] {
                Transaccio transaccio;
                SumarServides_Comanda(14, kFirm, 1, 5);
            }());
        }
        QCOMPARE(served(14, 1).toDouble(), 0.0);
        QCOMPARE(orderValue("ESTAT_CC", 14).toInt(), 0);
    }

    void openOrderOfTheDay() {
        QCOMPARE(ComandaOberta_Client("C1", kFirm, kToday), 0);
        addOrder(20, kFirm, "C1", kToday.addDays(-1)); // yesterday's
        addOrder(21, kFirm, "C1", kToday, -1);         // complete
        addOrder(22, kOther, "C1", kToday);            // another firm's
        addOrder(23, kFirm, "C2", kToday);             // another customer's
        QCOMPARE(ComandaOberta_Client("C1", kFirm, kToday), 0);
        addOrder(25, kFirm, "C1", kToday);
        addOrder(24, kFirm, "c1", kToday);
        QCOMPARE(ComandaOberta_Client("C1", kFirm, kToday), 24);
        QCOMPARE(ComandaOberta_Client("C1", kFirm, kToday.addDays(-1)), 20);
        QCOMPARE(ComandaOberta_Client("C1", kOther, kToday), 22);
    }
};

QTEST_MAIN(TestComandes)
#include "tst_comandes.moc"
