#pragma once

#include <QDate>
#include <QString>

// Invoice rows, and the delivery notes closed into them, written straight
// into the main database, for the tests of the invoice records and of their
// deletion.
namespace invoice_rows {

inline const QString kFirm = QStringLiteral("0000000001");
inline const QString kOther = QStringLiteral("0000000002");
inline const QDate kToday(2026, 5, 14);

// An invoice of customer C1.
void addInvoice(int number, const QString& firm = kFirm, const QDate& date = kToday);
void addLine(int invoice, int line, const QString& firm = kFirm, const QString& article = "VAR");
// A footer row at 21 %, total 12.1.
void addFooterRow(int invoice, const QString& firm = kFirm);
// A delivery note of C1 closed into the invoice, or open when invoice is empty.
void addNote(int number, const QString& invoice, const QString& firm = kFirm);

// The current firm's invoice deleted as its deletion from the list deletes
// it once asked and locked: its rows in one transaction, then its own payment
// flags.
void deleteInvoice(int number);

} // namespace invoice_rows
