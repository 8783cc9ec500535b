// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The order's VAT footer rebuilt from its lines, with the surcharge given or
// the one its header charges, checked against a reference worked out in whole
// cents; the order's editor hears of it once the rebuild has committed.
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "orders/rules/M_Comandes.h"
#include "support/FooterReference.h"
#include "support/ProgramFolder.h"
#include "support/ToldEditor.h"

#include <QTest>

namespace {

const QString kFirm = QStringLiteral("0000000001");

void addOrder(int number, bool surcharge = false) {
    Connexio.execute("INSERT INTO COMANDACAP (NUMALB_CC, EMPRESA_CC, DATA_CC, RE_CC) "
                     "VALUES (?, ?, '2026-05-14', ?)",
                     {number, kFirm, surcharge ? -1 : 0});
}

void addLines(int order, const QList<footer::Line>& lines) {
    for (int i = 0; i < lines.size(); ++i)
        Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                         "UNITATS_CL, SERVIDES_CL, PORC_IVA_CL, PORC_RE_CL, IMPORT_NET_CL) "
                         "VALUES (?, ?, ?, 'VAR', 1, 0, ?, ?, ?)",
                         {order, kFirm, i + 1, lines[i].vat, lines[i].surcharge, lines[i].net});
}

void addFooterRows(int order, const QList<double>& values) {
    for (int i = 0; i + 2 < values.size(); i += 3)
        Connexio.execute("INSERT INTO COMANDAPEU (NUMALB_CP, EMPRESA_CP, TIPUS_IVA_CP, "
                         "DESC_IVA_CP, PORC_IVA_CP, PORC_RE_CP, BASE_CP, IVA_CP, RE_CP, "
                         "IMPORT_CP) VALUES (?, ?, 'OL', 'Old', ?, ?, 0, 0, 0, ?)",
                         {order, kFirm, values[i], values[i + 1], values[i + 2]});
}

int footerRows(int order) {
    return Connexio.scalar("SELECT COUNT(*) FROM COMANDAPEU WHERE NUMALB_CP = ?", {order}).toInt();
}

QVariant headerTotal(int order) {
    return Connexio.scalar("SELECT IMPORT_CC FROM COMANDACAP WHERE NUMALB_CC = ?", {order});
}

} // namespace

