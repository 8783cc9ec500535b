#pragma once

// The rows of a printed sales document: the firm and the customer it is
// printed for, its header, its lines with their VAT footer as the editor
// leaves them, and the print table they are copied into.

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

// The active firm "Fusteria Pons" of that tax number at "Carrer Major 3",
// "17001 Girona", telephone "972000111".
void AddPrintFirm(const QString& firm);

// A header of the firm's document, from "Fusteria Pons", dated 1 March 2026,
// charged VAT without surcharge, open (the kinds that have a state), with
// those remarks; for the customer of that tax number named "Costa i Fills
// SL", or for none when it is empty.
void AddPrintHeader(const TaulesDocument& t, const QString& firm, int number,
                    const QString& customer, const QString& remarks = {});

// A "VAR" line of the document: its net amount units x price less the
// discount, rounded to cents, and its gross amount with the VAT; its net and
// VAT are added into the footer row of its VAT % (code: the whole VAT % as two
// digits), which is written when the footer has none yet.
void AddPrintLine(const TaulesDocument& t, const QString& firm, int number, int line,
                  const PrintLine& l);

// The two lines the print-table tests fill the table from, line 2 written
// first: "Primera", 3 x 2,5 less 10 %, and "Segona\r\nde dues línies", 1 x 5,
// both at 21 %.
void AddPrintTableLines(const TaulesDocument& t, const QString& firm, int number);
// Fails the running test unless the kind's print table holds those two lines
// in the order of their numbers as the print reads them, the description
// ending in a no-break space (check QTest::currentTestFailed after it).
void CheckPrintTable(const TaulesDocument& t);

// The rows left in the kind's print table on the local database.
int StoredPrintRows(const TaulesDocument& t);
