/*
 * Lays out a stock table by a fixed rule and times booking one line's stock move against plain
 * prepared SQL. ArticleOf and WarehouseOf turn a row number into its article and warehouse; the
 * fill and the measure both go through them, so the moves fall on rows that exist. That holds only
 * if MeasureStock is given the same number of articles as FillStock was.
 */
#include "StockMeasures.h"

#include "BenchData.h"
#include "BenchSupport.h"
#include "ListMeasures.h"
#include "core/Connexions.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "shell/OrdresPrincipal.h"
#include "stock/F_StocksM.h"
#include "stock/rules/M_Existencies.h"
#include "stock/rules/M_Stock.h"

#include <QSqlQuery>

namespace {

// The order counts: the first two share out the articles' first rows, the third takes the repeated
// ones.
const char* const kWarehouses[] = {"CENTRAL", "BOTIGA", "MOLL"};

QString WarehouseOf(int row, int articles) {
    return QString::fromLatin1(row < articles ? kWarehouses[row % 2] : kWarehouses[2]);
}

// The article of a stock row: the first rows hold every article once, the
// rest every fifth article again.
int ArticleOf(int row, int articles) {
    // With 10 articles, rows 0 to 9 are articles 0 to 9, row 10 is article 0 again and row 11
    // article 5. The repeats lie in the third warehouse, so no article and warehouse pair comes
    // twice.
    return row < articles ? row : (row - articles) * 5;
}

constexpr int kMoves = 200;

// One delivery-note line booked for each of kMoves articles spread over the
// table, in one transaction, as a note's lines are written.
Measure StockMoveMeasure(int articles) {
    QStringList codes, warehouses;
    for (int i = 0; i < kMoves; ++i) {
        // Spaced evenly: with 100,000 articles the rows are 0, 500, 1000 and so on to 99,500. They
        // stay below articles, so the third warehouse is not touched. With fewer than 200 articles
        // some rows come up more than once.
        const int row = int(qint64(i) * articles / kMoves);
        codes << BenchArticleCode(ArticleOf(row, articles));
        warehouses << WarehouseOf(row, articles);
    }
    // Prepared once, outside the timed part, and bound anew for each move.
    QSqlQuery read(MainDatabase()), write(MainDatabase()), log(MainDatabase());
    read.prepare(QStringLiteral("SELECT UNIDADES_ST FROM STOCK WHERE EMPRESA_ST = ? AND "
                                "CODI_ART_ST = ? AND ALMACEN_ST = ?"));
    write.prepare(QStringLiteral("UPDATE STOCK SET UNIDADES_ST = ? WHERE EMPRESA_ST = ? AND "
                                 "CODI_ART_ST = ? AND ALMACEN_ST = ?"));
    log.prepare(QStringLiteral("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, FECHA_MOV, "
                               "TIPO_MOV, ALMACEN_MOV, DOCUMENTO_MOV, UNIDADES_MOV) "
                               "VALUES (?, ?, %1, 'AC', ?, '1', -1)")
                    .arg(Connexio.currentTimestampExpression()));
    // Runs one side's moves in a transaction of its own and returns the mean per move: 30 ms for
    // the 200 gives 0.15. The commit comes after the clock has stopped, for both sides alike.
    const auto run = [](const std::function<void(int)>& move) {
        Transaccio transaccio;
        const double ms = Milliseconds([&] {
            for (int i = 0; i < kMoves; ++i)
                move(i);
        });
        transaccio.commit();
        return ms / kMoves;
    };
    return Compare(
        QStringLiteral("stock move of a line"),
        [&] {
            return run([&](int i) {
                MovimentStock_Albara(1, codes[i], warehouses[i], 1, 1, 0, true, true);
            });
        },
        [&] {
            return run([&](int i) {
                // In the order of the placeholders in all three statements. The update takes them
                // one place later, as its first placeholder is the new quantity.
                const QVariantList key{EmpresaActual, codes[i], warehouses[i]};
                for (int k = 0; k < 3; ++k)
                    read.bindValue(k, key[k]);
                if (!read.exec() || !read.next())
                    Fail(QStringLiteral("The baseline stock read failed."));
                write.bindValue(0, read.value(0).toDouble() - 1);
                // Lets go of the result but keeps the statement prepared for the next move. The
                // quantity has to be read before this.
                read.finish();
                for (int k = 0; k < 3; ++k)
                    write.bindValue(k + 1, key[k]);
                log.bindValue(0, key[0]);
                log.bindValue(1, key[1]);
                log.bindValue(2, key[2]);
                // Tested from left to right: the movement is logged only once the update has
                // changed exactly one row.
                if (!write.exec() || write.numRowsAffected() != 1 || !log.exec())
                    Fail(QStringLiteral("The baseline stock move failed."));
            });
        });
}

} // namespace

int FillStock(int articles) {
    Transaccio transaccio;
    for (const char* code : kWarehouses)
        Connexio.execute(
            QStringLiteral("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, "
                           "STOCK_NEG_ALM) VALUES (?, ?, -1)"),
            {QString::fromLatin1(code), QStringLiteral("Magatzem ") + QString::fromLatin1(code)});
    // The second term is a fifth of the articles rounded up: 10 articles give 10 + 14 / 5 = 12
    // rows, 7 give 7 + 11 / 5 = 9.
    const int rows = articles + (articles + 4) / 5;
    InsertRows(QStringLiteral("STOCK"),
               {QStringLiteral("EMPRESA_ST"), QStringLiteral("CODI_ART_ST"),
                QStringLiteral("ALMACEN_ST"), QStringLiteral("UNIDADES_ST")},
               rows, [&](int row) {
                   // Quantities run from 1000 to 1049, as row % 50 goes from 0 to 49.
                   return QVariantList{EmpresaActual, BenchArticleCode(ArticleOf(row, articles)),
                                       WarehouseOf(row, articles), double(1000 + row % 50)};
               });
    transaccio.commit();
    AnalyseTables();
    return rows;
}

QString BenchWarehouse(int index) {
    // Wraps round, so 3 is the first warehouse again. The index must not be negative.
    return QString::fromLatin1(kWarehouses[index % 3]);
}

QVector<Measure> MeasureStock(int articles) {
    return MeasureList({QStringLiteral("stock list"), WindowOf<F_StocksM>(),
                        [] { ExecutarOrdre(QStringLiteral("M_Stocks")); }}) +
           QVector<Measure>{StockMoveMeasure(articles)};
}
