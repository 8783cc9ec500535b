#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Order rows, and the quote and delivery-note lines linked to them, written
// straight into the main database, for the tests of the order records and of
// their deletion.
namespace order_rows {

inline const QString kFirm = QStringLiteral("0000000001");
inline const QString kOther = QStringLiteral("0000000002");
inline const QDate kToday(2026, 5, 14);

void addOrder(int number, const QString& firm = kFirm, const QString& customer = "C1",
              const QDate& date = kToday, int complete = 0);
void addLine(int order, int line, QVariant units, QVariant served, const QString& firm = kFirm);
// A footer row at 21 %, base 10, total 12.1.
void addFooterRow(int order, const QString& firm = kFirm);

// A quote of kFirm whose lines were accepted into order lines (0: not
// accepted).
void addQuote(int number, const QList<QPair<int, int>>& accepted, int closed = -1);
// The order, order line and state of kFirm's quote line.
QVariantList quoteLine(int quote, int line);
int quoteState(int quote);

// A delivery-note line serving an order line.
void addServingLine(int note, int line, int order, int orderLine, const QString& firm = kFirm);
// The order and order line the delivery-note line serves.
QVariantList servingLink(int note, int line, const QString& firm = kFirm);

} // namespace order_rows
