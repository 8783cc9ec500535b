#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Warehouses, articles that keep stock and their units, written straight into
// the main database for the firm EmpresaActual, and the stock and movements
// read back, for the tests of the documents that move goods.

// A warehouse that allows negative stock or not.
void AddWarehouse(const QString& code, bool negative);
// An active article of that VAT type, cost and discount %, kept in stock in
// its own warehouse (an empty warehouse: it keeps no stock), with that
// minimum.
void AddStockArticle(const QString& code, const QString& vatType, double cost, double discount,
                     const QString& warehouse, double minimum = 0);
void SetStock(const QString& article, const QString& warehouse, double units);
// A stock row of any firm, written as it is given.
void AddStockRow(const QString& firm, const QString& article, const QString& warehouse,
                 double units);
// A delivery-note movement ("AC", document "1") of that moment
// ("YYYY-MM-DD HH:MM:SS"), for the firm given or EmpresaActual.
void AddMovement(const QString& article, const QString& when, double units,
                 const QString& warehouse = QStringLiteral("M1"), const QString& firm = {});
// The stored units; Null when the article has no row in that warehouse.
QVariant StoredStock(const QString& article, const QString& warehouse);
// Every movement of the firm: type|warehouse|document|units, in the order
// written.
QStringList StoredMovements();
