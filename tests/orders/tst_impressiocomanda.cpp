// Engines: SQLite and PostgreSQL
// The printed order from its editor: "Valorat" and "No Valorat" through the
// print dialog, the e-mail button through C-<number>.pdf in the Temp folder
// and the mail sender, the print table filled and emptied, the layout and its
// headings.
#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "orders/DR_Comanda_Valorat.h"
#include "orders/F_Comanda.h"
#include "orders/ImpressioComanda.h"
#include "orders/rules/M_Comandes.h"
#include "platform/error.h"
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

void addOrder(int number, const QString& remarks = {}) {
    AddPrintHeader(TaulesComanda, kFirm, number, "B0002", remarks);
}

void addLine(int number, int line, const PrintLine& l) {
    AddPrintLine(TaulesComanda, kFirm, number, line, l);
}

int printRows() {
    return StoredPrintRows(TaulesComanda);
}

F_Comanda* editor() {
    return qobject_cast<F_Comanda*>(FormulariObert("F_Comanda"));
}

// As the order list opens it.
void open(int number) {
    OpenEditor<F_Comanda>("P", number, Obertura::Edicio);
}

void click(const char* button) {
    editor()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

const PrintLine kSimple{"Armari de roure", 2, 100, 0, 21};

} // namespace

class TestImpressioComanda : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    QString folder() { return stations_->folder().path(); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddPrintCustomer("B0002", "comandes@costa.example");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // The print table empty once the order has printed; what the print finds
    // in it is tested in tst_dadesimpressio.
    void printTable() {
        addOrder(3);
        AddPrintTableLines(TaulesComanda, kFirm, 3);
        open(3);
        CapturedPrints prints;
        click("B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(printRows(), 0);
        click("B_PRINT_NO_VALORAT");
        QCOMPARE(prints.entries().size(), 2);
        QCOMPARE(printRows(), 0);
    }

    void printed_data() {
        QTest::addColumn<bool>("valued");
        QTest::addColumn<bool>("activeFirm");
        QTest::addColumn<QList<PrintLine>>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");

        const QList<PrintLine> threeRates{{"Armari de roure", 1, 1234.5, 0, 21},
                                          {"Llibre", 2, 10, 10, 4},
                                          {"Llum", 1, 50, 0, 10},
                                          {"Transport", 0, 0, 0, 21}};
        QTest::newRow("valued, three VAT rates")
            << true << true << threeRates
            << QStringList{"Fusteria Pons", "NIF: 0000000001", "Carrer Major 3 - Tel. 972000111",
                           "17001 Girona", "Cal Costa", "Costa i Fills SL", "Plaça Nova 8",
                           "08001 Barcelona", "Comanda: 12", "Data: 01/03/2026", "NIF: B0002",
                           "Observacions: Urgent", "Descripció Unitats Preu Dte. % Import",
                           "Armari de roure 1,00 1.234,50 1.234,50",
                           "Llibre 2,00 10,00 10,00 18,00", "Llum 1,00 50,00 50,00",
                           // zero units, price and amount print blank
                           "Transport Total net: 1.302,50", "Base IVA % IVA R.E. % R.E. Total",
                           "18,00 4,00 0,72 0,00 0,00 18,72", "50,00 10,00 5,00 0,00 0,00 55,00",
                           "1.234,50 21,00 259,25 0,00 0,00 1.493,75", "TOTAL COMANDA: 1.567,47",
                           "1/1"}
            << QStringList{"0,00 0,00 0,00"};
        QTest::newRow("not valued")
            << false << true << threeRates
            << QStringList{"Descripció Unitats Armari de roure 1,00 Llibre 2,00 Llum 1,00 "
                           "Transport",
                           "Total net: 1.302,50", "18,00 4,00 0,72 0,00 0,00 18,72",
                           "TOTAL COMANDA: 1.567,47"}
            << QStringList{"Preu", "Dte. %", "Import", "10,00 18,00", "1.234,50 1.234,50"};
        QTest::newRow("one VAT rate, no discount, a two-line description")
            << true << true
            << QList<PrintLine>{kSimple, {"Taula extensible\r\namb quatre cadires", 1, 300, 0, 21}}
            << QStringList{"Descripció Unitats Preu Import", "Armari de roure 2,00 100,00 200,00",
                           "Taula extensible 1,00 300,00 300,00 amb quatre cadires",
                           "Total net: 500,00",
                           "500,00 21,00 105,00 0,00 0,00 605,00 TOTAL COMANDA: 605,00"}
            << QStringList{"Dte. %"};
        QTest::newRow("no active firm")
            << true << false << QList<PrintLine>{kSimple}
            << QStringList{"Desconegut NIF:", "- Tel."} << QStringList{"Fusteria", "Girona"};
    }
    void printed() {
        QFETCH(bool, valued);
        QFETCH(bool, activeFirm);
        QFETCH(QList<PrintLine>, lines);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        if (activeFirm)
            addFirm();
        addOrder(12, "  Urgent ");
        for (int i = 0; i < lines.size(); ++i)
            addLine(12, i + 1, lines[i]);
        open(12);
        QString printed;
        PrintOnce(editor(), valued ? "B_PRINT_VALORAT" : "B_PRINT_NO_VALORAT", "C-12", printed);
        if (QTest::currentTestFailed())
            return;
        CheckPrinted(printed, shown, absent);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(printRows(), 0);
    }

    // A heading the not-valued print blanked comes back with the next print.
    void headingsComeBack() {
        addOrder(5);
        addLine(5, 1, {"Porta", 1, 80, 5, 21});
        open(5);
        CapturedPrints prints;
        click("B_PRINT_NO_VALORAT");
        click("B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 2);
        QVERIFY(!PrintedText(prints.entries()[0]).contains("Unitats Preu"));
        QVERIFY(PrintedText(prints.entries()[1]).contains("Descripció Unitats Preu Dte. % Import"));
        QVERIFY(PrintedText(prints.entries()[1]).contains("Porta 1,00 80,00 5,00 76,00"));
    }

    void headingsInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Spanish") << 1
                                 << QStringList{
                                        "Pedido: 6",      "Fecha:",
                                        "Observaciones:", "Descripción Unidades Precio Importe",
                                        "Total neto:",    "TOTAL PEDIDO:"};
        QTest::newRow("English") << 2
                                 << QStringList{"Order: 6",    "Date:",
                                                "Remarks:",    "Description Units Price Amount",
                                                "Net total:",  "VAT %",
                                                "ORDER TOTAL:"};
    }
    void headingsInEachLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, shown);
        addOrder(6);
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
        // The layout is kept: back in Catalan, its headings are Catalan again.
        IdiomaActual = 0;
        click("B_PRINT_VALORAT");
        QVERIFY(PrintedText(prints.entries()[1]).contains("Comanda: 6"));
        QVERIFY(PrintedText(prints.entries()[1]).contains("TOTAL COMANDA:"));
    }

    void layout() {
        Report report = NouDR_Comanda_Valorat();
        QCOMPARE(report.section(1).height, 0);
        QCOMPARE(report.section(2).height, 5355);
        QCOMPARE(report.section(3).height, 300);
        QCOMPARE(report.section(4).height, 506);
        QCOMPARE(report.section(5).height, 2539);
        QCOMPARE(report.control(2, "L_RAO_SOCIAL_EMP").left, 1140);
        QCOMPARE(report.control(2, "L_RAO_SOCIAL_EMP").height, 645);
        QCOMPARE(report.control(2, "L_CP_POBLACIO_EMP").top, 1410);
        QCOMPARE(report.control(2, "L_NOM_FISCAL").top, 3120);
        QVERIFY(report.control(2, "L_POBLACIO").canGrow);
        QCOMPARE(report.control(2, "L_TXT_OBSR").width, 6495);
        QCOMPARE(report.control(2, "L_DESCRIPCIO_CL").left, 630);
        QCOMPARE(report.control(2, "L_TOTAL_IMPORT_CL").left, 9840);
        QCOMPARE(report.control(3, "TXT_DESCRIPCIO_CL").width, 6765);
        QVERIFY(report.control(3, "TXT_DESCRIPCIO_CL").canGrow);
        QCOMPARE(report.control(3, "TXT_UNITATS_CL").top, 15);
        QCOMPARE(report.control(3, "TXT_PREU_UNITARI_CL").left, 8070);
        QCOMPARE(report.control(3, "TXT_TOTAL_IMPORT_CL").height, 240);
        QCOMPARE(report.control(4, "Texto20").caption, QString("%p/%P"));
        QCOMPARE(report.control(4, "Texto20").left, 9345);
        QCOMPARE(report.control(5, "L_NETO").left, 7050);
        QCOMPARE(report.control(5, "L_NETO_IMP").left, 9690);
        QCOMPARE(report.control(5, "L_BASE_1").left, 4230);
        QCOMPARE(report.control(5, "L_IVA_PORC").left, 5325);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").left, 9705);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").top, 1650);
        QCOMPARE(report.control(5, "L_IMPORT_TOTAL").left, 5925);
        QCOMPARE(report.control(5, "L_IMPORT_TOTAL_IMP").top, 1995);
        QVERIFY(!report.find(5, "L_BASE_5"));
        QVERIFY(!report.find(2, "IMG_LOGO"));
    }

    // Order 57: C-57.pdf in Temp, the mail sender started with its path, ";"
    // and the customer's address.
    void email() {
        addFirm();
        addOrder(57);
        addLine(57, 1, kSimple);
        const QString mailed = FakeMailSender(folder());
        CrearCarpetes(CarpetaTemp);
        const QString pdf = CarpetaTemp + "C-57.pdf";
        WriteFile(pdf, "an older print");
        open(57);
        ScriptedDialogs boxes;
        click("B_EMAIL");
        QCOMPARE(boxes.count(), 0);
        CheckMailed(pdf, mailed, "comandes@costa.example");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(printRows(), 0);
    }

    // An old C-57.pdf is never sent: an order without lines, or a PDF that
    // fails, deletes it and starts nothing.
    void noMailWithoutAFreshPdf_data() {
        QTest::addColumn<bool>("lines");
        QTest::newRow("no lines") << false;
        QTest::newRow("the PDF fails") << true;
    }
    void noMailWithoutAFreshPdf() {
        QFETCH(bool, lines);
        addOrder(57);
        if (lines)
            addLine(57, 1, kSimple);
        const QString mailed = FakeMailSender(folder());
        CrearCarpetes(CarpetaTemp);
        const QString pdf = CarpetaTemp + "C-57.pdf";
        WriteFile(pdf, "another firm's order 57");
        open(57);
        FailingPdf failing;
        ScriptedDialogs boxes;
        click("B_EMAIL");
        if (lines) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, QString("1008 - Creating PDF..."));
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        } else {
            QCOMPARE(boxes.count(), 0);
        }
        QVERIFY(!QFile::exists(pdf));
        CheckNothingMailed(mailed);
        // A print that failed leaves its rows to the next fill.
        QCOMPARE(printRows(), lines ? 1 : 0);
    }
};

QTEST_MAIN(TestImpressioComanda)
#include "tst_impressiocomanda.moc"
