#include "core/Funcions_Comuns.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform/db.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>

class TestFuncionsComuns : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    platform::Connection db_{QStringLiteral("funcions")};

private slots:
    void initTestCase() {
        db_.open(dir_.filePath("t.db"), platform::Connection::Mode::CreateIfMissing);
        db_.execute("CREATE TABLE T (N INTEGER PRIMARY KEY)");
        db_.execute("INSERT INTO T VALUES (1), (2), (3)");
    }
    void cleanupTestCase() {
        platform::registry::closeAll();
        db_.close();
    }

    void arrodonir_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("below half") << 1.234 << 2.0 << 1.23;
        QTest::newRow("half up") << 1.235 << 2.0 << 1.24;
        QTest::newRow("a hair below half in binary") << 1.005 << 2.0 << 1.01;
        QTest::newRow("negative, away from zero") << -1.005 << 2.0 << -1.01;
        QTest::newRow("2.675") << 2.675 << 2.0 << 2.68;
        QTest::newRow("0.285") << 0.285 << 2.0 << 0.29;
        QTest::newRow("2.5 to units") << 2.5 << 0.0 << 3.0;
        QTest::newRow("-2.5 to units") << -2.5 << 0.0 << -3.0;
        QTest::newRow("zero") << 0.0 << 2.0 << 0.0;
        QTest::newRow("five decimals") << 12.3456789 << 5.0 << 12.34568;
        QTest::newRow("negative below half") << -7.344 << 2.0 << -7.34;
        QTest::newRow("already round") << 19.9 << 2.0 << 19.9;
        QTest::newRow("large amount") << 123456789.125 << 2.0 << 123456789.13;
        QTest::newRow("tens") << 1234.5678 << -2.0 << 1200.0;
    }
    void arrodonir() {
        QFETCH(double, value);
        QFETCH(double, decimals);
        QFETCH(double, expected);
        QCOMPARE(Arrodonir(value, decimals), expected);
    }

    void arrodonirNeverGivesNegativeZero() {
        const double r = Arrodonir(-0.001, 2);
        QCOMPARE(r, 0.0);
        QVERIFY(!std::signbit(r));
    }

    void valorNoNul_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<QVariant>("expected");
        const QVariant nullText(QMetaType::fromType<QString>());
        QTest::newRow("empty, no default") << QVariant() << false << QVariant(0);
        QTest::newRow("database Null, no default") << nullText << false << QVariant(0);
        QTest::newRow("empty text, default") << QVariant(QString()) << true << QVariant("-");
        QTest::newRow("Null, default") << nullText << true << QVariant("-");
        QTest::newRow("number 0 stays") << QVariant(0) << true << QVariant(0);
        QTest::newRow("False stays") << QVariant(false) << true << QVariant(false);
        QTest::newRow("blanks stay") << QVariant("  ") << true << QVariant("  ");
        QTest::newRow("date stays")
            << QVariant(QDate(2012, 3, 7)) << true << QVariant(QDate(2012, 3, 7));
    }
    void valorNoNul() {
        QFETCH(QVariant, value);
        QFETCH(bool, withDefault);
        QFETCH(QVariant, expected);
        const QVariant result =
            withDefault ? ValorNoNul(value, QStringLiteral("-")) : ValorNoNul(value);
        QCOMPARE(result, expected);
        QCOMPARE(result.metaType(), expected.metaType());
    }

    void dataSQL_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("7 March 2012") << QDate(2012, 3, 7) << "2012-03-07";
        QTest::newRow("1 December 2012") << QDate(2012, 12, 1) << "2012-12-01";
        QTest::newRow("31 January 2013") << QDate(2013, 1, 31) << "2013-01-31";
    }
    void dataSQL() {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(DataSQL(date), expected);
    }

    void dataSQLComparesAsStoredDates() {
        db_.execute("CREATE TABLE D (DATA TEXT)");
        db_.execute("INSERT INTO D VALUES ('2012-12-01'), ('2013-01-31'), ('2013-02-01')");
        QCOMPARE(db_.scalar("SELECT COUNT(*) FROM D WHERE DATA <= ?", {DataSQL(QDate(2013, 1, 31))})
                     .toInt(),
                 2);
    }

    void duradaEspera_data() {
        QTest::addColumn<double>("timeOfDay");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<double>("expected");
        QTest::newRow("start rounds down") << 100.2 << 2 << 1.3;
        QTest::newRow("start rounds up") << 100.7 << 2 << 1.8;
        QTest::newRow("half to even, down") << 100.5 << 2 << 1.0;
        QTest::newRow("half to even, up") << 101.5 << 2 << 2.0;
        QTest::newRow("across midnight") << 86399.7 << 2 << 1.8;
        QTest::newRow("zero seconds") << 50.3 << 0 << 0.0;
        QTest::newRow("zero seconds, rounded up") << 50.7 << 0 << 0.0;
    }
    void duradaEspera() {
        QFETCH(double, timeOfDay);
        QFETCH(int, seconds);
        QFETCH(double, expected);
        QVERIFY(std::abs(DuradaEspera(timeOfDay, seconds) - expected) < 1e-9);
    }

    void esperarKeepsHandlingEvents() {
        QElapsedTimer clock;
        clock.start();
        Esperar(0);
        QVERIFY(clock.elapsed() < 1000);

        bool handled = false;
        QTimer::singleShot(100, [&] { handled = true; });
        clock.restart();
        Esperar(2);
        QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(handled);
    }

    void anarAPosicio_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        QTest::newRow("second row") << 3 << 1 << 2;
        QTest::newRow("last row") << 3 << 2 << 3;
        QTest::newRow("list became shorter") << 3 << 4 << 3;
        QTest::newRow("first row") << 3 << 0 << 1;
        QTest::newRow("list was empty") << 3 << -2 << 1;
        QTest::newRow("list is empty now") << 0 << 2 << 0;
    }
    void anarAPosicio() {
        QFETCH(int, rows);
        QFETCH(int, position);
        QFETCH(int, expected);
        platform::Recordset rs(db_, "SELECT * FROM T WHERE N <= ? ORDER BY N", {rows});
        rs.open();
        rs.moveLast();
        rs.requery();
        AnarAPosicio(rs, position);
        QCOMPARE(rs.absolutePosition(), expected);
    }

    void anarAPosicioOnAClosedListDoesNothing() {
        platform::Recordset rs(db_, "SELECT * FROM T");
        AnarAPosicio(rs, 2);
        QVERIFY(!rs.isOpen());
    }

    void centrarFormulari_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(400, 200);
        QTest::newRow("wider and taller than the screen") << QSize(3000, 2400);
    }
    void centrarFormulari() {
        QFETCH(QSize, size);
        QWidget window;
        window.resize(size);
        CentrarFormulari(&window);
        const QSize screen = window.screen()->geometry().size();
        QCOMPARE(window.pos(), QPoint(qRound((screen.width() - size.width()) / 2.0),
                                      qRound((screen.height() * 0.875 - size.height()) / 2.0)));
    }
};

QTEST_MAIN(TestFuncionsComuns)
#include "tst_funcions_comuns.moc"