class TestPeuComanda : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
    }
    void cleanup() { folder_.reset(); }

    void rebuild_data() {
        QTest::addColumn<QList<double>>("lineValues"); // VAT %, surcharge %, net ...
        QTest::addColumn<QList<double>>("oldRows");    // VAT %, surcharge %, total ...
        QTest::addColumn<double>("surcharge");         // > 0: the surcharge applies
        QTest::addColumn<double>("total");
        QTest::newRow("one line with surcharge")
            << QList<double>{21, 5.2, 100} << QList<double>{} << 5.2 << 126.2;
        QTest::newRow("27.9993 and 6.93316 to the cent")
            << QList<double>{21, 5.2, 100, 21, 5.2, 33.33} << QList<double>{} << 5.2 << 168.26;
        QTest::newRow("a quarter at 10 %")
            << QList<double>{10, 0, 0.25} << QList<double>{} << 0.0 << 0.28;
        QTest::newRow("minus a quarter at 10 %")
            << QList<double>{10, 0, -0.25} << QList<double>{} << 0.0 << -0.28;
        QTest::newRow("1.4 only says the surcharge applies")
            << QList<double>{21, 0, 100} << QList<double>{} << 1.4 << 126.2;
        QTest::newRow("no surcharge")
            << QList<double>{21, 5.2, 100} << QList<double>{} << -1.0 << 121.0;
        QTest::newRow("an existing row keeps its percentages")
            << QList<double>{21, 5.2, 100, 10, 0, 10} << QList<double>{21, 4, 1, 10, 0, 1} << 5.2
            << 136.0;
        QTest::newRow("a zero group adds a zero row")
            << QList<double>{10, 0, 10, 10, 0, -10} << QList<double>{} << 0.0 << 0.0;
        QTest::newRow("a zero group deletes its row")
            << QList<double>{10, 0, 10, 10, 0, -10, 21, 0, 10} << QList<double>{10, 0, 5} << 0.0
            << 12.1;
        QTest::newRow("two surcharges at one VAT %")
            << QList<double>{21, 5.2, 100, 21, 0, 50} << QList<double>{} << 5.2 << 189.3;
        QTest::newRow("10.10 + 20.20 - 30.30 deletes its row")
            << QList<double>{21, 0, 10.10, 21, 0, 20.20, 21, 0, -30.30} << QList<double>{21, 0, 9}
            << 0.0 << 0.0;
        QTest::newRow("10.10 + 20.20 - 30.30 adds a zero row")
            << QList<double>{21, 0, 10.10, 21, 0, 20.20, 21, 0, -30.30} << QList<double>{} << 0.0
            << 0.0;
        QTest::newRow("a rate without lines keeps its row")
            << QList<double>{4, 0, 10} << QList<double>{10, 0, 33} << 0.0 << 43.4;
        QTest::newRow("no lines") << QList<double>{} << QList<double>{21, 0, 12.1} << 0.0 << 12.1;
    }
    // Both rebuilds write the same footer and store the total in the header;
    // the editor on the order hears of it once, after the commit, the total
    // stored by then.
    void rebuild() {
        QFETCH(QList<double>, lineValues);
        QFETCH(QList<double>, oldRows);
        QFETCH(double, surcharge);
        QFETCH(double, total);
        const QList<footer::Line> lines = footer::Lines(lineValues);
        const auto expected =
            footer::Reference(lines, footer::OldRows(oldRows), footer::kTypes, surcharge > 0);
        long long expectedTotal = 0;
        for (const auto& [vatH, row] : expected)
            expectedTotal += row.total;
        QCOMPARE(footer::Cents(total), expectedTotal);
        for (int order : {6, 7}) {
            addOrder(order, surcharge > 0);
            addLines(order, lines);
            addFooterRows(order, oldRows);
        }

        ToldEditor window(TaulesComanda, 7, "IMPORT");
        {
            Transaccio transaccio;
            RecalcularPeuDirecte_Comanda(6, kFirm, surcharge);
            RecalcularPeu_Comanda(7, kFirm);
            QCOMPARE(window.told, 0);
            transaccio.commit();
        }

        footer::Check("COMANDAPEU", "CP", 6, expected);
        footer::Check("COMANDAPEU", "CP", 7, expected);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(headerTotal(6).toDouble(), total);
        QCOMPARE(TotalBrut_Comanda(6, kFirm), total);
        QCOMPARE(headerTotal(7).toDouble(), total);
        QCOMPARE(window.told, 1);
        QCOMPARE(window.seen.constFirst().toDouble(), total);
    }

    // A VAT % that no VAT type has fails the rebuild before its row is
    // written; the caller's rollback leaves nothing of it, nor of the rows
    // written for the groups before it (above 21 % the 21 % row is written
    // first where the groups come sorted).
    void unknownRateFails_data() {
        QTest::addColumn<bool>("header");
        QTest::addColumn<double>("rate");
        QTest::newRow("direct") << false << 7.0;
        QTest::newRow("header's surcharge") << true << 7.0;
        QTest::newRow("direct, after a known rate") << false << 30.0;
        QTest::newRow("header's surcharge, after a known rate") << true << 30.0;
    }
    void unknownRateFails() {
        QFETCH(bool, header);
        QFETCH(double, rate);
        addOrder(8);
        addLines(8, {{21, 0, 100}, {rate, 0, 100}});
        ToldEditor shown(TaulesComanda, 8);
        try {
            Transaccio transaccio;
            if (header)
                RecalcularPeu_Comanda(8, kFirm);
            else
                RecalcularPeuDirecte_Comanda(8, kFirm, 0);
            transaccio.commit();
            QFAIL("no failure");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 13);
        }
        QCOMPARE(footerRows(8), 0);
        QCOMPARE(headerTotal(8).toDouble(), 0.0);
        QCOMPARE(shown.told, 0);
    }

    // Without a header the footer is still rebuilt; no total is written.
    void orderWithoutHeader() {
        addLines(9, {{21, 0, 100}});
        Transaccio transaccio;
        RecalcularPeuDirecte_Comanda(9, kFirm, 0);
        transaccio.commit();
        QCOMPARE(footerRows(9), 1);
        QCOMPARE(TotalBrut_Comanda(9, kFirm), 121.0);
        QVERIFY(!Existeix_Comanda(9, kFirm));
    }

    // The rebuild from the header needs no window: an editor on another
    // order hears nothing of it.
    void aHeaderRebuildNeedsNoWindow() {
        addOrder(10, true);
        addLines(10, {{21, 5.2, 100}});
        ToldEditor other(TaulesComanda, 11);
        Transaccio transaccio;
        RecalcularPeu_Comanda(10, kFirm);
        transaccio.commit();
        QCOMPARE(footerRows(10), 1);
        QCOMPARE(headerTotal(10).toDouble(), 126.2);
        QCOMPARE(other.told, 0);
    }

    void grossTotal() {
        addOrder(12);
        QCOMPARE(TotalBrut_Comanda(12, kFirm), 0.0);
        addFooterRows(12, {21, 0, 121.004, 10, 0, 10.4});
        QCOMPARE(TotalBrut_Comanda(12, kFirm), 131.4);
    }
};

QTEST_MAIN(TestPeuComanda)
#include "tst_peucomanda.moc"
