/*
 * Checks how a value becomes text under a number pattern and a locale. Each table row carries the
 * value, the pattern, the locale's name and the exact text expected, and one test function runs
 * them all. The locale is passed in explicitly, so the results don't hang on the regional settings
 * of the machine that runs them.
 */
#include "platform/format.h"

#include <QTest>

class TestFormat : public QObject {
    Q_OBJECT

private slots:
    void formats_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("text");
        const QString ca = QStringLiteral("ca_ES");
        // Three sections split by semicolons: positive, negative, zero. The negative one is empty,
        // so -1234.5 takes the first with a minus sign; the zero one is a single space.
        const QString money = QStringLiteral("#,##0.00;; ");
        QTest::newRow("grouping") << QVariant(1234.5) << "#,##0.00" << ca << "1.234,50";
        QTest::newRow("millions") << QVariant(1234567.891) << "#,##0.00" << ca << "1.234.567,89";
        QTest::newRow("negative with sign") << QVariant(-1234.5) << money << ca << "-1.234,50";
        QTest::newRow("zero is blank") << QVariant(0.0) << money << ca << " ";
        // The section is chosen after rounding: 0.004 becomes 0.00 at two decimals and so counts
        // as zero.
        QTest::newRow("rounds to zero is blank") << QVariant(0.004) << money << ca << " ";
        QTest::newRow("integer zero is blank") << QVariant(0) << money << ca << " ";
        QTest::newRow("zero without zero section") << QVariant(0.0) << "#,##0.00" << ca << "0,00";
        // The double nearest to 1.005 lies slightly below it, so rounding the binary value would
        // give 1,00; the decimal digits have to be rounded.
        QTest::newRow("half away from zero") << QVariant(1.005) << "#,##0.00" << ca << "1,01";
        QTest::newRow("negative half") << QVariant(-2.675) << "0.00" << ca << "-2,68";
        // Rounding carries into a fourth whole digit, so grouping has to follow it.
        QTest::newRow("carry into thousands")
            << QVariant(999.995) << "#,##0.00" << ca << "1.000,00";
        QTest::newRow("leading zero digit") << QVariant(0.5) << "#,##0.00" << ca << "0,50";
        // Where 0 forces a digit, # drops it: no leading zero and no second decimal.
        QTest::newRow("optional digits") << QVariant(0.5) << "#.##" << ca << ",5";
        QTest::newRow("no decimals") << QVariant(12.4) << "0" << ca << "12";
        QTest::newRow("percent") << QVariant(0.125) << "0.0%" << ca << "12,5%";
        // A negative section of its own brings its own marking, so no minus sign is added.
        QTest::newRow("own negative section") << QVariant(-5.0) << "0.00;(0.00)" << ca << "(5,00)";
        QTest::newRow("quoted text") << QVariant(5) << "\"Total: \"0" << ca << "Total: 5";
        QTest::newRow("whole number grouping")
            << QVariant(12345678) << "#,##0" << ca << "12.345.678";
        QTest::newRow("english locale") << QVariant(1234.5) << "#,##0.00"
                                        << "en_US"
                                        << "1,234.50";
        // Null is no zero: it gives an empty text, not the zero section's space.
        QTest::newRow("null") << QVariant() << money << ca << "";
        QTest::newRow("text ignores format") << QVariant("abc") << money << ca << "abc";
        QTest::newRow("plain integer") << QVariant(7) << "" << ca << "7";
        QTest::newRow("plain double") << QVariant(3.5) << "" << ca << "3,5";
        QTest::newRow("plain double no grouping") << QVariant(1234.5) << "" << ca << "1234,5";
    }
    void formats() {
        QFETCH(QVariant, value);
        QFETCH(QString, pattern);
        QFETCH(QString, localeName);
        QFETCH(QString, text);
        QCOMPARE(platform::format(value, pattern, QLocale(localeName)), text);
    }
};

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
