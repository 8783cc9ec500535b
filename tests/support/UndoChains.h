#pragma once

// Order chains built through the rules, as the windows build them: order
// lines, delivery-note lines served from them (or typed) with their stock,
// served units and payment flags, invoices made by the invoicing run or
// typed, for the firm kChainFirm and customer C1; and the three checks every
// undo must leave true: a stock is the sum of its movements, an order line's
// served units are the sum of the note lines serving it, and each path of a
// chain (order, note serving it, the note's invoice) has exactly one
// document carrying its payments.

#include "invoices/rules/M_Facturacio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

namespace undo_chain {

// Warehouse M1 (no negative stock) holding 10 units each of articles A1 and
// A2 (VAT type GN, 21 %), brought in by a purchase movement "C"; customer C1
// with VAT charged.
void AddGoods();
// Order n of C1 whose lines (1, 2 ...) order these articles and units, with
// its footer and its chain's payment flags settled, as its entry panel leaves
// them.
void AddOrder(int order, const QList<std::pair<QString, double>>& lines);
// A line of the note (made when missing, of C1) serving the order line with
// these units, as the note's entry panel writes it: the payment check, the
// row, the footer, the order's served units, the stock out (movement "AC")
// and the flags, in one transaction. Order 0: a line typed into the note, of
// that article.
void Serve(int note, int order, int orderLine, double units, const QString& article = "A1");
// The invoicing run over these notes of C1, under that number ("PROFORMA"
// for a pro-forma).
ResultatFacturacio Invoice(const QVector<int>& notes, const QString& number);
// A line typed into the invoice's entry panel: the row, the footer, the stock
// out (movement "F") and the flags, in one transaction.
void TypeIntoInvoice(int invoice, const QString& article, double units);

// A purchase note of supplier P1 (made when missing) whose lines bring these
// articles and units into M1 as its entry panel writes them: the rows, the
// footer, the stock in (movements "C") and the last cost, in one
// transaction.
void Purchase(const QString& note, const QList<std::pair<QString, double>>& lines);

// The stored units of the article in M1 (0 for no row).
double Stock(const QString& article);
// An order line's served units.
double Served(int order, int line);

// What breaks the checks, one text each; empty when they hold.
// "A1: stock 7, movements 10".
QStringList StockApartFromMovements();
// "5|1: served 3, serving lines 0".
QStringList ServedApartFromServingLines();
// "P5 A10 F3: 2 carriers".
QStringList PathsWithoutOneCarrier();
// A document that names one no longer stored: "A10: invoice 3", "A10|1:
// order 5".
QStringList NamesOfMissing();

} // namespace undo_chain
