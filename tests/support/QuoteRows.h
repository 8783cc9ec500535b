#pragma once

#include <QString>

// Quote rows written straight into the main database, for the tests of the
// quote records and of their deletion.
namespace quote_rows {

inline const QString kFirm = QStringLiteral("0000000001");
inline const QString kOther = QStringLiteral("0000000002");

void addQuote(int number, const QString& firm = kFirm, int closed = 0);
// An accepted line is marked as taken into order 7, under its own number.
void addLine(int number, int line, double vat, double surcharge, double net, int accepted = 0,
             const QString& firm = kFirm, double discount = 0);
void addFooter(int number, double vat, double surcharge, double total, const QString& firm = kFirm);
// The rows of the table whose column holds the number, whatever their firm.
int count(const QString& table, const QString& column, int number);

} // namespace quote_rows
