/*
 * Inserts warehouses, articles, stock and movements, and reads stock and movements back as a test
 * compares them. SetStock, StoredStock and StoredMovements work on the global EmpresaActual, so it
 * must be set before they are called and stay the same between writing and reading.
 */
#include "support/StockRows.h"

#include "core/Principal.h"
#include "platform/db.h"

void AddWarehouse(const QString& code, bool negative) {
    Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES (?, ?, ?)",
                     {code, code, negative ? -1 : 0});
}

void AddStockArticle(const QString& code, const QString& vatType, double cost, double discount,
                     const QString& warehouse, double minimum) {
    // Warehouse M1 gives STOCK_ART -1 and MAGATZEM_ART M1; an empty one gives 0 and Null, not an
    // empty text. The margin is 0, and no row of STOCK is written.
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, "
                     "MARGE_ART, DESCOMPTE_ART, STOCK_ART, STOCK_MINIM_ART, MAGATZEM_ART, "
                     "ACTIU_ART) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, -1)",
                     {code, QStringLiteral("Article ") + code, vatType, cost, discount,
                      warehouse.isEmpty() ? 0 : -1, minimum,
                      warehouse.isEmpty() ? QVariant() : QVariant(warehouse)});
}

void SetStock(const QString& article, const QString& warehouse, double units) {
    // This inserts and doesn't update, so call it once for an article and warehouse.
    AddStockRow(EmpresaActual, article, warehouse, units);
}

void AddStockRow(const QString& firm, const QString& article, const QString& warehouse,
                 double units) {
    Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                     "VALUES (?, ?, ?, ?)",
                     {firm, article, warehouse, units});
}

void AddMovement(const QString& article, const QString& when, double units,
                 const QString& warehouse, const QString& firm) {
    // The units keep the sign the caller gives, and the row in STOCK isn't changed to match. An
    // empty firm means EmpresaActual.
    Connexio.execute("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, FECHA_MOV, TIPO_MOV, "
                     "ALMACEN_MOV, DOCUMENTO_MOV, UNIDADES_MOV) VALUES (?, ?, ?, 'AC', ?, '1', ?)",
                     {firm.isEmpty() ? EmpresaActual : firm, article, when, warehouse, units});
}

QVariant StoredStock(const QString& article, const QString& warehouse) {
    return Connexio.scalar("SELECT UNIDADES_ST FROM STOCK WHERE EMPRESA_ST = ? AND "
                           "CODI_ART_ST = ? AND ALMACEN_ST = ?",
                           {EmpresaActual, article, warehouse});
}

QStringList StoredMovements() {
    QStringList movements;
    // Movements of the same moment are sorted by units, so -3 comes before 5 and the list can be
    // compared as a whole. A movement of -3 from M1 reads AC|M1|1|-3.
    for (const QVariantList& row :
         Connexio.selectRows("SELECT TIPO_MOV, ALMACEN_MOV, DOCUMENTO_MOV, UNIDADES_MOV FROM "
                             "MOVIMIENTOS WHERE EMPRESA_MOV = ? ORDER BY FECHA_MOV, UNIDADES_MOV",
                             {EmpresaActual}))
        movements << QStringList{row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                                 QString::number(row.at(3).toDouble())}
                         .join('|');
    return movements;
}
