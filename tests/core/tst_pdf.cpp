/*
 * Drives the PDF job through its calls in order: PrepararPDF takes the path, ImprimirInforme_PDF
 * writes a report there and FinalitzarPDF ends the job. The target is kept between the calls, so a
 * test that skips or spoils a step sees the failure in a later one. Successful output is read back
 * from the file as page texts. A failed preparation shows one message box and raises error 1008,
 * while the later calls raise the same error without a box.
 */
#include "core/Principal.h"
#include "core_ui/PDF.h"
#include "platform/error.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/report/report.h"
#include "support/PdfText.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QTest>
#include <unistd.h>

using platform::AppError;
using namespace platform::report;

namespace {

// Builds the report the tests print. The given text lands in section 2, so a caller can recognise
// its own run in the finished file.
Report quote(const QString& text) {
    Report r(QStringLiteral("DR_Pressupost_Valorat"));
    r.section(2).height = 600;
    r.section(3).height = 315;
    r.section(4).height = 400;
    r.add(2, {.name = "L_RAO_SOCIAL_EMP",
              .left = 570,
              .top = 0,
              .width = 6000,
              .height = 300,
              .caption = text});
    r.add(3, {.name = "TXT_DESCRIPCIO_PL",
              .kind = ControlKind::TextBox,
              .left = 600,
              .width = 6765,
              .height = 255,
              .canGrow = true,
              .dataField = "DESCRIPCIO_PL"});
    // On a one-page report this caption comes out as "1/1", which the first test looks for.
    r.add(4, {.name = "Texto20",
              .left = 9405,
              .top = 0,
              .width = 1815,
              .height = 300,
              .alignment = Alignment::Right,
              .caption = "%p/%P"});
    r.setDataSource(std::make_shared<RowList>(QStringList{"DESCRIPCIO_PL"},
                                              QList<QVariantList>{{"Porta de roure"}, {"Pany"}}));
    return r;
}

// Runs a call that must fail with error 1008; returns its description.
template <typename F> QString error1008(F call) {
    try {
        call();
    } catch (const AppError& e) {
        // Another error number is returned as text, not thrown again, so the caller's QCOMPARE
        // fails with the number and description in view.
        if (e.number() != 1008)
            return QStringLiteral("error %1: %2").arg(e.number()).arg(e.description());
        return e.description();
    }
    return QStringLiteral("no error");
}

} // namespace

class TestPdf : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale, so text formatted through a default QLocale does not depend on the
    // machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }

    void writesTheFileInTheTempFolder() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        // Starting without the folder shows that PrepararPDF creates it.
        QVERIFY(QDir(CarpetaTemp).removeRecursively());
        const QString path = CarpetaTemp + "P-12.pdf";

        PrepararPDF(path);
        QVERIFY(QDir(CarpetaTemp).exists());
        ImprimirInforme_PDF(quote("Fusteria Exemple"));
        FinalitzarPDF();

        QCOMPARE(dialogs.count(), 0);
        // The exact list also rules out helper files left beside the PDF.
        QCOMPARE(QDir(CarpetaTemp).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 QStringList{"P-12.pdf"});
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("Fusteria Exemple"));
        QVERIFY(pages[0].contains("Porta de roure"));
        QVERIFY(pages[0].contains("1/1"));

        // The next PDF of the same number replaces the file.
        PrepararPDF(path);
        ImprimirInforme_PDF(quote("Segona empresa"));
        FinalitzarPDF();
        // All pages are joined, so the check that the first text is gone covers the whole file.
        const QString again = pdfPages(path).join('\f');
        QVERIFY(again.contains("Segona empresa"));
        QVERIFY(!again.contains("Fusteria Exemple"));
    }

    void failedPreparation_data() {
        // Each row names an obstacle and the start of the box text. The first row shows number 76
        // in the box, yet the error raised is still 1008.
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Temp folder is a file") << "temp-file"
                                               << "76 - Path not found";
        QTest::newRow("file name is a folder") << "folder"
                                               << "1008 - Cannot write the PDF file";
        QTest::newRow("Temp folder read-only") << "read-only"
                                               << "1008 - Cannot write the PDF file";
        QTest::newRow("no file name") << "no-name"
                                      << "1008 - No PDF file name";
    }
    void failedPreparation() {
        QFETCH(QString, obstacle);
        QFETCH(QString, shown);
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        QString path = CarpetaTemp + "C-7.pdf";
        if (obstacle == "temp-file") {
            QVERIFY(QDir(CarpetaTemp).removeRecursively());
            // CarpetaTemp ends with a separator, which is dropped here so that a plain file takes
            // the folder's own name.
            QFile file(CarpetaTemp.chopped(1));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (obstacle == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (obstacle == "read-only") {
            if (geteuid() == 0)
                QSKIP("the superuser writes into read-only folders");
            QVERIFY(QDir().mkpath(CarpetaTemp));
            // Read and execute still let the folder be listed and entered; creating a file in it
            // needs write permission.
            QVERIFY(QFile::setPermissions(CarpetaTemp, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            path.clear();
        }

        // The raised description is the same for all four obstacles; the particular cause appears
        // in the box.
        QCOMPARE(error1008([&] { PrepararPDF(path); }), QString("Creating PDF..."));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QString("Dormelic"));
        QVERIFY2(dialogs.last().text.startsWith(shown), qPrintable(dialogs.last().text));
        QCOMPARE(dialogs.last().icon, platform::dialogs::Icon::Critical);
        QCOMPARE(dialogs.last().buttons, platform::dialogs::Ok);

        // Nothing is left prepared: printing now fails without a box.
        QCOMPARE(error1008([] { ImprimirInforme_PDF(quote("x")); }), QString("Creating PDF..."));
        QCOMPARE(dialogs.count(), 1);
        // Removing files from a folder needs write permission, so it is given back before the test
        // ends.
        if (obstacle == "read-only")
            QFile::setPermissions(CarpetaTemp,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void failedWriteAfterPreparation() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        const QString path = CarpetaTemp + "A-3.pdf";
        PrepararPDF(path);
        QVERIFY(QDir().mkpath(path)); // the place is taken meanwhile

        QCOMPARE(error1008([] { ImprimirInforme_PDF(quote("x")); }), QString("Creating PDF..."));
        QCOMPARE(dialogs.count(), 0);
        // A print that failed does not count as written, so finishing fails as well.
        QCOMPARE(error1008([] { FinalitzarPDF(); }), QString("Creating PDF..."));
    }

    void finishingWithoutPrintingFails() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        const QString path = CarpetaTemp + "F-9.pdf";
        // An older file of the same name does not count as written.
        QVERIFY(QDir().mkpath(CarpetaTemp));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        // Preparing over an existing file succeeds; the error comes from finishing with nothing
        // printed.
        PrepararPDF(path);
        QCOMPARE(error1008([] { FinalitzarPDF(); }), QString("Creating PDF..."));
        QCOMPARE(dialogs.count(), 0);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPdf)
#include "tst_pdf.moc"
