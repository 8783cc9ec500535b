// Links: the rules libraries only
#include "partners/rules/VencimentsClient.h"
#include "platform/notation.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The expected text with the decimal separator of the regional settings.
QString Separador(QString text) {
    // Only commas are decimal separators in these texts (dates use "/", instalments end in " ; "),
    // so replacing every comma touches nothing else.
    return text.replace(QLatin1Char(','), platform::notation::locale().decimalPoint());
}

// An independent reading of the documented schedule, in exact decimals: the
// total in millionths, the amounts in cents, months stepped by hand.
struct Referencia {
    // Works in whole numbers so that a half is recognised exactly: 25 / 2 gives q 12 and resta 1,
    // a half with q even, so 12; 75 / 2 gives 37 and a half with q odd, so 38. The denominator
    // must be positive.
    static qint64 Parell(qint64 numerador, qint64 denominador) {
        // numerador / denominador rounded to a whole number, a half to the even one.
        if (numerador < 0)
            return -Parell(-numerador, denominador);
        // C++ division cuts towards zero and leaves a negative remainder, which is why the sign
        // was taken off above.
        qint64 q = numerador / denominador;
        const qint64 resta = numerador % denominador;
        if (2 * resta > denominador || (2 * resta == denominador && q % 2 != 0))
            ++q;
        return q;
    }
    // mes must be 1 to 12, since it indexes the table directly; MesosEndavant brings it into that
    // range first.
    static int DiesMes(int any, int mes) {
        static const int dies[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool traspas = (any % 4 == 0 && any % 100 != 0) || any % 400 == 0;
        return mes == 2 && traspas ? 29 : dies[mes - 1];
    }
    // The day is cut to the length of the target month. Calendari feeds the result back in, so a
    // shortened day stays short: 31/01/2023 gives 28/02 and then 28/03, not 31/03.
    static QDate MesosEndavant(const QDate& data, int mesos) {
        int any = data.year();
        int mes = data.month() + mesos;
        while (mes > 12) {
            mes -= 12;
            ++any;
        }
        // Reached with negative steps: one month back from January gives month 0, which becomes
        // December of the year before.
        while (mes < 1) {
            mes += 12;
            --any;
        }
        return QDate(any, mes, std::min(data.day(), DiesMes(any, mes)));
    }
    // Trailing zeros are dropped: 3000 cents give "30", 12550 give "125,5", 5 give "0,05". The
    // sign is written first because -5 / 100 is 0 and would lose it.
    static QString Import(qint64 centims) {
        if (centims < 0)
            return QStringLiteral("-") + Import(-centims);
        QString text = QString::number(centims / 100);
        const int decimals = int(centims % 100);
        if (decimals % 10 != 0)
            text += QStringLiteral(",%1").arg(decimals, 2, 10, QLatin1Char('0'));
        else if (decimals != 0)
            text += QStringLiteral(",%1").arg(decimals / 10);
        return Separador(text);
    }
    // Each due date is reckoned from the one before, after its move to the payment day, not from
    // the starting date. 100 in 3 parts is 10000 cents: 3333 twice, then 10000 - 6666 = 3334.
    static QString Calendari(const QDate& data, qint64 totalMilionesimes, int dies, int terminis,
                             int dia) {
        // Also keeps a zero terminis from reaching the division below.
        if (totalMilionesimes <= 0 || terminis <= 0)
            return {};
        const qint64 totalCentims = Parell(totalMilionesimes, 10000);
        // Rounded twice, first the total to cents and then the share. When the share rounds up,
        // the last amount can fall below zero: 0.18 in 12 parts is 1.5 cents, rounded to 2, and
        // after eleven of them the last is -4 cents.
        qint64 import = Parell(totalCentims, terminis);
        qint64 suma = 0;
        QDate venciment = data;
        QString text;
        for (int i = 1; i <= terminis; ++i) {
            // The rest is taken from the unrounded total. For 0.375 in 2 parts the total rounds to
            // 38 cents and the share is 19, but the last is 18.5 cents, rounded to 18.
            if (i == terminis)
                import = Parell(totalMilionesimes - suma * 10000, 10000);
            // Multiples of 30 count as whole months, among them 0 (the date stays) and -30 (one
            // month back). Any other step is in days, so 31 days from 31/01/2024 give 02/03/2024.
            venciment = dies % 30 == 0 ? MesosEndavant(venciment, dies / 30)
                                       : QDate::fromJulianDay(venciment.toJulianDay() + dies);
            // Walks forward to the next date with that day, so a month without it is passed over:
            // 15/02/2024 with day 31 becomes 31/03. 0 means no payment day; a value outside 1 to
            // 31 would keep the loop running for ever.
            while (dia != 0 && venciment.day() != dia)
                venciment = QDate::fromJulianDay(venciment.toJulianDay() + 1);
            text += QStringLiteral("%1/%2/%3 ")
                        .arg(venciment.day(), 2, 10, QLatin1Char('0'))
                        .arg(venciment.month(), 2, 10, QLatin1Char('0'))
                        .arg(venciment.year()) +
                    Import(import) + QStringLiteral(" ; ");
            suma += import;
        }
        return text;
    }
};

// Reads the total without going through a double. The decimals are padded to six digits: "100.10"
// gives 100 and "100000", so 100100000. Without a point parts.value(1) is empty and the decimals
// are 0.
qint64 Milionesimes(const QString& total) {
    const QStringList parts = total.split(QLatin1Char('.'));
    const QString decimals = (parts.value(1) + QStringLiteral("000000")).left(6);
    return parts[0].toLongLong() * 1000000 + decimals.toLongLong();
}

} // namespace

