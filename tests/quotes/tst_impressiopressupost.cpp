// Engines: SQLite and PostgreSQL
// The printed quote from its editor: "Valorat" and "No Valorat" through the
// print dialog, the e-mail button through a PDF in the Temp folder and the mail
// sender, the print table filled and emptied, the layout and its headings.
#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/report/report.h"
#include "quotes/DR_Pressupost_Valorat.h"
#include "quotes/F_Pressupost.h"
#include "quotes/ImpressioPressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "support/CapturedPrints.h"
#include "support/DocumentWindows.h"
#include "support/FakeMailSender.h"
#include "support/PdfText.h"
#include "support/PrintedDocuments.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace dialogs = platform::dialogs;
using platform::report::Report;

namespace {

const QString kFirm = QStringLiteral("0000000001");

// With its logo, its comment and the two lines the quote prints at its foot.
void addFirm(const QString& logo = {}) {
    AddPrintFirm(kFirm);
    Connexio.execute("UPDATE EMPRESES SET IMATGE_EMP = ?, COMENTARI_EMP = 'Fusta de qualitat', "
                     "PRESS_PEU1_EMP = 'Validesa del pressupost: 30 dies', "
                     "PRESS_PEU2_EMP = 'Preus sense transport' WHERE NIF_EMP = ?",
                     {logo, kFirm});
}

void addQuote(int number, const QString& customer, const QString& remarks = {}) {
    AddPrintHeader(TaulesPressupost, kFirm, number, customer, remarks);
}

void addLine(int number, int line, const PrintLine& l) {
    AddPrintLine(TaulesPressupost, kFirm, number, line, l);
}

int printRows() {
    return StoredPrintRows(TaulesPressupost);
}

F_Pressupost* editor() {
    return qobject_cast<F_Pressupost*>(FormulariObert("F_Pressupost"));
}

// As the quote list opens it.
void open(int number) {
    OpenEditor<F_Pressupost>("PR", number, Obertura::Edicio);
}

void click(const char* button) {
    editor()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

const PrintLine kSimple{"Armari de roure", 2, 100, 0, 21};

} // namespace

class TestImpressioPressupost : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    QString folder() { return stations_->folder().path(); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddPrintCustomer("B0002");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // The print table empty once the quote has printed; what the print finds
    // in it is tested in tst_dadesimpressio.
    void printTable() {
        addFirm();
        addQuote(3, "B0002");
        AddPrintTableLines(TaulesPressupost, kFirm, 3);
        open(3);
        CapturedPrints prints;
        click("B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(printRows(), 0);
    }

    void printed_data() {
        QTest::addColumn<bool>("valued");
        QTest::addColumn<bool>("activeFirm");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QList<PrintLine>>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");

        const QList<PrintLine> discounted{{"Armari de roure", 2, 1250, 10, 21}};
        QTest::newRow("valued") << true << true << "B0002" << discounted
                                << QStringList{"Fusteria Pons",
                                               "NIF: 0000000001",
                                               "Carrer Major 3 - Tel. 972000111",
                                               "17001 Girona",
                                               "Fusta de qualitat",
                                               "Cal Costa",
                                               "Costa i Fills SL",
                                               "Plaça Nova 8",
                                               "08001 Barcelona",
                                               "Pressupost: 12",
                                               "Data: 01/03/2026",
                                               "NIF: B0002",
                                               "Observacions: Urgent",
                                               "Descripció Unitats Preu Dte. % Import",
                                               "Armari de roure 2,00 1.250,00 10,00 2.250,00",
                                               "Total net: 2.250,00",
                                               "2.250,00 21,00 472,50 0,00 0,00 2.722,50",
                                               "TOTAL PRESSUPOST: 2.722,50",
                                               "Validesa del pressupost: 30 dies",
                                               "Preus sense transport",
                                               "Firma Client",
                                               "Firma Instal·lador",
                                               "1/1"}
                                << QStringList{};
        QTest::newRow("not valued")
            << false << true << "B0002" << discounted
            << QStringList{"Descripció Unitats Armari de roure 2,00 Total net: 2.250,00",
                           "TOTAL PRESSUPOST: 2.722,50"}
            << QStringList{"Unitats Preu", "Dte. %", "Import", "1.250,00", "10,00 2.250,00"};
        QTest::newRow("no discount")
            << true << true << "B0002" << QList<PrintLine>{kSimple}
            << QStringList{"Descripció Unitats Preu Import", "Armari de roure 2,00 100,00 200,00"}
            << QStringList{"Dte. %"};
        QTest::newRow("two VAT rates")
            << true << true << "B0002" << QList<PrintLine>{kSimple, {"Llibre", 1, 20, 0, 4}}
            << QStringList{"200,00 21,00 42,00 0,00 0,00 242,00", "20,00 4,00 0,80 0,00 0,00 20,80",
                           "TOTAL PRESSUPOST: 262,80"}
            << QStringList{};
        QTest::newRow("no active firm")
            << true << false << "B0002" << QList<PrintLine>{kSimple}
            << QStringList{"Desconegut NIF:", "- Tel."} << QStringList{"Fusteria", "Girona"};
        QTest::newRow("no customer")
            << true << true << "" << QList<PrintLine>{kSimple} << QStringList{"NIF: Observacions"}
            << QStringList{"Costa", "Barcelona", "B0002"};
        QTest::newRow("two-line description")
            << true << true << "B0002"
            << QList<PrintLine>{{"Taula extensible\r\namb quatre cadires", 1, 300, 0, 21}}
            << QStringList{"Taula extensible 1,00 300,00 300,00 amb quatre cadires"}
            << QStringList{};
    }
    void printed() {
        QFETCH(bool, valued);
        QFETCH(bool, activeFirm);
        QFETCH(QString, customer);
        QFETCH(QList<PrintLine>, lines);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        if (activeFirm)
            addFirm();
        addQuote(12, customer, "Urgent");
        for (int i = 0; i < lines.size(); ++i)
            addLine(12, i + 1, lines[i]);
        open(12);
        QString printed;
        PrintOnce(editor(), valued ? "B_PRINT_VALORAT" : "B_PRINT_NO_VALORAT", "P-12", printed);
        if (QTest::currentTestFailed())
            return;
        CheckPrinted(printed, shown, absent);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(printRows(), 0);
    }

    // A heading the not-valued print blanked comes back with the next print.
    void headingsComeBack() {
        addFirm();
        addQuote(5, "B0002");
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
                                        "Presupuesto: 6", "Fecha:",
                                        "Observaciones:", "Descripción Unidades Precio Importe",
                                        "Total neto:",    "TOTAL PRESUPUESTO:",
                                        "Firma Cliente",  "Firma Instalador"};
        QTest::newRow("English") << 2
                                 << QStringList{"Quote: 6",     "Date:",
                                                "Remarks:",     "Description Units Price Amount",
                                                "Net total:",   "VAT %",
                                                "QUOTE TOTAL:", "Customer's signature"};
    }
    void headingsInEachLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, shown);
        addFirm();
        addQuote(6, "B0002");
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

