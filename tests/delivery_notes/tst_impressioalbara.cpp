// Engines: SQLite and PostgreSQL
// The printed delivery note from its editor: "Valorat" and "No Valorat"
// through the print dialog, the e-mail button through A-<number>.pdf in the
// Temp folder and the mail sender, the print table filled and emptied, the
// layout and its headings.
#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "delivery_notes/DR_Albara_Valorat.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/ImpressioAlbara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/report/report.h"
#include "shell/F_Principal.h"
#include "support/CapturedPrints.h"
#include "support/DocumentWindows.h"
#include "support/FakeMailSender.h"
#include "support/PdfText.h"
#include "support/PrintedDocuments.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace dialogs = platform::dialogs;
using platform::report::Report;

namespace {

const QString kFirm = QStringLiteral("0000000001");

void addFirm() {
    AddPrintFirm(kFirm);
}

void addNote(int number, const QString& customer, const QString& remarks = {}) {
    AddPrintHeader(TaulesAlbara, kFirm, number, customer, remarks);
}

void addLine(int number, int line, const PrintLine& l) {
    AddPrintLine(TaulesAlbara, kFirm, number, line, l);
}

int printRows() {
    return StoredPrintRows(TaulesAlbara);
}

F_Albara* editor() {
    return qobject_cast<F_Albara*>(FormulariObert("F_Albara"));
}

// As the note list opens it.
void open(int number) {
    OpenEditor<F_Albara>("AC", number, Obertura::Edicio);
}

void click(const char* button) {
    editor()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

const PrintLine kSimple{"Armari de roure", 2, 100, 0, 21};

} // namespace

class TestImpressioAlbara : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    QString folder() { return stations_->folder().path(); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        addFirm();
        AddPrintCustomer("B0002", "comandes@costa.example");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // The print table empty once the note has printed; what the print finds
    // in it is tested in tst_dadesimpressio.
    void printTable() {
        addNote(3, "B0002");
        AddPrintTableLines(TaulesAlbara, kFirm, 3);
        open(3);
        CapturedPrints prints;
        click("B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(printRows(), 0);
    }

    void printed_data() {
        QTest::addColumn<bool>("valued");
        QTest::addColumn<QList<PrintLine>>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");

        const QList<PrintLine> twoRates{{"Armari de roure", 1, 1234.5, 0, 21},
                                        {"Llibre", 2, 10, 10, 4},
                                        {"Transport", 0, 0, 0, 21}};
        QTest::newRow("valued") << true << twoRates
                                << QStringList{"Fusteria Pons", "NIF: 0000000001",
                                               "Carrer Major 3 - Tel. 972000111", "17001 Girona",
                                               "Cal Costa", "Costa i Fills SL", "Plaça Nova 8",
                                               "08001 Barcelona", "Albarà: 12", "Data: 01/03/2026",
                                               "NIF: B0002", "Observacions: Urgent",
                                               "Descripció Unitats Preu Dte. % Import",
                                               "Armari de roure 1,00 1.234,50 1.234,50",
                                               "Llibre 2,00 10,00 10,00 18,00",
                                               // zero units, price and amount print blank
                                               "Transport Total net: 1.252,50",
                                               "Base IVA % IVA R.E. % R.E. Total",
                                               "18,00 4,00 0,72 0,00 0,00 18,72",
                                               "1.234,50 21,00 259,25 0,00 0,00 1.493,75",
                                               "TOTAL ALBARÀ: 1.512,47", "1/1"}
                                << QStringList{"0,00 0,00 0,00"};
        QTest::newRow("not valued")
            << false << twoRates
            << QStringList{"Descripció Unitats Armari de roure 1,00 Llibre 2,00 Transport",
                           "Total net: 1.252,50", "18,00 4,00 0,72 0,00 0,00 18,72",
                           "TOTAL ALBARÀ: 1.512,47"}
            << QStringList{"Preu", "Dte. %", "Import", "10,00 18,00"};
        QTest::newRow("no discount, a two-line description")
            << true
            << QList<PrintLine>{kSimple, {"Taula extensible\r\namb quatre cadires", 1, 300, 0, 21}}
            << QStringList{"Descripció Unitats Preu Import", "Armari de roure 2,00 100,00 200,00",
                           "Taula extensible 1,00 300,00 300,00 amb quatre cadires",
                           "500,00 21,00 105,00 0,00 0,00 605,00 TOTAL ALBARÀ: 605,00"}
            << QStringList{"Dte. %"};
    }
    void printed() {
        QFETCH(bool, valued);
        QFETCH(QList<PrintLine>, lines);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        addNote(12, "B0002", "  Urgent ");
        for (int i = 0; i < lines.size(); ++i)
            addLine(12, i + 1, lines[i]);
        open(12);
        QString printed;
        PrintOnce(editor(), valued ? "B_PRINT_VALORAT" : "B_PRINT_NO_VALORAT", "A-12", printed);
        if (QTest::currentTestFailed())
            return;
        CheckPrinted(printed, shown, absent);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(printRows(), 0);
    }

    // A cancelled print dialog prints nothing and shows nothing.
    void printDialogCancelled() {
        addNote(4, "B0002");
        addLine(4, 1, kSimple);
        open(4);
        CapturedPrints prints;
        prints.setPrintAccepted(false);
        ScriptedDialogs boxes;
        click("B_PRINT_VALORAT");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(printRows(), 0);
    }

    void headingsInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Spanish") << 1
                                 << QStringList{
                                        "Albarán: 6",     "Fecha:",
                                        "Observaciones:", "Descripción Unidades Precio Importe",
                                        "Total neto:",    "TOTAL ALBARÁN:"};
        QTest::newRow("English") << 2 << QStringList{"Delivery note: 6",
                                                     "Date:",
                                                     "Remarks:",
                                                     "Description Units Price Amount",
                                                     "Net total:",
                                                     "VAT %",
                                                     "DELIVERY NOTE TOTAL:"};
    }
    void headingsInEachLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, shown);
        addNote(6, "B0002");
        addLine(6, 1, kSimple);
        IdiomaActual = language;
        open(6);
        CapturedPrints prints;
        click("B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 1);
        const QString printed = PrintedText(prints.entries()[0]);
        CheckPrinted(printed, shown);
        if (QTest::currentTestFailed())
            return;
        IdiomaActual = 0;
        click("B_PRINT_VALORAT");
        QVERIFY(PrintedText(prints.entries()[1]).contains("Albarà: 6"));
        QVERIFY(PrintedText(prints.entries()[1]).contains("TOTAL ALBARÀ:"));
    }

