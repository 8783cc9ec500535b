// Links: the rules libraries only
// The purchase line calculator: the sales calculator under the purchase
// line's field names, and a division by zero raised instead of an infinite
// price.
#include "platform/error.h"
#include "purchases/rules/CalcularLiniaCompra.h"
#include "support/CalculatedLine.h"

#include <QTest>
#include <cmath>

namespace {

// The quote line's name of the same branch; a name of no branch maps to a
// name of no branch.
QString SalesName(const QString& purchase) {
    static const QHash<QString, QString> names{{"COST_ACL", "COST_PL"},
                                               {"DTE_ACL", "DTE_PL"},
                                               {"PORC_MARGE_ACL", "PORC_MARGE_PL"},
                                               {"PREU_UNITARI_ACL", "PREU_UNITARI_PL"},
                                               {"PVP_ACL", "PVP_PL"},
                                               {"UNITATS_ACL", "UNITATS_PL"},
                                               {"IVA_ART", "IVA_ART"}};
    return names.value(purchase, QStringLiteral("NO_BRANCH"));
}

} // namespace

class TestCalcularLiniaCompra : public QObject {
    Q_OBJECT

private slots:
    void lines_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<LineInput>("in"); // c, u, m, a, i, r, p, v, d
        QTest::addColumn<QVector<double>>(
            "expected"); // c, u, m%, p, i, r, v, net, gross, margin, d
        QTest::newRow("cost") << "COST_ACL" << LineInput{10, 3, 99, 20, 21, 0, 77, 88, 10}
                              << QVector<double>{10,    3,     12.5,  12.5, 21, 0,
                                                 15.13, 33.75, 40.84, 3.75, 10};
        QTest::newRow("discount") << "DTE_ACL" << LineInput{10, 3, 99, 20, 21, 0, 77, 88, 10}
                                  << QVector<double>{10,    3,     12.5,  12.5, 21, 0,
                                                     15.13, 33.75, 40.84, 3.75, 10};
        QTest::newRow("gross price") << "PVP_ACL" << LineInput{8, 2, 0, 0, 21, 0, 0, 12.1, 0}
                                     << QVector<double>{8, 2, 25, 10, 21, 0, 12.1, 20, 24.2, 4, 0};
        // The discount of the margin branch is what takes price x units to
        // the marked-up net amount.
        QTest::newRow("margin") << "PORC_MARGE_ACL" << LineInput{10, 2, 50, 0, 21, 0, 0, 0, 0}
                                << QVector<double>{10, 2, 50, 10, 21, 0, 12.1, 30, 36.3, 10, -50};
        QTest::newRow("margin, no units")
            << "PORC_MARGE_ACL" << LineInput{10, 0, 25, 0, 21, 0, 0, 0, 0}
            << QVector<double>{10, 0, 25, 10, 21, 0, 12.1, 0, 0, 0, 0};
        QTest::newRow("margin of -100")
            << "PORC_MARGE_ACL" << LineInput{10, 4, -100, 20, 21, 0, 0, 0, 0}
            << QVector<double>{10, 4, -100, 12.5, 21, 0, 15.13, 0, 0, -40, 100};
        QTest::newRow("cost 0 keeps the price")
            << "COST_ACL" << LineInput{0, 2, 50, 20, 21, 0, 7, 0, 0}
            << QVector<double>{0, 2, 0, 7, 21, 0, 8.47, 14, 16.94, 14, 0};
        QTest::newRow("no units") << "UNITATS_ACL" << LineInput{5, 0, 50, 0, 21, 0, 10, 0, 0}
                                  << QVector<double>{5, 0, 0, 10, 21, 0, 12.1, 0, 0, 0, 0};
        QTest::newRow("line discount 100")
            << "PREU_UNITARI_ACL" << LineInput{5, 2, 0, 0, 21, 0, 10, 0, 100}
            << QVector<double>{5, 2, -100, 10, 21, 0, 12.1, 0, 0, -10, 100};
        QTest::newRow("VAT type") << "IVA_ART" << LineInput{4, 3, 0, 20, 4, 0.5, 7.5, 0, 5}
                                  << QVector<double>{4,    3,     78.16667, 7.5,  4, 0.5,
                                                     7.84, 21.38, 22.35,    9.38, 5};
        // An article discount of 100 % or more leaves no list price: the
        // given net price stays.
        QTest::newRow("cost, article discount 100")
            << "COST_ACL" << LineInput{10, 3, 0, 100, 21, 0, 12, 0, 0}
            << QVector<double>{10, 3, 20, 12, 21, 0, 14.52, 36, 43.56, 6, 0};
        QTest::newRow("discount, article discount 150")
            << "DTE_ACL" << LineInput{10, 3, 0, 150, 21, 0, 12, 0, 0}
            << QVector<double>{10, 3, 20, 12, 21, 0, 14.52, 36, 43.56, 6, 0};
        QTest::newRow("margin, article discount 100")
            << "PORC_MARGE_ACL" << LineInput{10, 4, 25, 100, 0, 0, 16, 0, 0}
            << QVector<double>{10, 4, 25, 16, 0, 0, 16, 50, 50, 10, 21.875};
        QTest::newRow("half a cent up")
            << "PREU_UNITARI_ACL" << LineInput{0, 1, 0, 0, 0, 0, 0.125, 0, 0}
            << QVector<double>{0, 1, 0, 0.125, 0, 0, 0.125, 0.13, 0.13, 0.13, 0};
        QTest::newRow("half a cent down")
            << "PREU_UNITARI_ACL" << LineInput{0, -1, 0, 0, 0, 0, 0.125, 0, 0}
            << QVector<double>{0, -1, 0, 0.125, 0, 0, 0.125, -0.13, -0.13, -0.13, 0};
        // Names of no branch: the units and both percentages only.
        const QVector<double> nothing{0, 3, 0, 0, 21, 5.2, 0, 0, 0, 0, 0};
        const LineInput any{10, 3, 40, 20, 21, 5.2, 12, 15, 10};
        QTest::newRow("small letters") << "cost_acl" << any << nothing;
        QTest::newRow("empty name") << "" << any << nothing;
        QTest::newRow("the quote's name") << "COST_PL" << any << nothing;
        QTest::newRow("the quote's gross price") << "PVP_PL" << any << nothing;
        QTest::newRow("other column") << "ARTICLE_ACL" << any << nothing;
    }
    // Each line to the cent, the same as the sales calculator gives under the
    // quote's name of that branch, and never an infinite value.
    void lines() {
        QFETCH(QString, field);
        QFETCH(LineInput, in);
        QFETCH(QVector<double>, expected);
        const LiniaCalculada got =
            CalcularLinia_AlbCompra(in.c, in.u, in.m, in.a, in.i, in.r, in.p, in.v, in.d, field);
        for (int k = 0; k < linia::Nombre; ++k)
            QVERIFY2(qAbs(got[k] - expected[k]) < 5e-9,
                     qPrintable(QString("element %1: %2").arg(k).arg(ShowLine(got))));
        const LiniaCalculada sales =
            CalcularLinia(in.c, in.u, in.m, in.a, in.i, in.r, in.p, in.v, in.d, SalesName(field));
        QVERIFY2(got == sales, qPrintable(ShowLine(sales)));
        for (double x : got)
            QVERIFY(std::isfinite(x));
    }

    void grossPriceWithoutTaxBase_data() {
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("surcharge");
        QTest::newRow("VAT -100") << -100.0 << 0.0;
        QTest::newRow("VAT -95, surcharge -5") << -95.0 << -5.0;
    }
    // The gross price divided by VAT and surcharge adding up to -100 %: error
    // 11, no values; other fields price the same line.
    void grossPriceWithoutTaxBase() {
        QFETCH(double, vat);
        QFETCH(double, surcharge);
        try {
            CalcularLinia_AlbCompra(8, 2, 0, 0, vat, surcharge, 0, 12.1, 0, "PVP_ACL");
            QFAIL("priced");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 11);
        }
        const LiniaCalculada l =
            CalcularLinia_AlbCompra(8, 2, 0, 0, vat, surcharge, 10, 12.1, 0, "PREU_UNITARI_ACL");
        QCOMPARE(l[linia::ImportNet], 20.0);
        QCOMPARE(l[linia::ImportBrut], 0.0);
    }
};

QTEST_GUILESS_MAIN(TestCalcularLiniaCompra)
#include "tst_calcularliniacompra.moc"
