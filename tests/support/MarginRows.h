#pragma once

#include <QString>

// Rows of the list reports' tests, only the columns those reports read.

// A line of a delivery note ("AL", ALBARALIN) or an invoice ("FL",
// FACTURALIN): its article, cost, units, net amount and margin; the
// description is "Article " and the article code.
void AddMarginLine(const char* kind, const QString& firm, int number, int line,
                   const QString& article, double cost, double units, double net, double margin);

// A VAT footer row of an invoice: the VAT type (its percentage as well), base,
// VAT and surcharge; the total is their sum.
void AddInvoiceFooterRow(const QString& firm, int number, const QString& type, double base,
                         double vat, double surcharge);
