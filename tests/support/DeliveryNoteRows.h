#pragma once

#include <QDate>
#include <QString>

// Delivery-note rows written straight into the main database, for the tests
// of the delivery-note records and of their deletion.
namespace delivery_note_rows {

inline const QString kFirm = QStringLiteral("0000000001");
inline const QString kOther = QStringLiteral("0000000002");
inline const QDate kToday(2026, 5, 14);

void addNote(int number, const QString& firm = kFirm, const QString& customer = "C1",
             const QDate& date = kToday, int closed = 0);
// A line serving that order (its line 1), or none for 0.
void addLine(int note, int line, int order = 0, const QString& firm = kFirm,
             const QString& article = "VAR");
// A footer row at 21 %, total 12.1.
void addFooterRow(int note, const QString& firm = kFirm);

} // namespace delivery_note_rows
