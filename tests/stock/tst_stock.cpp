// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "core/Errors.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "stock/rules/M_Magatzems.h"
#include "stock/rules/M_Stock.h"
#include "support/ProgramFolder.h"
#include "support/StockRows.h"
#include "support/StoredRows.h"
#include "support/rules/CaughtNotices.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

using platform::AppError;
namespace notices = platform::notices;

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kOtherFirm = QStringLiteral("0000000002");
const QString kMinimumWarning = QStringLiteral("A: Article sota mínims.");

// Warehouses: M1 and M2 keep no negative stock, NEG does; "" names none.
void addWarehouses() {
    Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                     "('M1', 'Central', 0), ('M2', 'Botiga', NULL), ('NEG', 'Obert', -1)");
}

void addArticle(const QString& code, bool keepsStock, double minimum, const QString& warehouse) {
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, STOCK_ART, STOCK_MINIM_ART, "
                     "MAGATZEM_ART) VALUES (?, ?, ?, ?, ?)",
                     {code, "Article " + code, keepsStock ? -1 : 0, minimum, warehouse});
}

struct Movement {
    QString firm, article, type, warehouse, document;
    double units;
    bool operator==(const Movement&) const = default;
};

QList<Movement> movements() {
    platform::Recordset rs(Connexio, "SELECT EMPRESA_MOV, ARTICULO_MOV, TIPO_MOV, ALMACEN_MOV, "
                                     "DOCUMENTO_MOV, UNIDADES_MOV FROM MOVIMIENTOS");
    rs.open();
    QList<Movement> list;
    for (; !rs.eof(); rs.moveNext())
        list << Movement{rs.value("EMPRESA_MOV").toString(),   rs.value("ARTICULO_MOV").toString(),
                         rs.value("TIPO_MOV").toString(),      rs.value("ALMACEN_MOV").toString(),
                         rs.value("DOCUMENTO_MOV").toString(), rs.value("UNIDADES_MOV").toDouble()};
    return list;
}

// Every row of both tables as text, to tell whether an operation changed anything.
QStringList snapshot() {
    QStringList rows;
    for (const QString& sql :
         {QStringLiteral("SELECT EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST FROM STOCK "
                         "ORDER BY EMPRESA_ST, CODI_ART_ST, ALMACEN_ST"),
          QStringLiteral("SELECT EMPRESA_MOV, ARTICULO_MOV, ALMACEN_MOV, TIPO_MOV, "
                         "DOCUMENTO_MOV, UNIDADES_MOV FROM MOVIMIENTOS")}) {
        platform::Recordset rs(Connexio, sql);
        rs.open();
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (const QString& field : rs.fieldNames())
                values << rs.value(field).toString();
            rows << values.join('|');
        }
    }
    rows.sort();
    return rows;
}

// A document line's stock move as its caller makes it: in the caller's own
// transaction, rolled back when the engine raises 1010, which the caller's
// handler shows. True when it landed.
bool asCaller(const std::function<void()>& move) {
    try {
        Transaccio transaccio;
        move();
        transaccio.commit();
        return true;
    } catch (const AppError& e) {
        if (e.number() != ErrDocument || e.description() != TextError::Moviments)
            throw;
        MostrarFallada(e);
        return false;
    }
}

} // namespace