        // The layout is kept: back in Catalan, every heading is Catalan again.
        IdiomaActual = 0;
        click("B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 2);
        const QString catalan = PrintedText(prints.entries()[1]);
        for (const char* expected :
             {"Pressupost: 6", "Descripció Unitats Preu Import",
              "Total net:", "TOTAL PRESSUPOST:", "Firma Client", "Firma Instal·lador"})
            QVERIFY2(catalan.contains(expected), qPrintable(catalan));
    }

    // Page header and footer on every page, the totals once after the last line.
    void severalPages() {
        addFirm();
        addQuote(7, "B0002");
        for (int i = 1; i <= 45; ++i)
            addLine(7, i, {QString("Peça %1").arg(i), 1, 10, 0, 21});
        open(7);
        CapturedPrints prints;
        click("B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 1);
        const QStringList pages = pdfPages(prints.entries()[0].pdf);
        QVERIFY(pages.size() >= 2);
        const QString count = QString::number(pages.size());
        for (int p = 0; p < pages.size(); ++p) {
            const QString page = pages[p].simplified();
            QVERIFY(page.contains("Fusteria Pons"));
            QVERIFY(page.contains("Descripció Unitats Preu Import"));
            QVERIFY(page.contains("Firma Client"));
            QVERIFY(page.contains(QString("%1/%2").arg(p + 1).arg(count)));
            QCOMPARE(page.contains("TOTAL PRESSUPOST: 544,50"), p == pages.size() - 1);
        }
        QVERIFY(pages.join(' ').simplified().contains("Peça 45 1,00 10,00 10,00"));
    }

    void logo() {
        const QString path = folder() + "/logo.png";
        QImage picture(200, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(path));
        addFirm(path);
        addQuote(8, "B0002");
        addLine(8, 1, kSimple);
        open(8);
        CapturedPrints prints;
        click("B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 1);
        const auto items = prints.entries()[0].document.pages[0].find("IMG_LOGO.2");
        QCOMPARE(items.size(), 1);
        QVERIFY(!items[0]->picture.isNull());
    }

    // A logo file that is no picture fails the print: shown, nothing printed,
    // and the next print has no picture left from before.
    void logoThatIsNoPicture() {
        const QString path = folder() + "/logo.png";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        addFirm(path);
        addQuote(9, "B0002");
        addLine(9, 1, kSimple);
        open(9);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click("B_PRINT_VALORAT");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith("481 - "), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(prints.entries().size(), 0);
        QCOMPARE(editor()->cursor().shape(), Qt::ArrowCursor);
    }

    void fiveVatRatesRefused_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Catalan") << 0
                                 << "El document té més de quatre tipus d'IVA: no es pot imprimir.";
        QTest::newRow("Spanish")
            << 1 << "El documento tiene más de cuatro tipos de IVA: no se puede imprimir.";
        QTest::newRow("English")
            << 2 << "The document has more than four VAT rates: it cannot be printed.";
    }
    void fiveVatRatesRefused() {
        QFETCH(int, language);
        QFETCH(QString, expected);
        addFirm();
        addQuote(10, "B0002", {});
        const double rates[] = {21, 10, 4, 5, 2};
        for (int i = 0; i < 5; ++i)
            addLine(10, i + 1, {"Article", 1, 10, 0, rates[i]});
        IdiomaActual = language;
        const QString mailed = FakeMailSender(folder());
        open(10);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click("B_PRINT_VALORAT");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, expected);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Buttons(dialogs::Ok));
        QCOMPARE(prints.entries().size(), 0);
        QCOMPARE(printRows(), 0);

