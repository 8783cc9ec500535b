// Links: the rules libraries only
#include "core/Funcions_Comuns.h"
#include "sales_lines/rules/CalcularLinia.h"
#include "support/CalculatedLine.h"

#include <QTest>

namespace {

// Rounds to the cent, for prices and amounts. The rows with an exact half cent expect it to go
// away from zero: 2.625 becomes 2.63 and -2.625 becomes -2.63.
double r2(double x) {
    return Arrodonir(x, 2);
}
// Five decimals, kept for the two percentages that are worked out, the margin and the discount:
// 78.1666... becomes 78.16667.
double r5(double x) {
    return Arrodonir(x, 5);
}

// The documented rule written out step by step, branch by branch, rounding
// only where it rounds.
LiniaCalculada Reference(const LineInput& e, const QString& f) {
    // No branch changes these four, while M, P, V and D start as given and keep that value unless
    // a branch overwrites them.
    const double C = e.c, U = e.u, I = e.i, R = e.r;
    double M = e.m, P = e.p, V = e.v, D = e.d;
    double N = 0, G = 0, margin = 0;
    // The steps capture by reference and read the values in force when called, so P and D must be
    // settled before this one.
    const auto netStep = [&] {
        N = r2(P * U * (1 - D / 100));
        // The order of the additions matters, because the results are compared for exact equality
        // and floating-point sums depend on their grouping. Each tax is rounded by itself before
        // it is added.
        G = (r2(N * I / 100) + N) + r2(N * R / 100);
        margin = N - r2(C * U);
    };
    const auto grossPriceStep = [&] { V = (r2(P * I / 100) + P) + r2(P * R / 100); };
    // Must follow netStep, which sets the margin amount it reads. With a cost or units of zero
    // there is nothing to divide by, and the percentage becomes 0.
    const auto marginStep = [&] {
        if (C != 0 && U != 0)
            M = r5(margin * 100 / (C * U));
        else
            M = 0;
    };
    // Below 100 the divisor 1 - a/100 stays positive. At 100 it would be zero and above that the
    // price would turn negative, so P is then left alone.
    const bool listPrice = C != 0 && e.a < 100;
    if (f == "COST_PL" || f == "DTE_PL") {
        if (listPrice)
            P = r2(C / (1 - e.a / 100));
        netStep();
        grossPriceStep();
        marginStep();
    } else if (f == "PORC_MARGE_PL") {
        // Here the margin percentage is the input and the net amount follows from it: cost 10, 4
        // units and 25 % give 40 * 1.25 = 50. M itself is returned as given.
        N = r2(C * U * (M / 100 + 1));
        G = (r2(N * I / 100) + N) + r2(N * R / 100);
        if (C == 0)
            P = 0;
        else if (listPrice)
            P = r2(C / (1 - e.a / 100));
        grossPriceStep();
        margin = N - r2(C * U);
        // The discount is whatever leads from price times units to the net amount: 12.5 * 4 = 50
        // against a net of 44 gives 12. It goes negative when the net is the larger, and is 0 when
        // the product is zero.
        D = P * U != 0 ? r5((P * U - N) * 100 / (P * U)) : 0;
    } else if (f == "PREU_UNITARI_PL" || f == "UNITATS_PL" || f == "IVA_ART") {
        netStep();
        grossPriceStep();
        marginStep();
    } else if (f == "PVP_PL") {
        // Takes both taxes out of the gross price: 15 / 1.262 gives 11.89. V is not worked out
        // again from that rounded price, so grossPriceStep is left out.
        P = r2(V / ((I + R) / 100 + 1));
        netStep();
        marginStep();
    } else {
        // Any other field name clears the line except for its units and its two tax rates.
        return {0, U, 0, 0, I, R, 0, 0, 0, 0, 0};
    }
    return {C, U, M, P, I, R, V, N, G, margin, D};
}

} // namespace