class TestStock : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        addWarehouses();
    }
    void cleanup() {
        QVERIFY(!TransaccioOberta());
        folder_.reset();
    }

    void negativePermission_data() {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("no") << "M1" << false;
        QTest::newRow("Null") << "M2" << false;
        QTest::newRow("yes") << "NEG" << true;
        QTest::newRow("other letter case") << "neg" << true;
        QTest::newRow("no such warehouse") << "XX" << false;
        QTest::newRow("empty code") << "" << false;
    }
    void negativePermission() {
        QFETCH(QString, warehouse);
        QFETCH(bool, allowed);
        QCOMPARE(PermetNegatiu_Magatzem(warehouse), allowed);
    }

    // One change of article A (own warehouse M1, minimum as given) booked as
    // a purchase of the change's units: what stays, what is logged, what the
    // user is told.
    void oneChange_data() {
        QTest::addColumn<bool>("keepsStock");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QVariant>("before"); // invalid: no row
        QTest::addColumn<double>("change");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QVariant>("after"); // invalid: no row
        QTest::addColumn<bool>("warned");

        const QVariant none;
        QTest::newRow("article keeping no stock")
            << false << "M1" << 0.0 << none << -1.0 << false << none << false;
        QTest::newRow("-1 with no row")
            << true << "M1" << 0.0 << none << -1.0 << true << none << false;
        QTest::newRow("3 - 3 deletes the row")
            << true << "M1" << 0.0 << QVariant(3.0) << -3.0 << false << none << false;
        QTest::newRow("3 - 4 refused")
            << true << "M1" << 0.0 << QVariant(3.0) << -4.0 << true << QVariant(3.0) << false;
        QTest::newRow("negative allowed")
            << true << "NEG" << 0.0 << none << -2.0 << false << QVariant(-2.0) << false;
        QTest::newRow("change 0 on no row")
            << true << "M1" << 0.0 << none << 0.0 << false << none << false;
        QTest::newRow("minimum 5: 6 to 4")
            << true << "M1" << 5.0 << QVariant(6.0) << -2.0 << false << QVariant(4.0) << true;
        QTest::newRow("minimum 5: 6 to 5")
            << true << "M1" << 5.0 << QVariant(6.0) << -1.0 << false << QVariant(5.0) << false;
        QTest::newRow("minimum 5: 2 to 3")
            << true << "M1" << 5.0 << QVariant(2.0) << 1.0 << false << QVariant(3.0) << true;
        QTest::newRow("minimum 5: 6 to 0 warns, then deletes")
            << true << "M1" << 5.0 << QVariant(6.0) << -6.0 << false << none << true;
        QTest::newRow("minimum 5, another warehouse")
            << true << "NEG" << 5.0 << QVariant(6.0) << -2.0 << false << QVariant(4.0) << false;
        QTest::newRow("minimum 5, own warehouse in another letter case")
            << true << "m1" << 5.0 << QVariant(6.0) << -2.0 << false << QVariant(4.0) << false;
        QTest::newRow("0.3 - 0.1 - 0.2 is not below 0")
            << true << "M1" << 0.0 << QVariant(0.3 - 0.1) << -0.2 << false << none << false;
        QTest::newRow("a tiny remainder keeps its row")
            << true << "M1" << 0.0 << QVariant(1.0) << -0.999999 << false << QVariant(0.000001)
            << false;
    }
    void oneChange() {
        QFETCH(bool, keepsStock);
        QFETCH(QString, warehouse);
        QFETCH(double, minimum);
        QFETCH(QVariant, before);
        QFETCH(double, change);
        QFETCH(bool, refused);
        QFETCH(QVariant, after);
        QFETCH(bool, warned);
        addArticle("A", keepsStock, minimum, "M1");
        if (before.isValid())
            SetStock("A", warehouse, before.toDouble());
        const bool negative = PermetNegatiu_Magatzem(warehouse);

        CaughtNotices told;
        const bool landed = asCaller([&] {
            MovimentStock_AlbCompra(1, "A", warehouse, change, "C-7", minimum, negative,
                                    keepsStock);
        });
        // Blocked input released only to tell something.
        QCOMPARE(told.released() > 0, warned || refused);
        QCOMPARE(landed, !refused);
        const QVariant now = StoredStock("A", warehouse);
        QCOMPARE(now.isValid(), after.isValid());
        if (after.isValid())
            QCOMPARE(now.toDouble(), after.toDouble());

        QList<Movement> expected;
        if (keepsStock && !refused)
            expected << Movement{kFirm, "A", "C", warehouse, "C-7", change};
        QCOMPARE(movements(), expected);

        QStringList texts;
        for (const CaughtNotices::Caught& c : told.caught())
            texts << c.notice.text;
        QStringList expectedTexts;
        if (warned)
            expectedTexts << kMinimumWarning;
        if (refused)
            expectedTexts << "1001 - Operació fallida. No hi ha prou STOCK!";
        QCOMPARE(texts, expectedTexts);
        for (const CaughtNotices::Caught& c : told.caught()) {
            QCOMPARE(c.notice.title, QString("Pelvanor"));
            QCOMPARE(c.notice.icon, notices::Icon::Critical);
        }
    }

    // Each entry point's direction, type and document text.
    void entryPoints_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("sign");
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("document");
        QTest::newRow("delivery note books") << "albara" << 1.0 << -2.5 << "AC"
                                             << "42";
        QTest::newRow("delivery note takes back") << "albara" << -1.0 << 2.5 << "AC"
                                                  << "42";
        QTest::newRow("invoice books") << "factura" << 1.0 << -2.5 << "F"
                                       << "42";
        QTest::newRow("invoice takes back") << "factura" << -1.0 << 2.5 << "F"
                                            << "42";
        QTest::newRow("purchase books") << "compra" << 1.0 << 2.5 << "C"
                                        << "0042/B";
        QTest::newRow("purchase takes back") << "compra" << -1.0 << -2.5 << "C"
                                             << "0042/B";
    }
    void entryPoints() {
        QFETCH(QString, entry);
        QFETCH(double, sign);
        QFETCH(double, change);
        QFETCH(QString, type);
        QFETCH(QString, document);
        addArticle("A", true, 0, "M1");
        SetStock("A", "M1", 10);
        if (entry == "albara")
            MovimentStock_Albara(sign, "A", "M1", 2.5, 42, 0, false, true);
        else if (entry == "factura")
            MovimentStock_Factura(sign, "A", "M1", 2.5, 42, 0, false, true);
        else
            MovimentStock_AlbCompra(sign, "A", "M1", 2.5, "0042/B", 0, false, true);
        QCOMPARE(StoredStock("A", "M1").toDouble(), 10 + change);
        QCOMPARE(movements(), (QList<Movement>{{kFirm, "A", type, "M1", document, change}}));
        const QString date = Connexio.scalar("SELECT FECHA_MOV FROM MOVIMIENTOS").toString();
        const QDateTime when = QDateTime::fromString(date, "yyyy-MM-dd HH:mm:ss");
        QVERIFY2(when.isValid(), qPrintable(date));
        QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 60);
    }

    // Changing a delivery-note line from 5 to 3 units: +5 back, then -3 out.
    void changedLineBooksBothHalves() {
        addArticle("A", true, 0, "M1");
        SetStock("A", "M1", 1);
        QVERIFY(asCaller([] {
            MovimentStock_Albara(-1, "A", "M1", 5, 9, 0, false, true);
            MovimentStock_Albara(1, "A", "M1", 3, 9, 0, false, true);
        }));
        QCOMPARE(StoredStock("A", "M1").toDouble(), 3.0);
        QCOMPARE(movements(), (QList<Movement>{{kFirm, "A", "AC", "M1", "9", 5},
                                               {kFirm, "A", "AC", "M1", "9", -3}}));
    }

    // Units kept to 6 decimals: what adds up to 0 leaves no row, the
    // movements keep the changes as given.
    void decimalsAddUpToZero() {
        addArticle("A", true, 0, "M1");
        for (double change : {0.1, 0.2, -0.3})
            MovimentStock_AlbCompra(1, "A", "M1", change, "1", 0, false, true);
        QVERIFY(!StoredStock("A", "M1").isValid());
        QCOMPARE(CountRows("MOVIMIENTOS"), 3);
        QCOMPARE(Connexio.scalar("SELECT MIN(UNIDADES_MOV) FROM MOVIMIENTOS").toDouble(), -0.3);
    }

    // The engine releases input and raises 1010 in the refusal's place,
    // showing nothing; the caller's handler shows the refusal, once.
    void refusalShownOnce() {
        addArticle("A", true, 0, "M1");
        CaughtNotices told;
        try {
            MovimentStock_Albara(1, "A", "M1", 1, 3, 0, false, true);
            QFAIL("not refused");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrDocument);
            QCOMPARE(e.description(), QString("Error en los Movimientos..."));
            QVERIFY(told.released() > 0);
            QCOMPARE(told.count(), 0);
            MostrarFallada(e);
        }
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
        QCOMPARE(CountRows("STOCK") + CountRows("MOVIMIENTOS"), 0);
    }

    // A refusal inside the caller's transaction undoes the caller's own
    // writes of that operation too, for a document line and for a transfer.
    void refusalUndoesTheCallersWrites_data() {
        QTest::addColumn<bool>("transfer");
        QTest::newRow("document line") << false;
        QTest::newRow("transfer") << true;
    }
    void refusalUndoesTheCallersWrites() {
        QFETCH(bool, transfer);
        addArticle("A", true, 0, "M1");
        SetStock("A", "M1", 2);
        CaughtNotices told;
        const bool landed = asCaller([&] {
            addArticle("WRITTEN", false, 0, "");
            MovimentStock_Albara(1, "A", "M1", 1, 3, 0, false, true);
            if (transfer)
                Traspas_Magatzems(1, "A", true, "M1", "M2", 5, 8);
            else
                MovimentStock_Albara(1, "A", "M1", 5, 3, 0, false, true);
        });
        QVERIFY(!landed);
        QCOMPARE(
            Connexio.scalar("SELECT COUNT(*) FROM ARTICLES WHERE CODI_ART = 'WRITTEN'").toInt(), 0);
        QCOMPARE(StoredStock("A", "M1").toDouble(), 2.0);
        QCOMPARE(CountRows("MOVIMIENTOS"), 0);
        QCOMPARE(told.count(), 1);
    }

    // A transfer moves the units and logs both sides with the note's number;
    // the sign -1 moves them back. Never a minimum warning.
    void transfer() {
        addArticle("A", true, 100, "M1");
        SetStock("A", "M1", 5);
        CaughtNotices told;
        Traspas_Magatzems(1, "A", true, "M1", "M2", 2, 77);
        QVERIFY(!TransaccioOberta());
        QCOMPARE(StoredStock("A", "M1").toDouble(), 3.0);
        QCOMPARE(StoredStock("A", "M2").toDouble(), 2.0);
        Traspas_Magatzems(-1, "A", true, "M1", "M2", 2, 77);
        QCOMPARE(StoredStock("A", "M1").toDouble(), 5.0);
        QVERIFY(!StoredStock("A", "M2").isValid());
        QCOMPARE(movements(), (QList<Movement>{{kFirm, "A", "AM", "M1", "77", -2},
                                               {kFirm, "A", "AM", "M2", "77", 2},
                                               {kFirm, "A", "AM", "M1", "77", 2},
                                               {kFirm, "A", "AM", "M2", "77", -2}}));
        QCOMPARE(told.count(), 0);

        // An article keeping no stock moves nothing.
        addArticle("N", false, 0, "M1");
        Traspas_Magatzems(1, "N", false, "M1", "M2", 2, 78);
        QCOMPARE(CountRows("MOVIMIENTOS"), 4);
    }

    // Inside the caller's transaction the transfer only joins: the caller
    // still owns it, and its rollback undoes the transfer too.
    void transferJoinsTheCallersTransaction() {
        addArticle("A", true, 0, "M1");
        SetStock("A", "M1", 5);
        {
            Transaccio caller;
            Traspas_Magatzems(1, "A", true, "M1", "NEG", 2, 77);
            QVERIFY(TransaccioOberta());
        }
        QCOMPARE(StoredStock("A", "M1").toDouble(), 5.0);
        QCOMPARE(CountRows("MOVIMIENTOS"), 0);
    }

    // Units that already left the destination cannot go back from a
    // destination without negative stock: nothing of the transfer stays.
    void transferBackRefusedByTheDestination() {
        addArticle("A", true, 0, "M1");
        SetStock("A", "M1", 5);
        Traspas_Magatzems(1, "A", true, "M1", "M2", 2, 77);
        MovimentStock_Albara(1, "A", "M2", 1, 5, 0, false, true);
        const QStringList before = snapshot();
        CaughtNotices told;
        QVERIFY(!asCaller([] { Traspas_Magatzems(-1, "A", true, "M1", "M2", 2, 77); }));
        QCOMPARE(snapshot(), before);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
    }

    // Another workstation writes the row between this one's read and write:
    // this change is worked out again on the units it left, so both land.
    // That is also so when both create the first row of the key.
    void twoWorkstationsChangeOneRow_data() {
        QTest::addColumn<bool>("firstRow");
        QTest::newRow("existing row") << false;
        QTest::newRow("first row of the key") << true;
    }
    void twoWorkstationsChangeOneRow() {
        QFETCH(bool, firstRow);
        addArticle("A", true, 0, "M1");
        if (!firstRow)
            SetStock("A", "M1", 10);
        platform::Connection other("EquipB");
        other.open(folder_->mainDatabase());
        int interruptions = 0;
        MovimentStock(3, "A", "M1", TipusMovimentCompra, "1", 0, false, true, [&] {
            if (interruptions++ > 0)
                return;
            if (firstRow)
                other.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, "
                              "UNIDADES_ST) VALUES (?, 'A', 'M1', 7)",
                              {kFirm});
            else
                other.execute("UPDATE STOCK SET UNIDADES_ST = UNIDADES_ST - 4");
        });
        other.close();
        QCOMPARE(interruptions, 2);
        QCOMPARE(StoredStock("A", "M1").toDouble(), firstRow ? 10.0 : 9.0);
        QCOMPARE(CountRows("STOCK"), 1);
        QCOMPARE(CountRows("MOVIMIENTOS"), 1);
    }

    // A conflict on every try fails after the bound like any other failure.
    void conflictBeyondTheBound() {
        addArticle("A", true, 0, "M1");
        SetStock("A", "M1", 10);
        platform::Connection other("EquipB");
        other.open(folder_->mainDatabase());
        int interruptions = 0;
        CaughtNotices told;
        try {
            MovimentStock(3, "A", "M1", TipusMovimentCompra, "1", 0, false, true, [&] {
                ++interruptions;
                other.execute("UPDATE STOCK SET UNIDADES_ST = UNIDADES_ST + 1");
            });
            QFAIL("not refused");
        } catch (const AppError& e) {
            MostrarFallada(e);
        }
        other.close();
        QCOMPARE(interruptions, 1 + kReintentsStock);
        QCOMPARE(told.count(), 1);
        QVERIFY(told.last().text.startsWith("-2147217864 - "));
        QCOMPARE(StoredStock("A", "M1").toDouble(), 10.0 + interruptions);
    }

    // The key holds one row per firm, article and warehouse, whatever the
    // letter case.
    void oneRowPerKey() {
        SetStock("A", "M1", 1);
        QVERIFY_THROWS_EXCEPTION(AppError, SetStock("a", "m1", 2));
        EmpresaActual = kOtherFirm;
        SetStock("A", "M1", 3);
        QCOMPARE(CountRows("STOCK"), 2);
    }

    // Random document lines, transfers and refusals over articles that keep
    // stock or not and warehouses with and without negative stock, in two
    // firms: the units always equal the sum of their movements, no row holds
    // 0 or lies below 0 where that is not allowed, and a refused move changes
    // nothing.
    void randomMovesAddUp_data() {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 20u, 300u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    void randomMovesAddUp() {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        addArticle("A", true, 0, "M1");
        addArticle("B", true, 0, "NEG");
        addArticle("C", false, 0, "M1");
        addArticle("D", true, 0, "");
        const QStringList articles{"A", "B", "C", "D"};
        const QStringList warehouses{"M1", "M2", "NEG", ""};
        const QList<double> quantities{0.1, 0.2, 0.3, 1, 2.5, 3, 0};
        const auto pick = [&](const auto& list) { return list[random.bounded(int(list.size()))]; };
        CaughtNotices told;
        int refusals = 0;
        for (int step = 0; step < 150; ++step) {
            EmpresaActual = random.bounded(2) ? kFirm : kOtherFirm;
            const QString article = pick(articles);
            const bool keeps = article != "C";
            const QString warehouse = pick(warehouses);
            const double sign = random.bounded(2) ? 1 : -1;
            const double quantity = pick(quantities);
            const int kind = random.bounded(4);
            const QStringList before = snapshot();
            const bool landed = asCaller([&] {
                const bool negative = PermetNegatiu_Magatzem(warehouse);
                switch (kind) {
                case 0:
                    MovimentStock_Albara(sign, article, warehouse, quantity, step, 0, negative,
                                         keeps);
                    break;
                case 1:
                    MovimentStock_Factura(sign, article, warehouse, quantity, step, 0, negative,
                                          keeps);
                    break;
                case 2:
                    MovimentStock_AlbCompra(sign, article, warehouse, quantity,
                                            QString::number(step), 0, negative, keeps);
                    break;
                default:
                    Traspas_Magatzems(sign, article, keeps, warehouse, pick(warehouses), quantity,
                                      step);
                }
            });
            if (!landed) {
                ++refusals;
                QCOMPARE(snapshot(), before);
            }
        }
        QVERIFY(refusals > 0);
        QCOMPARE(told.count(), refusals);

        // Sums of the movements per firm, article and warehouse (letter case ignored).
        std::map<QString, double> sums;
        for (const Movement& m : movements()) {
            QVERIFY(m.article != "C");
            sums[QStringList{m.firm, m.article, m.warehouse}.join('|').toUpper()] += m.units;
        }
        platform::Recordset rs(Connexio, "SELECT EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, "
                                         "UNIDADES_ST FROM STOCK");
        rs.open();
        std::map<QString, double> stock;
        for (; !rs.eof(); rs.moveNext()) {
            const QString warehouse = rs.value("ALMACEN_ST").toString();
            const double units = rs.value("UNIDADES_ST").toDouble();
            QVERIFY(units != 0);
            if (!PermetNegatiu_Magatzem(warehouse))
                QVERIFY2(units > 0, qPrintable(warehouse));
            stock[QStringList{rs.value("EMPRESA_ST").toString(), rs.value("CODI_ART_ST").toString(),
                              warehouse}
                      .join('|')
                      .toUpper()] = units;
        }
        for (const auto& [key, sum] : sums) {
            const double rounded = std::round(sum * 1e6) / 1e6;
            const auto row = stock.find(key);
            if (rounded == 0)
                QVERIFY2(row == stock.end(), qPrintable(key));
            else
                QVERIFY2(row != stock.end() && std::abs(row->second - rounded) < 1e-9,
                         qPrintable(key));
        }
        for (const auto& [key, units] : stock)
            QVERIFY2(sums.count(key), qPrintable(key));
    }
};

QTEST_GUILESS_MAIN(TestStock)
#include "tst_stock.moc"