        // The e-mail writes nothing and starts nothing.
        boxes.clear();
        click("B_EMAIL");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, expected);
        QCOMPARE(prints.entries().size(), 0);
        QVERIFY(!QFile::exists(CarpetaTemp + "P-10.pdf"));
        CheckNothingMailed(mailed);
    }

    void layoutPlacesTheFirmBlock_data() {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("top");
        QTest::newRow("1635") << QVariant("1635") << 1635;
        QTest::newRow("missing") << QVariant() << 0;
        QTest::newRow("0") << QVariant("0") << 0;
    }
    void layoutPlacesTheFirmBlock() {
        QFETCH(QVariant, setting);
        QFETCH(int, top);
        Parametres.remove("P_Posicio_Top");
        if (setting.isValid())
            Parametres.insert("P_Posicio_Top", setting.toString());
        Report report = NouDR_Pressupost_Valorat();
        const char* const block[] = {"L_COMENTARI_EMP", "L_RAO_SOCIAL_EMP", "L_NIF_EMP",
                                     "L_ADREÇA_EMP", "L_CP_POBLACIO_EMP"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(report.control(2, QString::fromUtf8(block[i])).top, top + 260 * i);
        // Everything else stays as designed.
        QCOMPARE(report.control(2, "L_NOM_COMERCIAL").top, 2850);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").left, 9690);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").top, 1650);
        QVERIFY(!report.find(5, "L_BASE_5"));
    }

    void layoutRefusesASettingThatIsNoNumber() {
        Parametres.insert("P_Posicio_Top", "alt");
        try {
            NouDR_Pressupost_Valorat();
            QFAIL("no error");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 13);
        }
        Parametres.insert("P_Posicio_Top", "0");
    }

    // The e-mail: the PDF written, the mail sender started with one argument,
    // the status window showing the second stage meanwhile and gone at the end.
    void email_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("status");
        QTest::newRow("no address, Catalan")
            << 0 << ""
            << "Generant el missatge d'email amb l'arxiu adjunt...";
        QTest::newRow("an address, Spanish")
            << 1 << "comandes@costa.example"
            << "Generando el mensaje de email con el archivo adjunto...";
        QTest::newRow("an address with blanks, English")
            << 2 << " comandes@costa.example "
            << "Creating the email message with the attachment...";
    }
    void email() {
        QFETCH(int, language);
        QFETCH(QString, address);
        QFETCH(QString, status);
        addFirm();
        Connexio.execute("UPDATE CLIENTS SET EMAIL_CLI = ? WHERE NIF_CLI = 'B0002'",
                         {address.isEmpty() ? QVariant() : QVariant(address)});
        addQuote(12, "B0002");
        addLine(12, 1, kSimple);
        IdiomaActual = language;
        const QString mailed = FakeMailSender(folder());
        open(12);
        ScriptedDialogs boxes;
        QString shownStatus;
        QTimer::singleShot(800, [&] {
            if (auto* label = FormulariObert("F_Status")
                                  ? FormulariObert("F_Status")->findChild<QLabel*>("L_STATUS")
                                  : nullptr)
                shownStatus = label->text();
        });
        QElapsedTimer clock;
        clock.start();
        click("B_EMAIL");
        QVERIFY(clock.elapsed() >= 1000);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(shownStatus, status);
        CheckMailed(CarpetaTemp + "P-12.pdf", mailed, address.trimmed());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ReadText(mailed).endsWith("/Temp/P-12.pdf;" + address.trimmed()));
        QCOMPARE(printRows(), 0);
    }

    // An older P-13.pdf (another firm's quote 13) is never mailed in place of
    // this one: a quote without lines writes no file and starts nothing.
    void emailWithoutLines() {
        addFirm();
        addQuote(13, "B0002");
        const QString mailed = FakeMailSender(folder());
        CrearCarpetes(CarpetaTemp);
        const QString pdf = CarpetaTemp + "P-13.pdf";
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("another firm's quote");
        old.close();
        open(13);
        ScriptedDialogs boxes;
        click("B_EMAIL");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!QFile::exists(pdf));
        CheckNothingMailed(mailed);
    }

    void emailWithoutMailSender() {
        addFirm();
        addQuote(14, "B0002");
        addLine(14, 1, kSimple);
        open(14);
        ScriptedDialogs boxes;
        click("B_EMAIL");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith("53 - "), qPrintable(boxes.last().text));
        QVERIFY(boxes.last().text.contains("correu"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(QFile::exists(CarpetaTemp + "P-14.pdf"));
        QVERIFY(!FormulariCarregat("F_Status"));
        QCOMPARE(editor()->cursor().shape(), Qt::ArrowCursor);
    }

    // Only one plain address reaches the mail sender.
    void emailToAnAddressThatIsNotPlain() {
        addFirm();
        Connexio.execute("UPDATE CLIENTS SET EMAIL_CLI = 'a@costa.example; b@costa.example' "
                         "WHERE NIF_CLI = 'B0002'");
        addQuote(15, "B0002");
        addLine(15, 1, kSimple);
        const QString mailed = FakeMailSender(folder());
        open(15);
        ScriptedDialogs boxes;
        click("B_EMAIL");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("5 - L'adreça d'email del client no és vàlida: a@costa.example; "
                         "b@costa.example"));
        CheckNothingMailed(mailed);
    }
};

QTEST_MAIN(TestImpressioPressupost)
#include "tst_impressiopressupost.moc"
