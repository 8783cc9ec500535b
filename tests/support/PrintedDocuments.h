#pragma once

// What the tests of a printed sales document read from its windows: the
// prints and mails its buttons make and the text of a captured print; the
// document's rows are PrintRows'.

#include "support/CapturedPrints.h"
#include "support/PrintRows.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// A PDF writer that fails as a full disk does.
class FailingPdf : public CapturedPrints {
public:
    void writePdf(const platform::report::Document&, const QString&) override;
};

// A click on the window's button, prints captured while the print dialog is
// accepted: fails the running test unless it shows no box and prints once to
// the printer, proposing that file name for a print to a file; printed is
// then that print's text (check QTest::currentTestFailed after it).
void PrintOnce(QWidget* window, const char* button, const QString& fileName, QString& printed);
// The same, whatever file name, into those prints, which then hold the print.
void PrintOnce(QWidget* window, const char* button, CapturedPrints& prints);

// Fails the running test unless the e-mail button left no status window,
// wrote the PDF priced, with the line "Armari de roure 2,00 100,00 200,00",
// and started the mail sender with the PDF's path, ";"
// and the address.
void CheckMailed(const QString& pdf, const QString& mailed, const QString& address);
// Fails the running test if the mail sender starts meanwhile or the status
// window is left.
void CheckNothingMailed(const QString& mailed);

// The text of a captured print, its blanks run together.
QString PrintedText(const CapturedPrints::Entry& entry);

// Fails the running test unless the printed text holds each text shown and
// none of those absent (check QTest::currentTestFailed after it).
void CheckPrinted(const QString& printed, const QStringList& shown, const QStringList& absent = {});

// A file of that content at the path, as an older print left it.
void WriteFile(const QString& path, const QByteArray& content);
