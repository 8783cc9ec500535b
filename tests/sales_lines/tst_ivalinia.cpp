// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "core/Principal.h"
#include "sales_lines/rules/IvaLinia.h"
#include "support/ProgramFolder.h"

#include <QTest>

// Checks the VAT type lookups by code and by percentage, and the two customer flag readers, on a
// program folder opened anew for each test. A lookup gives four texts in order: code, description,
// percentage and surcharge, the numbers written with the default locale's decimal separator. So
// vatType sets that locale before it calls, and cleanup puts the C locale back.
class TestIvaLinia : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    static QLocale localeWith(const QString& separator) {
        // Anything but a comma gives the British locale, whose decimal separator is a point.
        return separator == "," ? QLocale(QLocale::Catalan, QLocale::Spain)
                                : QLocale(QLocale::English, QLocale::UnitedKingdom);
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        // MX has decimals in both numbers, so the separator shows in each; SP has a surcharge of
        // 0, expected as "0" and not as an empty text. The GN and EX rows the tests expect are not
        // inserted here.
        Connexio.execute("INSERT INTO IVAS (CODI_IVA, DESC_IVA, PORC_IVA, RE_IVA) "
                         "VALUES ('MX', 'Mixt', 10.5, 1.75), ('SP', 'Especial', 5.5, 0)");
    }
    void cleanup() {
        folder_.reset();
        // The default locale belongs to the whole process: without this, later tests would inherit
        // the separator of the last row.
        QLocale::setDefault(QLocale::c());
    }

    void vatType_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("code"); // empty: found by the percentage
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QStringList>("expected");
        for (const QString& s : {QString(","), QString(".")}) {
            // Streams the separator as the first column, so the rows below start at the code.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString(name) + " " + s)) << s;
            };
            row("code GN") << "GN" << 0.0 << QStringList{"GN", "General", "21", "5" + s + "2"};
            row("code mx in small letters")
                << "mx" << 0.0 << QStringList{"MX", "Mixt", "10" + s + "5", "1" + s + "75"};
            row("21 %") << "" << 21.0 << QStringList{"GN", "General", "21", "5" + s + "2"};
            row("5.5 %") << "" << 5.5 << QStringList{"SP", "Especial", "5" + s + "5", "0"};
            row("10.5 %") << "" << 10.5
                          << QStringList{"MX", "Mixt", "10" + s + "5", "1" + s + "75"};
            row("0 %") << "" << 0.0 << QStringList{"EX", "Exempt", "0", "0"};
        }
        QTest::newRow("unknown code") << ","
                                      << "ZZ" << 0.0 << QStringList{"", "", "", ""};
        // The -1 sends the empty code to the lookup by code; with 0.0 the row would find EX by its
        // percentage.
        QTest::newRow("empty code") << ","
                                    << "" << -1.0 << QStringList{"", "", "", ""};
        QTest::newRow("unknown percentage") << ","
                                            << "" << 7.0 << QStringList{"", "", "", ""};
        // One ten-millionth above the stored 10.5 must already find nothing.
        QTest::newRow("near 10.5") << "."
                                   << "" << 10.5000001 << QStringList{"", "", "", ""};
    }
    void vatType() {
        QFETCH(QString, separator);
        QFETCH(QString, code);
        QFETCH(double, percentage);
        QFETCH(QStringList, expected);
        QLocale::setDefault(localeWith(separator));
        const RegistreIva got = code.isEmpty() && percentage >= 0
                                    ? LlegirIva_Percentatge(percentage)
                                    : LlegirIva_Codi(code);
        QCOMPARE(QStringList(got.begin(), got.end()), expected);
    }

    // A VAT type changed between two calls is read anew; a Null column reads
    // as an empty text.
    void readFreshAndNullAsEmpty() {
        QCOMPARE(LlegirIva_Codi("MX")[1], QString("Mixt"));
        Connexio.execute("UPDATE IVAS SET DESC_IVA = NULL, RE_IVA = NULL WHERE CODI_IVA = 'MX'");
        const RegistreIva got = LlegirIva_Codi("MX");
        QCOMPARE(got[1], QString());
        QCOMPARE(got[3], QString());
        // Shows the row was found: an unknown code also gives empty texts and would pass the two
        // checks above.
        QCOMPARE(got[0], QString("MX"));
    }

    void customerFlags_data() {
        QTest::addColumn<QVariant>("vat");
        QTest::addColumn<QVariant>("surcharge");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("expectedVat");
        QTest::addColumn<int>("expectedSurcharge");
        QTest::newRow("yes, no") << QVariant(-1) << QVariant(0) << "B1" << 1 << 0;
        // A stored -1 is returned as 1, and "b1" must find the customer stored as B1.
        QTest::newRow("no, yes") << QVariant(0) << QVariant(-1) << "b1" << 0 << 1;
        QTest::newRow("Null") << QVariant() << QVariant() << "B1" << 0 << 0;
        // B1 has both flags set here, so reading the wrong row would give 1.
        QTest::newRow("unknown customer") << QVariant(-1) << QVariant(-1) << "B2" << 0 << 0;
    }
    void customerFlags() {
        QFETCH(QVariant, vat);
        QFETCH(QVariant, surcharge);
        QFETCH(QString, asked);
        QFETCH(int, expectedVat);
        QFETCH(int, expectedSurcharge);
        // Bound values let an invalid QVariant be stored as Null.
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, IVA_CLI, RE_CLI) VALUES ('B1', ?, ?)",
                         {vat, surcharge});
        QCOMPARE(AplicaIVA_Client(asked), expectedVat);
        QCOMPARE(AplicaRE_Client(asked), expectedSurcharge);
    }
};

QTEST_GUILESS_MAIN(TestIvaLinia)
#include "tst_ivalinia.moc"
