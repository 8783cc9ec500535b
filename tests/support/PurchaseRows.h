#pragma once

#include <QString>
#include <QVariant>

// Purchase note rows written straight into the main database, for the tests
// of the purchase note records and of their deletion.
namespace purchase_rows {

inline const QString kFirm = QStringLiteral("0000000001");
inline const QString kOther = QStringLiteral("0000000002");

// A note of supplier "P1" dated 7 March 2026.
void addNote(const QString& number, const QString& firm = kFirm,
             const QVariant& remarks = QVariant(), int closed = 0);
// Two units of article "A1".
void addLine(const QString& number, int line, const QString& firm = kFirm);
// A footer row of VAT type "GN" at that percentage, total 12.1.
void addFooter(const QString& number, double vat, const QString& firm = kFirm);
// The rows of the table that belong to the note of that firm.
int rows(const char* table, const char* suffix, const QString& number, const QString& firm = kFirm);

} // namespace purchase_rows