    // Five VAT rates: the box, nothing printed, no PDF, no mail sender.
    void fiveVatRatesRefused() {
        addNote(10, "B0002");
        const double rates[] = {21, 10, 4, 5, 2};
        for (int i = 0; i < 5; ++i)
            addLine(10, i + 1, {"Article", 1, 10, 0, rates[i]});
        const QString mailed = FakeMailSender(folder());
        open(10);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click("B_PRINT_VALORAT");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("El document té més de quatre tipus d'IVA: no es pot imprimir."));
        QCOMPARE(prints.entries().size(), 0);
        QCOMPARE(printRows(), 0);

        boxes.clear();
        click("B_EMAIL");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(prints.entries().size(), 0);
        QVERIFY(!QFile::exists(CarpetaTemp + "A-10.pdf"));
        CheckNothingMailed(mailed);
    }

    void layout() {
        Report report = NouDR_Albara_Valorat();
        QCOMPARE(report.section(2).height, 3240);
        QCOMPARE(report.section(3).height, 285);
        QCOMPARE(report.section(4).height, 506);
        QCOMPARE(report.control(2, "L_RAO_SOCIAL_EMP").top, 30);
        QCOMPARE(report.control(2, "L_CP_POBLACIO_EMP").top, 1290);
        QCOMPARE(report.control(3, "TXT_TOTAL_IMPORT_AL").left, 9840);
        QCOMPARE(report.control(3, "TXT_TOTAL_IMPORT_AL").height, 240);
        QCOMPARE(report.control(4, "Texto20").caption, QString("%p/%P"));
        QCOMPARE(report.control(5, "L_NETO").left, 7065);
        QCOMPARE(report.control(5, "L_BASE_1").left, 4245);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").left, 9720);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").top, 1650);
        QCOMPARE(report.control(5, "L_IMPORT_TOTAL_IMP").left, 9000);
        QVERIFY(!report.find(5, "L_BASE_5"));
        QVERIFY(!report.find(2, "IMG_LOGO"));
    }

    // Note 17: A-17.pdf in Temp, the mail sender started with its path, ";"
    // and the customer's address.
    void email() {
        addNote(17, "B0002");
        addLine(17, 1, kSimple);
        const QString mailed = FakeMailSender(folder());
        open(17);
        ScriptedDialogs boxes;
        click("B_EMAIL");
        QCOMPARE(boxes.count(), 0);
        CheckMailed(CarpetaTemp + "A-17.pdf", mailed, "comandes@costa.example");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(printRows(), 0);
    }

    // An old A-17.pdf is never sent: a note without lines writes no file,
    // deletes the old one and starts nothing.
    void emailWithoutLines() {
        addNote(17, "B0002");
        const QString mailed = FakeMailSender(folder());
        CrearCarpetes(CarpetaTemp);
        const QString pdf = CarpetaTemp + "A-17.pdf";
        WriteFile(pdf, "another firm's note");
        open(17);
        ScriptedDialogs boxes;
        click("B_EMAIL");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!QFile::exists(pdf));
        QTest::qWait(300);
        QVERIFY(!QFile::exists(mailed));
    }

    // A PDF that cannot be written (a folder in its place) is shown and
    // nothing is mailed.
    void emailWhenThePdfFails() {
        addNote(18, "B0002");
        addLine(18, 1, kSimple);
        const QString mailed = FakeMailSender(folder());
        QVERIFY(QDir().mkpath(CarpetaTemp + "A-18.pdf/x"));
        open(18);
        ScriptedDialogs boxes;
        click("B_EMAIL");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        CheckNothingMailed(mailed);
    }
};

QTEST_MAIN(TestImpressioAlbara)
#include "tst_impressioalbara.moc"
