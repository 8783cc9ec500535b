/*
 * Clicks a window's print button and checks the captured print, or checks what a mailing left on
 * disk. The first captured entry becomes one line of text, which CheckPrinted then searches. The
 * Qt Test macros return only from the function they stand in, so a caller has to ask
 * QTest::currentTestFailed before it uses the results.
 */
#include "support/PrintedDocuments.h"

#include "core/Connexions.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/FuncionsFinestres.h"
#include "invoices/rules/M_Factures.h"
#include "platform/db.h"
#include "platform/error.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "support/DocumentWindows.h"
#include "support/FakeMailSender.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

void FailingPdf::writePdf(const platform::report::Document&, const QString&) {
    throw platform::AppError(1008, QStringLiteral("No space left on device"));
}

// The prints must come in empty: an entry left by an earlier click would make the size 2 and fail
// the check.
void PrintOnce(QWidget* window, const char* button, CapturedPrints& prints) {
    ScriptedDialogs boxes;
    window->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(prints.entries().size(), 1);
    QCOMPARE(prints.entries()[0].output, CapturedPrints::Output::Printer);
}

void PrintOnce(QWidget* window, const char* button, const QString& fileName, QString& printed) {
    CapturedPrints prints;
    PrintOnce(window, button, prints);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(prints.entries()[0].document.fileName, fileName);
    printed = PrintedText(prints.entries()[0]);
}

void CheckMailed(const QString& pdf, const QString& mailed, const QString& address) {
    QVERIFY(!FormulariCarregat(QStringLiteral("F_Status")));
    QVERIFY(pdfPages(pdf).join(' ').simplified().contains("Armari de roure 2,00 100,00 200,00"));
    // The file may appear only after the click has returned, so it is polled for.
    QTRY_VERIFY(QFile::exists(mailed));
    QCOMPARE(ReadText(mailed), pdf + ";" + address);
}

void CheckNothingMailed(const QString& mailed) {
    // An absence can only be judged after a wait, during which events still run.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(mailed));
    QVERIFY(!FormulariCarregat(QStringLiteral("F_Status")));
}

QString PrintedText(const CapturedPrints::Entry& entry) {
    // Line and page breaks become single spaces too, so "2,00", a break and "100,00" read "2,00
    // 100,00".
    return pdfPages(entry.pdf).join('\n').simplified();
}

void CheckPrinted(const QString& printed, const QStringList& shown, const QStringList& absent) {
    for (const QString& expected : shown)
        QVERIFY2(printed.contains(expected), qPrintable(expected + " in: " + printed));
    for (const QString& unexpected : absent)
        QVERIFY2(!printed.contains(unexpected), qPrintable(unexpected + " in: " + printed));
}

void WriteFile(const QString& path, const QByteArray& content) {
    // WriteOnly empties a file already there; the folder itself must exist.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        QFAIL(qPrintable("cannot write " + path));
    file.write(content);
}
