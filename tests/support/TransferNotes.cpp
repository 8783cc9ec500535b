/*
 * Prepares transfer notes for tests and reads back what they leave. Warehouses, articles and note
 * headers are inserted directly through Connexio, while lines go through the rules inside a
 * Transaccio, so that stock and movements change as they would in the editor. A note's header must
 * therefore exist before its lines are written or deleted. The reading half turns tables into text
 * lists to compare before and after, and checks stock against the summed movements.
 */
#include "support/TransferNotes.h"

#include "core/Errors.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "platform/db.h"
#include "stock/rules/M_AlbMag.h"
#include "support/ProgramFolder.h"
#include "support/StockRows.h"

#include <QtDebug>
#include <cmath>
#include <map>

using platform::AppError;

std::unique_ptr<ProgramFolder> OpenTransferFolder() {
    auto folder = std::make_unique<ProgramFolder>();
    // Opening comes first, because the inserts below need Connexio to be on the new main database.
    folder->open();
    EmpresaActual = QStringLiteral("0000000001");
    NomEmpresaActual = QStringLiteral("Ferreteria");
    IdEquip = QStringLiteral("EQUIP-A");
    IdiomaActual = 0;
    AddTransferWarehouses();
    AddTransferArticle(QStringLiteral("A"), true);
    AddTransferArticle(QStringLiteral("N"), false);
    return folder;
}

void AddTransferWarehouses() {
    // In these flag columns -1 means yes and 0 means no.
    Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                     "('M1', 'Central', 0), ('M2', 'Botiga', 0), ('NEG', 'Obert', -1)");
}

void AddTransferArticle(const QString& code, bool keepsStock) {
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, STOCK_ART, MAGATZEM_ART) "
                     "VALUES (?, ?, ?, 'M1')",
                     {code, "Article " + code, keepsStock ? -1 : 0});
}

// The same units go to the stock and to a new movement, so the two agree when the pair had no
// movements before. A second call logs its full units again as a further movement.
void SetLoggedUnits(const QString& article, const QString& warehouse, double units) {
    SetStock(article, warehouse, units);
    Connexio.execute("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, FECHA_MOV, TIPO_MOV, "
                     "ALMACEN_MOV, UNIDADES_MOV) VALUES (?, ?, '2026-01-01', 'C', ?, ?)",
                     {EmpresaActual, article, warehouse, units});
}

void AddTransferNote(int number, const QString& date, const QString& origin,
                     const QString& destination, const QString& firm) {
    Connexio.execute("INSERT INTO ALBALMCAP (NUMALB_AAC, EMPRESA_AAC, DATA_AAC, ORI_AAC, "
                     "DEST_AAC) VALUES (?, ?, ?, ?, ?)",
                     {number, firm.isEmpty() ? EmpresaActual : firm, date, origin, destination});
}

bool WriteTransferLine(int number, const QString& article, double quantity, double amount) {
    // The warehouses come from the stored header, not from the caller, so the note must already
    // exist for EmpresaActual.
    const QVariantList header = Connexio.firstRow(
        "SELECT ORI_AAC, DEST_AAC FROM ALBALMCAP WHERE NUMALB_AAC = ? AND EMPRESA_AAC = ?",
        {number, EmpresaActual});
    try {
        // Declared inside the try, so it is already destroyed, uncommitted, when the handler shows
        // the failure.
        Transaccio transaccio;
        AfegirLinia_AlbMag(number, EmpresaActual,
                           {article, "Article " + article, quantity, 0, amount},
                           header.value(0).toString(), header.value(1).toString());
        transaccio.commit();
        return true;
    } catch (const AppError& e) {
        // Just ErrDocument counts as a refusal the test may expect; another error number goes on
        // to the caller.
        if (e.number() != ErrDocument)
            throw;
        MostrarFallada(e);
        return false;
    }
}

bool DeleteTransferLine(int number, int line) {
    const QVariantList header = Connexio.firstRow(
        "SELECT ORI_AAC, DEST_AAC FROM ALBALMCAP WHERE NUMALB_AAC = ? AND EMPRESA_AAC = ?",
        {number, EmpresaActual});
    // Read before the deletion, since the rule takes the line's article and units as arguments and
    // the row is gone afterwards.
    const QVariantList row =
        Connexio.firstRow("SELECT ARTICLE_AAL, UNITATS_AAL FROM ALBALMLIN WHERE NUMALB_AAL = ? AND "
                          "EMPRESA_AAL = ? AND LIN_AAL = ?",
                          {number, EmpresaActual, line});
    try {
        Transaccio transaccio;
        EsborrarLinia_AlbMag(number, EmpresaActual, line, row.value(0).toString(),
                             row.value(1).toDouble(), header.value(0).toString(),
                             header.value(1).toString());
        transaccio.commit();
        return true;
    } catch (const AppError& e) {
        if (e.number() != ErrDocument)
            throw;
        MostrarFallada(e);
        return false;
    }
}

QStringList SortedRows(const QString& sql) {
    platform::Recordset rs(Connexio, sql);
    rs.open();
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (const QString& field : rs.fieldNames())
            values << rs.value(field).toString();
        rows << values.join('|');
    }
    // The order is that of text, so "10|..." comes before "2|...". That is enough to compare two
    // lists, whatever order the engine returned the rows in.
    rows.sort();
    return rows;
}

QStringList TransferSnapshot() {
    // Each table is sorted on its own and the four lists follow in a fixed order. Movement dates
    // are left out, so two movements that differ in date alone look equal.
    return SortedRows("SELECT * FROM ALBALMCAP") + SortedRows("SELECT * FROM ALBALMLIN") +
           SortedRows("SELECT EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST FROM STOCK") +
           SortedRows("SELECT EMPRESA_MOV, ARTICULO_MOV, ALMACEN_MOV, TIPO_MOV, DOCUMENTO_MOV, "
                      "UNIDADES_MOV FROM MOVIMIENTOS");
}

namespace {

// The units of each firm, article and warehouse (letter case ignored) that
// the query reads in that order, summed.
std::map<QString, double> UnitsByKey(const QString& sql) {
    // A missing key starts at 0. Rows "a|M1" with 3 and "A|m1" with 4, of the same firm, end as
    // one key holding 7.
    std::map<QString, double> units;
    for (const QVariantList& row : Connexio.selectRows(sql))
        units[QStringList{row.at(0).toString(), row.at(1).toString(), row.at(2).toString()}
                  .join('|')
                  .toUpper()] += row.at(3).toDouble();
    return units;
}

} // namespace

bool StockMatchesMovements() {
    const std::map<QString, double> sums =
        UnitsByKey("SELECT EMPRESA_MOV, ARTICULO_MOV, ALMACEN_MOV, UNIDADES_MOV FROM MOVIMIENTOS");
    const std::map<QString, double> stock =
        UnitsByKey("SELECT EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST FROM STOCK");
    // A missing stock row counts as 0, so movements of 5 and -5 need no row. The tolerance absorbs
    // binary rounding, as when 0.1 and 0.2 are summed against a stored 0.3.
    for (const auto& [key, sum] : sums) {
        const auto row = stock.find(key);
        const double held = row == stock.end() ? 0 : row->second;
        if (std::abs(held - sum) > 1e-9) {
            qWarning() << key << "stock" << held << "movements" << sum;
            return false;
        }
    }
    // The other direction is stricter: a stock row with no movement at all fails, even when it
    // holds 0 units.
    for (const auto& [key, held] : stock)
        if (!sums.count(key)) {
            qWarning() << key << "stock without movements";
            return false;
        }
    return true;
}
