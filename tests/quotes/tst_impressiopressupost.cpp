// Engines: SQLite and PostgreSQL
// The printed quote: its pages, its firm's logo, its layout and the firm block
// placed by the workstation's setting, and the e-mail without a mail sender or
// to an address that is not plain. What it prints and mails as the order and
// the delivery note do is tested over the three kinds
// (sales_lines/tst_impressiodocuments).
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

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;
using platform::report::Report;

namespace {

const QString kFirm = QStringLiteral("0000000001");

// With its logo, its comment and the two lines the quote prints at its foot.
void addFirm(const QString& logo = {}) {
    // The firm's row has to exist first, since the UPDATE below changes a row and cannot add one.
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

// Looks the window up at each call, so no pointer is kept across tests. It gives null when the
// editor is not open, and callers use the result unchecked: call open() first.
F_Pressupost* editor() {
    return qobject_cast<F_Pressupost*>(FormulariObert("F_Pressupost"));
}

// As the quote list opens it.
void open(int number) {
    OpenEditor<F_Pressupost>("PR", number, Obertura::Edicio);
}

// The name must match the button's object name exactly, as findChild gives null for an unknown
// one.
void click(const char* button) {
    editor()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

const PrintLine kSimple{"Armari de roure", 2, 100, 0, 21};

} // namespace

// Each test stores a firm, a quote and its lines, opens the editor and presses its print or e-mail
// button. The result is read from captured prints, scripted boxes or files in the station's
// folder. The two layout tests skip the editor and build the report directly.
class TestImpressioPressupost : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    QString folder() { return stations_->folder().path(); }

private slots:
    // The expected amounts are written with a decimal comma, as in 544,50, so the locale is fixed
    // once before the tests run.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // Every quote here is made out to B0002, so that customer is added afresh for each test along
    // with the workstations.
    void init() {
        stations_ = StartEditorDesk();
        AddPrintCustomer("B0002");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // Page header and footer on every page, the totals once after the last line.
    void severalPages() {
        addFirm();
        addQuote(7, "B0002");
        // 45 lines of 1 unit at 10 make 450, and 21 % on top adds 94,50: the 544,50 looked for
        // below. The quantity must also be enough to fill more than one page.
        for (int i = 1; i <= 45; ++i)
            addLine(7, i, {QString("Peça %1").arg(i), 1, 10, 0, 21});
        open(7);
        // Must exist before the click, so that the print lands here as a PDF that can be read.
        CapturedPrints prints;
        click("B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 1);
        const QStringList pages = pdfPages(prints.entries()[0].pdf);
        QVERIFY(pages.size() >= 2);
        const QString count = QString::number(pages.size());
        for (int p = 0; p < pages.size(); ++p) {
            // Text taken from a PDF has irregular spaces and line breaks; simplified() reduces
            // each run to one space so that whole phrases can be matched.
            const QString page = pages[p].simplified();
            QVERIFY(page.contains("Fusteria Pons"));
            QVERIFY(page.contains("Descripció Unitats Preu Import"));
            QVERIFY(page.contains("Firma Client"));
            QVERIFY(page.contains(QString("%1/%2").arg(p + 1).arg(count)));
            // Compares two booleans, so it fails both when the total is missing from the last page
            // and when it appears on an earlier one.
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
        // Reads the laid-out document instead of the PDF, since a picture leaves no text to search
        // for.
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
        // Closing flushes the buffered bytes, so the print finds the text on disk and not an empty
        // file.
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
        // A failed print must also give the normal pointer back, not leave the editor showing a
        // busy one.
        QCOMPARE(editor()->cursor().shape(), Qt::ArrowCursor);
    }

    void layoutPlacesTheFirmBlock_data() {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("top");
        QTest::newRow("1635") << QVariant("1635") << 1635;
        // An invalid QVariant stands for a setting that is absent, which must place the block as
        // "0" does.
        QTest::newRow("missing") << QVariant() << 0;
        QTest::newRow("0") << QVariant("0") << 0;
    }
    void layoutPlacesTheFirmBlock() {
        QFETCH(QVariant, setting);
        QFETCH(int, top);
        // Parametres outlives a data row, so the value of the row before is removed; otherwise
        // "missing" would still find 1635.
        Parametres.remove("P_Posicio_Top");
        if (setting.isValid())
            Parametres.insert("P_Posicio_Top", setting.toString());
        // Built after the setting is in place, because the positions are checked on the report
        // this call returns.
        Report report = NouDR_Pressupost_Valorat();
        const char* const block[] = {"L_COMENTARI_EMP", "L_RAO_SOCIAL_EMP", "L_NIF_EMP",
                                     "L_ADREÇA_EMP", "L_CP_POBLACIO_EMP"};
        // The five controls are stacked 260 apart in the order of the array. With 1635 their tops
        // are 1635, 1895, 2155, 2415 and 2675; with 0 they run from 0 to 1040. fromUtf8 is needed
        // for the Ç in one name.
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
            // The call has to throw: reaching QFAIL means the text was accepted as a position.
            NouDR_Pressupost_Valorat();
            QFAIL("no error");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 13);
        }
        // Puts a number back, so that a layout built later does not meet "alt".
        Parametres.insert("P_Posicio_Top", "0");
    }

    // No FakeMailSender is set up here, so the e-mail fails at the sending step.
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
        // The PDF to attach is written before the sender is needed, so it exists although the mail
        // failed.
        QVERIFY(QFile::exists(CarpetaTemp + "P-14.pdf"));
        // The failure must leave no status window loaded and no busy pointer on the editor.
        QVERIFY(!FormulariCarregat("F_Status"));
        QCOMPARE(editor()->cursor().shape(), Qt::ArrowCursor);
    }

    // Only one plain address reaches the mail sender.
    void emailToAnAddressThatIsNotPlain() {
        addFirm();
        // Replaces the address of the customer that init() added. Two addresses joined by a
        // semicolon are refused as a whole; the first is not picked out.
        Connexio.execute("UPDATE CLIENTS SET EMAIL_CLI = 'a@costa.example; b@costa.example' "
                         "WHERE NIF_CLI = 'B0002'");
        addQuote(15, "B0002");
        addLine(15, 1, kSimple);
        // Installed before the click, so a mail sender is available and the refusal can only come
        // from the address. The returned value is what CheckNothingMailed inspects at the end.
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
