// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "core/Principal.h"
#include "partners/rules/VencimentsClient.h"
#include "platform/notation.h"
#include "support/ProgramFolder.h"

#include <QTest>

// The schedule read from the customer's row and its term.
class TestVencimentsClient : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // The default locale is process-wide. The expected calendars below are written with its
    // decimal comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // Runs before each data row, so the term '0' that one row deletes is back for the next.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        Connexio.execute("INSERT INTO VENCIMENTS (CODI_VEN, DESCRIPCIO_VEN, DIES_VEN, "
                         "TERMINIS_VEN) VALUES ('30X3', 'Tres mesos', 30, 3), "
                         "('NOF', 'No', 30, 2), ('ZERO', 'Cap', 30, 0), "
                         "('BUIT', NULL, NULL, NULL), ('0', 'Comptat', 0, 1)");
        // C2 names its term in lower case while the term is stored as 'NOF', and its row still
        // expects two instalments. X9 is left out on purpose.
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, VENCIMENT_CLI, DIA_PAG_CLI) VALUES "
                         "('C1', '30X3', 10), ('C2', 'nof', 0), ('C3', 'ZERO', 0), "
                         "('C4', 'BUIT', NULL), ('C5', NULL, NULL), ('C6', '30X3', 45), "
                         "('C7', '30X3', -1)");
    }
    // Resetting here closes the old folder before init builds the next; the assignment in init
    // alone would build the new one first.
    void cleanup() { folder_.reset(); }

    void schedule_data() {
        QTest::addColumn<QString>("nif");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("senseTermeZero");
        QTest::addColumn<QString>("descripcio");
        QTest::addColumn<QString>("calendari");
        // From 15/01 the 30-day steps count as whole months: 15/02, 15/03, 15/04. Each is past the
        // 10th, so it moves to the 10th of the next month. 100 / 3 gives 33,33 twice and the last
        // instalment takes the odd cent, 33,34.
        QTest::newRow("moved to the payment day")
            << "C1" << 100.0 << false << "Tres mesos"
            << "10/03/2024 33,33 ; 10/04/2024 33,33 ; 10/05/2024 33,34 ; ";
        // Term '0' has 0 days and one instalment, so the whole total falls due on the starting
        // date itself.
        QTest::newRow("unknown customer takes the term 0") << "X9" << 100.0 << false << "Comptat"
                                                           << "15/01/2024 100 ; ";
        QTest::newRow("unknown customer, no term 0") << "X9" << 100.0 << true << ""
                                                     << "";
        QTest::newRow("a description No is left out") << "C2" << 100.0 << false << ""
                                                      << "15/02/2024 50 ; 15/03/2024 50 ; ";
        // The description comes back even when there is nothing to schedule.
        QTest::newRow("no instalments") << "C3" << 100.0 << false << "Cap"
                                        << "";
        QTest::newRow("a total of 0") << "C1" << 0.0 << false << "Tres mesos"
                                      << "";
        QTest::newRow("Null term columns") << "C4" << 100.0 << false << ""
                                           << "";
        // C5 exists but names no term. Unlike an unknown customer it does not fall back to term
        // '0', or "Comptat" would be expected here.
        QTest::newRow("Null customer columns") << "C5" << 100.0 << false << ""
                                               << "";
        // The day is ignored, not cut to the month's end: the dates stay on the 15th.
        QTest::newRow("a payment day of 45 reads as none")
            << "C6" << 100.0 << false << "Tres mesos"
            << "15/02/2024 33,33 ; 15/03/2024 33,33 ; 15/04/2024 33,34 ; ";
        QTest::newRow("a negative payment day reads as none")
            << "C7" << 90.0 << false << "Tres mesos"
            << "15/02/2024 30 ; 15/03/2024 30 ; 15/04/2024 30 ; ";
    }
    void schedule() {
        QFETCH(QString, nif);
        QFETCH(double, total);
        QFETCH(bool, senseTermeZero);
        QFETCH(QString, descripcio);
        QFETCH(QString, calendari);
        if (senseTermeZero)
            Connexio.execute("DELETE FROM VENCIMENTS WHERE CODI_VEN = '0'");
        // The due dates day first; the amounts in the regional settings.
        calendari.replace(',', platform::notation::locale().decimalPoint());
        const QStringList result = CalcularVenciments_Client(nif, QDate(2024, 1, 15), total);
        // The result has four entries, with the description second and the calendar third; the
        // first and last stay empty in all these cases.
        QCOMPARE(result, (QStringList{"", descripcio, calendari, ""}));
    }
};

QTEST_GUILESS_MAIN(TestVencimentsClient)
#include "tst_vencimentsclient.moc"
