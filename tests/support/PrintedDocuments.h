#pragma once

// What the tests of a printed sales document write and read: the customer it
// is printed for, its lines with their VAT footer as the editor leaves them,
// and the text of a captured print.

#include "support/CapturedPrints.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

struct TaulesDocument;

struct PrintLine {
    QString description;
    double units;
    double price;
    double discount; // %
    double vat;      // %
};
Q_DECLARE_METATYPE(PrintLine)

// "Costa i Fills SL", trade name "Cal Costa", at "Plaça Nova 8", "08001
// Barcelona", charged VAT without surcharge; with its e-mail address when one
// is given.
void AddPrintCustomer(const QString& nif, const QString& email = {});

// A "VAR" line of the document: its net amount units x price less the
// discount, rounded to cents, and its gross amount with the VAT; its net and
// VAT are added into the footer row of its VAT % (code: the whole VAT % as two
// digits), which is written when the footer has none yet.
void AddPrintLine(const TaulesDocument& t, const QString& firm, int number, int line,
                  const PrintLine& l);

// The text of a captured print, its blanks run together.
QString PrintedText(const CapturedPrints::Entry& entry);

// Fails the running test unless the printed text holds each text shown and
// none of those absent (check QTest::currentTestFailed after it).
void CheckPrinted(const QString& printed, const QStringList& shown, const QStringList& absent = {});

// A file of that content at the path, as an older print left it.
void WriteFile(const QString& path, const QByteArray& content);