// Checks CalcularLinia in two ways: against amounts written by hand, and against Reference, which
// must agree to the last bit. A change to the rule therefore has to be made in Reference too, with
// the same roundings and the same order of operations.
class TestCalcularLinia : public QObject {
    Q_OBJECT

private slots:
    void documentedLines_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<LineInput>("in");             // c, u, m, a, i, r, p, v, d
        QTest::addColumn<QVector<double>>("expected"); // to the cent; empty: the reference only
        // Price 10 / 0.8 = 12.5; net 12.5 * 3 * 0.9 = 33.75; with VAT 33.75 + 7.09 = 40.84; margin
        // 3.75 over a cost of 30, which is 12.5 %. The 99, 77 and 88 given as margin, price and
        // gross price must leave no trace.
        const QVector<double> cost{10, 3, 12.5, 12.5, 21, 0, 15.13, 33.75, 40.84, 3.75, 10};
        QTest::newRow("cost") << "COST_PL" << LineInput{10, 3, 99, 20, 21, 0, 77, 88, 10} << cost;
        QTest::newRow("discount") << "DTE_PL" << LineInput{10, 3, 99, 20, 21, 0, 77, 88, 10}
                                  << cost;
        // The amounts turn negative but the margin percentage stays at 12.5, since -3.75 is
        // divided by a cost of -30.
        QTest::newRow("negative units")
            << "COST_PL" << LineInput{10, -3, 0, 20, 21, 0, 0, 0, 10}
            << QVector<double>{10, -3, 12.5, 12.5, 21, 0, 15.13, -33.75, -40.84, -3.75, 10};
        QTest::newRow("gross price")
            << "PVP_PL" << LineInput{8, 2, 0, 0, 21, 5.2, 0, 15, 0}
            << QVector<double>{8, 2, 48.625, 11.89, 21, 5.2, 15, 23.78, 30.01, 7.78, 0};
        QTest::newRow("margin") << "PORC_MARGE_PL" << LineInput{10, 4, 25, 20, 21, 5.2, 99, 99, 99}
                                << QVector<double>{10,    4,  25,   12.5, 21, 5.2,
                                                   15.78, 50, 63.1, 10,   0};
        QTest::newRow("margin with a discount")
            << "PORC_MARGE_PL" << LineInput{10, 4, 10, 20, 21, 0, 0, 0, 0}
            << QVector<double>{10, 4, 10, 12.5, 21, 0, 15.13, 44, 53.24, 4, 12};
        // The net amount falls to 0, so the whole cost of 40 is lost and the discount comes out as
        // 100.
        QTest::newRow("margin of -100")
            << "PORC_MARGE_PL" << LineInput{10, 4, -100, 20, 21, 0, 0, 0, 0}
            << QVector<double>{10, 4, -100, 12.5, 21, 0, 15.13, 0, 0, -40, 100};
        // Without a cost the price is set to 0 and the given 9 is dropped, unlike in the cost and
        // discount branch, where the given price stays.
        QTest::newRow("margin without cost")
            << "PORC_MARGE_PL" << LineInput{0, 4, 25, 20, 21, 0, 9, 9, 9}
            << QVector<double>{0, 4, 25, 0, 21, 0, 0, 0, 0, 0, 0};
        QTest::newRow("margin without units")
            << "PORC_MARGE_PL" << LineInput{10, 0, 25, 20, 21, 0, 9, 9, 9}
            << QVector<double>{10, 0, 25, 12.5, 21, 0, 15.13, 0, 0, 0, 0};
        QTest::newRow("discount without cost")
            << "DTE_PL" << LineInput{0, 3, 50, 20, 21, 0, 11, 0, 10}
            << QVector<double>{0, 3, 0, 11, 21, 0, 13.31, 29.7, 35.94, 29.7, 10};
        QTest::newRow("no units") << "UNITATS_PL" << LineInput{5, 0, 50, 0, 21, 0, 10, 0, 0}
                                  << QVector<double>{5, 0, 0, 10, 21, 0, 12.1, 0, 0, 0, 0};
        QTest::newRow("net price")
            << "PREU_UNITARI_PL" << LineInput{4, 3, 0, 20, 10, 1.4, 7.5, 0, 5}
            << QVector<double>{4, 3, 78.16667, 7.5, 10, 1.4, 8.36, 21.38, 23.82, 9.38, 5};
        QTest::newRow("VAT type") << "IVA_ART" << LineInput{4, 3, 0, 20, 4, 0.5, 7.5, 0, 5}
                                  << QVector<double>{4,    3,     78.16667, 7.5,  4, 0.5,
                                                     7.84, 21.38, 22.35,    9.38, 5};
        QTest::newRow("unknown field") << "LIN_PL" << LineInput{5, 2, 0, 0, 21, 0, 7.5, 0, 0}
                                       << QVector<double>{0, 2, 0, 0, 21, 0, 0, 0, 0, 0, 0};
        // Field names are matched with their case, so this one counts as unknown.
        QTest::newRow("small letters") << "cost_pl" << LineInput{10, 3, 0, 20, 21, 0, 0, 0, 10}
                                       << QVector<double>{0, 3, 0, 0, 21, 0, 0, 0, 0, 0, 0};
        QTest::newRow("empty field") << "" << LineInput{10, 3, 0, 20, 21, 5.2, 0, 0, 10}
                                     << QVector<double>{0, 3, 0, 0, 21, 5.2, 0, 0, 0, 0, 0};
        // An article discount of 100 % leaves no list price: the given price stays.
        QTest::newRow("cost, discount 100")
            << "COST_PL" << LineInput{10, 3, 0, 100, 21, 0, 12, 0, 0}
            << QVector<double>{10, 3, 20, 12, 21, 0, 14.52, 36, 43.56, 6, 0};
        QTest::newRow("discount, discount 120")
            << "DTE_PL" << LineInput{10, 3, 0, 120, 21, 0, 12, 0, 0}
            << QVector<double>{10, 3, 20, 12, 21, 0, 14.52, 36, 43.56, 6, 0};
        QTest::newRow("margin, discount 100")
            << "PORC_MARGE_PL" << LineInput{10, 4, 25, 100, 0, 0, 16, 0, 0}
            << QVector<double>{10, 4, 25, 16, 0, 0, 16, 50, 50, 10, 21.875};
        QTest::newRow("half cent rounds away from zero")
            << "PREU_UNITARI_PL" << LineInput{0, -1, 0, 0, 21, 0, 12.5, 0, 0}
            << QVector<double>{0, -1, 0, 12.5, 21, 0, 15.13, -12.5, -15.13, -12.5, 0};
    }
    // Each documented line to the cent, and every value exactly as the rule
    // computes it step by step.
    void documentedLines() {
        QFETCH(QString, field);
        QFETCH(LineInput, in);
        QFETCH(QVector<double>, expected);
        const LiniaCalculada got =
            CalcularLinia(in.c, in.u, in.m, in.a, in.i, in.r, in.p, in.v, in.d, field);
        // The tolerance is needed because the expected values are written as short decimals, while
        // the margin amount is an unrounded difference that may differ from them in its last bits.
        for (int k = 0; k < linia::Nombre; ++k)
            QVERIFY2(qAbs(got[k] - expected[k]) < 5e-9,
                     qPrintable(QString("element %1: %2").arg(k).arg(ShowLine(got))));
        QVERIFY2(got == Reference(in, field), qPrintable(ShowLine(got)));
        for (double x : got)
            QVERIFY(std::isfinite(x));
    }

    // The margin amount is the plain difference, not rounded again.
    void theMarginAmountIsNotRounded() {
        const LiniaCalculada l = CalcularLinia(8, 2, 0, 0, 21, 5.2, 0, 15, 0, "PVP_PL");
        QCOMPARE(l[linia::Marge], 23.78 - 16.0);
        QVERIFY(l[linia::Marge] != 7.78);
        // The gross price stays as given although the net price with its
        // taxes gives 15.01.
        QCOMPARE(l[linia::Pvp], 15.0);
    }

    // In the margin branch, price times units less the discount gives the
    // net amount again.
    void theMarginDiscountGivesTheNetAmount() {
        for (double m : {-50.0, 0.0, 10.0, 33.3, 125.0})
            for (double a : {0.0, 20.0, 37.5}) {
                const LiniaCalculada l =
                    CalcularLinia(7.3, 6, m, a, 21, 0, 0, 0, 0, "PORC_MARGE_PL");
                // The discount's five decimals move the result by far less than half a cent here.
                // With m = 10 and a = 0 the price is 7.3 and the net 48.18, so the discount is -10
                // and 43.8 * 1.1 gives 48.18 again.
                const double net =
                    l[linia::PreuUnitari] * l[linia::Unitats] * (1 - l[linia::Dte] / 100);
                QVERIFY2(qAbs(net - l[linia::ImportNet]) < 0.005, qPrintable(ShowLine(l)));
            }
    }

    // Many combinations of every field against the rule written out.
    void sweepAgainstTheRule() {
        // The last name belongs to no branch and sweeps the cleared line.
        const QStringList fields{"COST_PL", "DTE_PL",     "PORC_MARGE_PL", "PREU_UNITARI_PL",
                                 "PVP_PL",  "UNITATS_PL", "IVA_ART",       "ARTICLE_PL"};
        int checked = 0;
        for (const QString& f : fields)
            for (double c : {0.0, 0.01, 3.335, 1234.5})
                for (double u : {-2.5, 0.0, 1.0, 7.0})
                    for (double a : {0.0, 15.0, 99.99, 100.0})
                        for (double i : {0.0, 10.0, 21.0})
                            for (double p : {0.0, 0.005, 19.99})
                                for (double d : {0.0, 12.5, 100.0}) {
                                    // The surcharge and the gross price are derived from i and p
                                    // to keep the number of combinations down. The zeros and the
                                    // discount of 100 reach each guard against dividing by zero,
                                    // and 99.99 is still below the limit, giving a price of 10,000
                                    // times the cost.
                                    const LineInput e{c, u, 33.33333, a, i, i / 4, p, p * 1.3, d};
                                    const LiniaCalculada got = CalcularLinia(
                                        e.c, e.u, e.m, e.a, e.i, e.r, e.p, e.v, e.d, f);
                                    QVERIFY2(got == Reference(e, f),
                                             qPrintable(f + ": " + ShowLine(got)));
                                    ++checked;
                                }
        // Fails if a list above is ever emptied, which would otherwise let the sweep pass without
        // comparing anything.
        QVERIFY(checked > 0);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCalcularLinia)
#include "tst_calcularlinia.moc"