// Checks CalendariVenciments and ArrodonirParell2. Schedules are compared as whole texts, so a
// wrong date, amount, order or separator fails alike. The fixed rows tie the exact reference to
// written results, and the random test then uses that reference where no written result exists.
class TestCalendariVenciments : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }

    void schedule_data() {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("dies");
        QTest::addColumn<int>("terminis");
        QTest::addColumn<int>("dia");
        QTest::addColumn<QString>("esperat");
        // The total stays text so that each side converts it in its own way, exactly for the
        // reference and to a double for the tested function.
        const auto fila = [](const char* nom, const char* data, const char* total, int dies,
                             int terminis, int dia, const char* esperat) {
            QTest::newRow(nom) << QDate::fromString(QString::fromLatin1(data), "dd/MM/yyyy")
                               << QString::fromLatin1(total) << dies << terminis << dia
                               << QString::fromLatin1(esperat);
        };
        fila("three months", "15/01/2024", "100", 30, 3, 0,
             "15/02/2024 33,33 ; 15/03/2024 33,33 ; 15/04/2024 33,34 ; ");
        fila("moved to the 10th", "15/01/2024", "100", 30, 3, 10,
             "10/03/2024 33,33 ; 10/04/2024 33,33 ; 10/05/2024 33,34 ; ");
        fila("last takes the rest", "15/01/2024", "100.10", 30, 3, 0,
             "15/02/2024 33,37 ; 15/03/2024 33,37 ; 15/04/2024 33,36 ; ");
        // 45 is no multiple of 30: 29 days reach 29/02 and 16 more 16/03, then 45 more reach
        // 30/04.
        fila("45 days step by days", "31/01/2024", "250.50", 45, 2, 0,
             "16/03/2024 125,25 ; 30/04/2024 125,25 ; ");
        fila("month end kept short", "31/01/2023", "90", 30, 3, 0,
             "28/02/2023 30 ; 28/03/2023 30 ; 28/04/2023 30 ; ");
        fila("payment day 31 skips months", "15/01/2024", "200", 30, 2, 31,
             "31/03/2024 100 ; 31/05/2024 100 ; ");
        fila("half cent to the even cent", "01/06/2024", "0.25", 0, 2, 0,
             "01/06/2024 0,12 ; 01/06/2024 0,13 ; ");
        fila("one instalment to the 5th", "20/06/2024", "1234.50", 0, 1, 5, "05/07/2024 1234,5 ; ");
        fila("60 days are two months", "31/12/2023", "10", 60, 2, 0,
             "29/02/2024 5 ; 29/04/2024 5 ; ");
        fila("31 days are days", "31/01/2024", "10", 31, 2, 0, "02/03/2024 5 ; 02/04/2024 5 ; ");
        fila("0 instalments", "15/01/2024", "100", 30, 0, 0, "");
        fila("a total of 0", "15/01/2024", "0", 30, 3, 0, "");
        fila("a negative total", "15/01/2024", "-5", 30, 3, 0, "");
        fila("0.375 rounds up to even", "01/06/2024", "0.75", 0, 2, 0,
             "01/06/2024 0,38 ; 01/06/2024 0,37 ; ");
    }
    void schedule() {
        QFETCH(QDate, data);
        QFETCH(QString, total);
        QFETCH(int, dies);
        QFETCH(int, terminis);
        QFETCH(int, dia);
        QFETCH(QString, esperat);
        // The reference is held to the written row first; a failed QCOMPARE leaves the test, so
        // the second comparison runs only once the reference is right.
        QCOMPARE(Referencia::Calendari(data, Milionesimes(total), dies, terminis, dia),
                 Separador(esperat));
        QCOMPARE(CalendariVenciments(data, total.toDouble(), dies, terminis, dia),
                 Separador(esperat));
    }

    // Many schedules drawn at random agree with the exact reference.
    void agreesWithTheReference() {
        // The fixed seed draws the same schedules in every run, so a failure can be repeated.
        QRandomGenerator atzar(18);
        const int passos[] = {0, 7, 15, 30, 31, 45, 60, 90, 120, -30};
        for (int i = 0; i < 2000; ++i) {
            const QDate data = QDate(2023, 1, 1).addDays(atzar.bounded(3 * 366));
            // Totals are whole thousandths, so half cents such as 0.125 turn up. The upper bound
            // keeps the product, reckoned in int, below 2147483647.
            const qint64 milionesimes =
                atzar.bounded(1, 2000000) * 1000 + (atzar.bounded(4) == 0 ? 5000 : 0);
            // The padding to six digits matters: 5000 millionths must read "0.005000", not
            // "0.5000".
            const QString total = QStringLiteral("%1.%2")
                                      .arg(milionesimes / 1000000)
                                      .arg(milionesimes % 1000000, 6, 10, QLatin1Char('0'));
            const int dies = passos[atzar.bounded(int(std::size(passos)))];
            const int terminis = atzar.bounded(1, 13);
            // Stays within 0 to 31, the range in which the reference's walk to the payment day
            // ends.
            const int dia = atzar.bounded(4) == 0 ? 0 : atzar.bounded(1, 32);
            QCOMPARE(CalendariVenciments(data, total.toDouble(), dies, terminis, dia),
                     Referencia::Calendari(data, milionesimes, dies, terminis, dia));
        }
    }

    void evenRounding_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperat");
        QTest::newRow("0.125") << 0.125 << 0.12;
        QTest::newRow("0.375") << 0.375 << 0.38;
        // A double cannot hold 2.675 exactly and the nearest one lies just below it, yet 2.68 is
        // expected: the value counts as the decimal half it is written as, 267.5 cents, and goes
        // to the even 268.
        QTest::newRow("2.675 reads as a half") << 2.675 << 2.68;
        QTest::newRow("2.665 reads as a half") << 2.665 << 2.66;
        QTest::newRow("below a half") << 1.2349 << 1.23;
        QTest::newRow("negative half") << -0.125 << -0.12;
    }
    void evenRounding() {
        QFETCH(double, valor);
        QFETCH(double, esperat);
        QCOMPARE(ArrodonirParell2(valor), esperat);
    }
};

QTEST_GUILESS_MAIN(TestCalendariVenciments)
#include "tst_calendarivenciments.moc"
