// Engines: SQLite and PostgreSQL
// The printed invoice, as its editor and the invoicing run print it: the print
// table filled and emptied, the firm's logo, comment and footer text, the firm
// block placed by the workstation's setting, the customer code only for
// "True", the payment term with the bank account and the due dates, the
// heading line of each delivery note with blank amounts, written to PDF and
// read back; the editor's "Valorat", "No Valorat" and e-mail buttons.
#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/FuncionsFinestres.h"
#include "invoices/DR_Factura_Valorat.h"
#include "invoices/F_Factura.h"
#include "invoices/ImpressioFactura.h"
#include "invoices/rules/M_Factures.h"
#include "platform/db.h"
#include "platform/notation.h"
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

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

using platform::report::Report;

namespace {

// Firm rows, invoice rows and print calls all carry this key; a row stored under another one would
// be missing from the printed invoice.
const QString kFirm = QStringLiteral("0000000001");

// The name, address, telephone, town and both free texts are the ones printed_data looks for, so a
// change here has to be made there too. Without a logo argument IMATGE_EMP gets an empty path.
void addFirm(const QString& logo = {}) {
    Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ADREÇA_EMP, TELEFON_EMP, "
                     "CP_EMP, LOCALITAT_EMP, IMATGE_EMP, COMENTARI_EMP, FACT_PEU1_EMP, "
                     "ACTIU_EMP) VALUES (?, 'Fusteria Pons', 'Carrer Major 3', '972000111', "
                     "'17001', 'Girona', ?, 'Fusta de qualitat', 'Inscrita al registre de Girona', "
                     "-1)",
                     {kFirm, logo});
}

// A customer paying in three instalments of 30 days to that account.
void addCustomer(const QVariant& account) {
    // For the invoice date 1 March the tests expect 1 April, 1 May and 1 June: the 30 days step by
    // calendar month, since 30 counted days would give 31 March. The three instalments split
    // 262,80 into 87,6 each.
    Connexio.execute("INSERT INTO VENCIMENTS (CODI_VEN, DESCRIPCIO_VEN, DIES_VEN, TERMINIS_VEN) "
                     "VALUES ('30', '30-60-90 dies', 30, 3)");
    // The account is a QVariant so that an invalid one stores NULL. IVA_CLI -1 is the stored form
    // of true, and RE_CLI 0 keeps the surcharge columns at 0,00.
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, CODI_CLIENT_CLI, RAO_SOCIAL_CLI, "
                     "NOM_COMERCIAL_CLI, ADREÇA_CLI, CP_CLI, LOCALITAT_CLI, IVA_CLI, RE_CLI, "
                     "VENCIMENT_CLI, DIA_PAG_CLI, COMPTE_CLI) VALUES ('B0002', 'C-0042', "
                     "'Costa i Fills SL', 'Cal Costa', 'Plaça Nova 8', '08001', 'Barcelona', -1, "
                     "0, '30', 0, ?)",
                     {account});
}

// The header goes in without an amount; the totals the tests expect rest on the line and footer
// rows that addLine writes. The ISO date stored here is the one expected in print as 01/03/2026.
void addInvoice(int number) {
    Connexio.execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, EMP_DESC_FC, DATA_FC, "
                     "CLIENT_FC, CLIENT_DESC_FC, IVA_FC, RE_FC, OBSR_FC) VALUES (?, ?, "
                     "'Fusteria Pons', '2026-03-01', 'B0002', 'Costa i Fills SL', -1, 0, 'Obra')",
                     {number, kFirm});
}

// A line and its footer row; a line without article is a note's heading.
void addLine(int number, int line, const QString& article, const QString& description, double units,
             double price, double vat) {
    // Two cupboards at 100 give a net of 200, a tax of 42 at 21 % and a footer amount of 242; one
    // book at 20 gives 20, 0,80 at 4 % and 20,80.
    const double net = Arrodonir(units * price, 2);
    const double tax = Arrodonir(net * vat / 100, 2);
    Connexio.execute("INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, ARTICLE_FL, "
                     "DESCRIPCIO_FL, PREU_UNITARI_FL, UNITATS_FL, PORC_IVA_FL, IMPORT_NET_FL, "
                     "DTE_FL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                     {number, kFirm, line, article, description, price, units, vat, net});
    // A heading has no VAT, so a footer row for it would add a rate "00" with zero amounts to the
    // printed VAT rows.
    if (article.isEmpty())
        return;
    // Every line gets a footer row of its own and nothing is summed per rate, so an invoice built
    // here should use each rate once. The rate is padded to two digits, 4 becoming "04", because
    // it is sorted as text: unpadded, "21" would come before "4".
    Connexio.execute("INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, TIPUS_IVA_FP, DESC_IVA_FP, "
                     "PORC_IVA_FP, PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, IMPORT_FP) VALUES "
                     "(?, ?, ?, 'IVA', ?, 0, ?, ?, 0, ?)",
                     {number, kFirm, QString::number(int(vat)).rightJustified(2, '0'), vat, net,
                      tax, net + tax});
}

// An invoice made from two delivery notes: each note's heading line, then its
// lines; 242,00 at 21 % and 20,80 at 4 %, 262,80 in all.
void addInvoiceFromTwoNotes(int number) {
    // The header comes first, then headings and articles in alternating line numbers; the expected
    // texts rely on that order, with "Albarà 4" following straight after the first note's article.
    addInvoice(number);
    addLine(number, 1, {}, "Albarà 3 del 20/02/2026", 0, 0, 0);
    addLine(number, 2, "ARM", "Armari de roure", 2, 100, 21);
    addLine(number, 3, {}, "Albarà 4 del 25/02/2026", 0, 0, 0);
    addLine(number, 4, "LLI", "Llibre", 1, 20, 4);
}

// Prints the invoice to a PDF as the invoicing run does: with a footer
// recordset of its own. Returns the PDF's path.
QString printToPdf(int number, bool valued = true) {
    // Sorted by the two-digit rate, so the 4 % row comes before the 21 % row. The recordset is a
    // local that is lent to the print call by pointer, and it outlives that call.
    platform::Recordset peu(Connexio,
                            "SELECT * FROM FACTURAPEU WHERE NUMALB_FP = ? AND EMPRESA_FP = ? "
                            "ORDER BY TIPUS_IVA_FP",
                            {number, kFirm});
    peu.open();
    // The folder has to exist before the PDF is written into it.
    CrearCarpetes(CarpetaTemp);
    const QString path = CarpetaTemp + QString("F-%1.pdf").arg(number);
    // Filling comes before printing, because the lines are printed from the local print table and
    // not straight from FACTURALIN. The print call empties that table again, which the tests check
    // with StoredPrintRows.
    OmplirImpressio_Document(DadesImpressioFactura, number, kFirm);
    // With a path the invoice goes to that file; the logo test passes 0 and an empty path instead
    // and finds its print among the captured ones. The path is returned even when the print was
    // refused, so a caller can check that no file exists.
    Imprimir_Factura(number, kFirm, -1, valued, path, &peu);
    return path;
}

// Runs of blanks and line breaks shrink to one space, so an expected text can reach across columns
// and lines, as "200,00 21,00 42,00" does.
QString text(const QString& pdf) {
    return pdfPages(pdf).join('\n').simplified();
}

// The editor on the invoice, opened as the invoice list opens it.
F_Factura* openEditor(int number) {
    // The rights are set before any window opens, so that the editor comes up with them.
    SetEveryRight("M");
    // QVERIFY can't be used here, as it returns without a value and this function returns a
    // pointer; qFatal ends the run instead of letting the tests go on without an active window.
    if (!QTest::qWaitForWindowActive(ShowMainWindow()))
        qFatal("no main window");
    return OpenEditor<F_Factura>("F", number, Obertura::Edicio);
}

// The button is looked up by object name and must exist, for the pointer isn't checked. On a
// disabled button click() does nothing, so the checks after it would fail for want of a print.
void click(F_Factura* editor, const char* button) {
    editor->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

} // namespace

// Each test fills its own tables through the helpers above, prints, and reads the result back as
// text, as positioned words or as a captured print. The settings and the language are globals, so
// a test sets them before it prints.
class TestImpressioFactura : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    // The expected amounts, such as 262,80, are written with the decimal comma of this locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        UsuariActual = "ADMIN";
        // Tests insert these two settings into a global map; without the removal, a position or a
        // visible customer code would carry over into the next test.
        Parametres.remove("P_Posicio_Top");
        Parametres.remove("P_Codi_Client_Visible");
    }
    // Qt Test runs this after a failed test too, so windows left open by a failed check don't
    // reach the next one.
    void cleanup() { CloseEditorDesk(stations_); }

    void printTable() {
        addFirm();
        addCustomer("ES12 3456");
        addInvoiceFromTwoNotes(5);
        // The only description with a line break in it, at a third VAT rate so that its footer row
        // doesn't clash with the other two.
        addLine(5, 5, "VAR", "Dues\r\nlínies", 1, 1, 10);
        // The table is filled but nothing is printed, so its rows stay there to be read below.
        OmplirImpressio_Document(DadesImpressioFactura, 5, kFirm);
        // The print table lives in the workstation's local database, not in the shared one that
        // holds FACTURALIN.
        const auto rows = ConnexioLocal.selectRows(
            "SELECT LIN_FL, ARTICLE_FL, DESCRIPCIO_FL, UNITATS_FL, PREU_UNITARI_FL, "
            "TOTAL_IMPORT_FL, DTE_FL FROM FACTURALIN_VALORAT_IMPR ORDER BY LIN_FL");
        QCOMPARE(rows.size(), 5);
        // A heading still has its zeros in the table; they only turn blank on paper, which the
        // printed rows check.
        QCOMPARE(rows[0], (QVariantList{1, "", "Albarà 3 del 20/02/2026", 0.0, 0.0, 0.0, 0.0}));
        QCOMPARE(rows[1], (QVariantList{2, "ARM", "Armari de roure", 2.0, 100.0, 200.0, 0.0}));
        // The line break is kept and a no-break space, character 160, is added at the end; the
        // one-line descriptions above come through unchanged.
        QCOMPARE(rows[4][2].toString(), QString("Dues\r\nlínies") + QChar(160));
        // 200 + 20 + 1, the net amounts without VAT; the two headings add nothing.
        QCOMPARE(TotalNetImpressio_Document(DadesImpressioFactura), 221.0);
        // addLine stores a discount of 0 on each line, so the invoice counts as one without
        // discounts and the printed rows expect no "Dte. %" column.
        QVERIFY(!TeDescomptes_Document(TaulesFactura, 5, kFirm));
        QCOMPARE(DadesCapcalera_Document(TaulesFactura, 5, kFirm),
                 (QStringList{"5", kFirm, "01/03/2026", "B0002", "Obra"}));
    }

    void printed_data() {
        QTest::addColumn<bool>("valued");
        QTest::addColumn<QVariant>("account");
        QTest::addColumn<QString>("codeSetting");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // Expected in all three rows, the unvalued one included: leaving out the prices only
        // affects the lines, not the VAT rows or the totals. Each VAT row reads net, rate, tax,
        // surcharge rate, surcharge and amount. The instalments print as 87,6 without a trailing
        // zero, unlike the totals.
        const QStringList always{"Fusta de qualitat",
                                 "Fusteria Pons",
                                 "NIF: 0000000001",
                                 "Carrer Major 3 - 972000111",
                                 "17001 Girona",
                                 "Cal Costa",
                                 "Factura: 5",
                                 "Data: 01/03/2026",
                                 "NIF: B0002",
                                 "Observacions: Obra",
                                 "Inscrita al registre de Girona",
                                 "Total net: 220,00",
                                 "200,00 21,00 42,00 0,00 0,00 242,00",
                                 "20,00 4,00 0,80 0,00 0,00 20,80",
                                 "TOTAL FACTURA: 262,80",
                                 "Venciments:",
                                 "01/04/2026 87,6 ; 01/05/2026 87,6 ; 01/06/2026 87,6 ;",
                                 "1/1"};
        // Four zeros in a row could not come from the VAT rows, which have only two together, so
        // finding them would mean that a heading's amounts were printed. "Tel." is absent because
        // the telephone follows the address after a dash, without a label.
        QTest::newRow("valued, code shown")
            << true << QVariant("ES12 3456") << "True"
            << always + QStringList{"Codi client: C-0042", "Descripció Unitats Preu Import",
                                    // the heading lines' zeros print blank
                                    "Albarà 3 del 20/02/2026 Armari de roure 2,00 100,00 200,00",
                                    "Albarà 4 del 25/02/2026 Llibre 1,00 20,00 20,00",
                                    "30-60-90 dies (ES12 3456)"}
            << QStringList{"Tel.", "0,00 0,00 0,00 0,00", "Dte. %"};
        // The setting is compared with its capital letter, so "true" hides the code just as a
        // missing setting does. With the prices left out, "Albarà 4" follows the units 2,00
        // directly.
        QTest::newRow("not valued, code hidden for true")
            << false << QVariant("ES12 3456") << "true"
            << always + QStringList{"Descripció Unitats Albarà 3 del 20/02/2026 Armari de roure "
                                    "2,00 Albarà 4"}
            << QStringList{"Codi client", "C-0042", "Preu", "100,00 200,00"};
        // The invalid QVariant stores a NULL account, and the brackets after the term stay, empty.
        // The empty setting text means that the setting isn't inserted at all.
        QTest::newRow("no bank account")
            << true << QVariant() << "" << always + QStringList{"30-60-90 dies ()"}
            << QStringList{"Codi client"};
    }
    void printed() {
        QFETCH(bool, valued);
        QFETCH(QVariant, account);
        QFETCH(QString, codeSetting);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        addFirm();
        addCustomer(account);
        addInvoiceFromTwoNotes(5);
        // An empty text leaves the setting missing, which is a different case from a setting
        // stored as empty.
        if (!codeSetting.isEmpty())
            Parametres.insert("P_Codi_Client_Visible", codeSetting);
        const QString printed = text(printToPdf(5, valued));
        for (const QString& expected : shown)
            QVERIFY2(printed.contains(expected), qPrintable(expected + " in: " + printed));
        for (const QString& unexpected : absent)
            QVERIFY2(!printed.contains(unexpected), qPrintable(unexpected + " in: " + printed));
        // A print that succeeds leaves no rows behind for the next document.
        QCOMPARE(StoredPrintRows(TaulesFactura), 0);
    }

    // A customer without a term prints none of the three payment lines.
    void noPaymentTerm() {
        addFirm();
        addCustomer("ES12");
        // The customer points at no term, though two terms called "No" and "no" are in the table;
        // the payment lines have to stay away because of the NULL, whatever terms exist.
        Connexio.execute("UPDATE CLIENTS SET VENCIMENT_CLI = NULL");
        Connexio.execute("UPDATE VENCIMENTS SET DESCRIPCIO_VEN = 'No'");
        Connexio.execute("INSERT INTO VENCIMENTS (CODI_VEN, DESCRIPCIO_VEN, DIES_VEN, "
                         "TERMINIS_VEN) VALUES ('0', 'no', 0, 0)");
        addInvoiceFromTwoNotes(6);
        const QString printed = text(printToPdf(6));
        // Checked first, so that the missing texts below can't be explained by an empty or failed
        // print.
        QVERIFY2(printed.contains("TOTAL FACTURA: 262,80"), qPrintable(printed));
        for (const char* absent : {"Venciments", "(ES12)", "87,6"})
            QVERIFY2(!printed.contains(absent), qPrintable(printed));
    }

    // The due dates print day first whatever the regional settings, the
    // amounts with their decimal separator (this runs again on a workstation
    // set to American English, which writes the month first).
    void dueDatesDayFirst() {
        addFirm();
        addCustomer("ES12");
        addInvoiceFromTwoNotes(5);
        const QString printed = text(printToPdf(5));
        const QString point = platform::notation::locale().decimalPoint();
        // arg() replaces all three %1 at once, giving 87,6 or 87.6 according to the workstation's
        // decimal separator.
        const QString dueDates =
            QString("01/04/2026 87%1 ; 01/05/2026 87%1 ; 01/06/2026 87%1 ;").arg(point + "6");
        QVERIFY2(printed.contains(dueDates), qPrintable(dueDates + " in: " + printed));
    }

    // Instalments of a hundred thousand and more print in plain digits.
    void largeInstalmentsPrintInDigits() {
        addFirm();
        addCustomer("ES12");
        addInvoice(7);
        // 3 x 100000 at 0 % makes 300000, so each of the three instalments is exactly 100000, with
        // no decimals to print.
        addLine(7, 1, "ARM", "Armari", 3, 100000, 0);
        const QString printed = text(printToPdf(7));
        QVERIFY2(printed.contains("01/04/2026 100000 ; 01/05/2026 100000 ; 01/06/2026 100000 ;"),
                 qPrintable(printed));
        QVERIFY2(!printed.contains("E+"), qPrintable(printed));
    }

    // The firm block's lines start at the setting, 260 twips (13 points) apart.
    void firmBlockPlaced_data() {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("top");
        QTest::newRow("1605") << QVariant("1605") << 1605;
        QTest::newRow("missing") << QVariant() << 0;
    }
    void firmBlockPlaced() {
        QFETCH(QVariant, setting);
        QFETCH(int, top);
        // An invalid QVariant leaves the setting out of the map, and the block then starts at 0.
        if (setting.isValid())
            Parametres.insert("P_Posicio_Top", setting.toString());
        // The setting has to be in place by now, since the positions are read from the report as
        // soon as it is built, without printing anything.
        Report report = NouDR_Factura_Valorat();
        const char* const block[] = {"L_COMENTARI_EMP", "L_RAO_SOCIAL_EMP", "L_NIF_EMP",
                                     "L_ADREÇA_EMP", "L_CP_POBLACIO_EMP"};
        // With 1605 the five lines start at 1605, 1865, 2125, 2385 and 2645. The names go through
        // fromUtf8 because of the Ç, which would be read as two characters as Latin-1.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(report.control(2, QString::fromUtf8(block[i])).top, top + 260 * i);
        // The controls from here on keep their place in both data rows; only the firm block
        // follows the setting.
        QCOMPARE(report.control(2, "L_NOM_COMERCIAL").top, 2850);
        QCOMPARE(report.control(5, "L_TXT_VENCIMENTS").top, 2580);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").left, 9720);
        // There are controls for four VAT rows and no fifth, which is why an invoice with five
        // rates is refused.
        QVERIFY(!report.find(5, "L_BASE_5"));
    }

    // On the page: the name line 260 twips below the comment, and both move
    // with the setting.
    void firmBlockOnThePage() {
        addFirm();
        addCustomer("ES12");
        addInvoiceFromTwoNotes(7);
        Parametres.insert("P_Posicio_Top", "1605");
        const auto words = pdfWords(printToPdf(7));
        // Gives the top of the first word that matches exactly, or -1 when there is none. "Girona"
        // is also in the footer text, so the result depends on the order of the words.
        const auto top = [&](const QString& word) {
            for (const PdfWord& w : words)
                if (w.text == word)
                    return w.yMin;
            return -1.0;
        };
        // Fails when the word is missing, as -1 would otherwise pass the comparison in the next
        // check.
        QVERIFY(top("Fusta") > 0);
        QVERIFY(top("Pons") > top("Fusta"));
        QVERIFY(top("Girona") > top("Pons"));
        // 1040 twips (52 points) from the comment's line to the town's.
        QVERIFY2(qAbs((top("17001") - top("Fusta")) - 52) < 3,
                 qPrintable(QString::number(top("17001") - top("Fusta"))));
    }

    void logo() {
        // The picture goes into the test's own folder, and its full path is what the firm's row
        // stores.
        const QString path = stations_->folder().path() + "/logo.png";
        QImage picture(200, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(path));
        addFirm(path);
        addCustomer("ES12");
        addInvoiceFromTwoNotes(8);
        // Has to exist before the print call, so that the print is caught and its items can be
        // examined instead of being read back from a PDF.
        CapturedPrints prints;
        platform::Recordset peu(Connexio, "SELECT * FROM FACTURAPEU WHERE NUMALB_FP = 8");
        peu.open();
        OmplirImpressio_Document(DadesImpressioFactura, 8, kFirm);
        Imprimir_Factura(8, kFirm, 0, true, {}, &peu);
        QCOMPARE(prints.entries().size(), 1);
        const auto items = prints.entries()[0].document.pages[0].find("IMG_LOGO.2");
        QCOMPARE(items.size(), 1);
        // A non-null picture shows that the file was loaded, not just that a place was kept for
        // it.
        QVERIFY(!items[0]->picture.isNull());
        QVERIFY(PrintedText(prints.entries()[0]).contains("Fusta de qualitat"));
    }

    // Five VAT rows: the box, nothing written, the print table emptied.
    void fiveVatRatesRefused() {
        addFirm();
        addCustomer("ES12");
        addInvoice(9);
        // Five different rates give five footer rows, "02", "04", "05", "10" and "21", one more
        // than the form has room for.
        const double rates[] = {21, 10, 4, 5, 2};
        for (int i = 0; i < 5; ++i)
            addLine(9, i + 1, "VAR", "Article", 1, 10, rates[i]);
        // Created before printing, so that the refusal is recorded here and doesn't wait for
        // somebody to close it.
        ScriptedDialogs boxes;
        const QString pdf = printToPdf(9);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("El document té més de quatre tipus d'IVA: no es pot imprimir."));
        QVERIFY(!QFile::exists(pdf));
        // The table was filled before the refusal, so the refusing path has to empty it as well.
        QCOMPARE(StoredPrintRows(TaulesFactura), 0);
    }

    void headingsInEnglish() {
        addFirm();
        addCustomer("ES12");
        addInvoiceFromTwoNotes(10);
        Parametres.insert("P_Codi_Client_Visible", "True");
        // Set before the report is built. Only the headings change language; the amount expected
        // below keeps its decimal comma.
        IdiomaActual = 2;
        const QString printed = text(printToPdf(10));
        for (const char* expected : {"Invoice: 10", "Customer code: C-0042",
                                     "Net total:", "INVOICE TOTAL: 262,80", "Due dates:"})
            QVERIFY2(printed.contains(expected), qPrintable(printed));
    }

    // The editor's two print buttons: the print dialog with or without the
    // prices, the VAT rows from the editor's footer.
    void printedFromTheEditor_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // Both buttons print the VAT rows, the total and the payment term; they differ only in the
        // price and amount columns of the lines.
        const QStringList always{"Factura: 5",
                                 "Data: 01/03/2026",
                                 "NIF: B0002",
                                 "200,00 21,00 42,00 0,00 0,00 242,00",
                                 "20,00 4,00 0,80 0,00 0,00 20,80",
                                 "TOTAL FACTURA: 262,80",
                                 "30-60-90 dies (ES12 3456)"};
        // Nothing is listed as absent here, so the second loop of the test has nothing to check.
        QTest::newRow("valued") << "B_PRINT_VALORAT"
                                << always + QStringList{"Descripció Unitats Preu Import",
                                                        "Armari de roure 2,00 100,00 200,00"}
                                << QStringList{};
        QTest::newRow("not valued")
            << "B_PRINT_NO_VALORAT"
            << always + QStringList{"Descripció Unitats Albarà 3 del 20/02/2026 Armari de roure "
                                    "2,00 Albarà 4"}
            << QStringList{"Preu", "100,00 200,00"};
    }
    void printedFromTheEditor() {
        QFETCH(QString, button);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        addFirm();
        addCustomer("ES12 3456");
        addInvoiceFromTwoNotes(5);
        F_Factura* editor = openEditor(5);
        // The editor is already open by now, so the prints and boxes counted below belong to the
        // click alone.
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click(editor, qPrintable(button));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 1);
        // The button prints to the printer and not to a file, yet the document carries the name
        // F-5, the same base name as the e-mailed PDF.
        QCOMPARE(prints.entries()[0].output, CapturedPrints::Output::Printer);
        QCOMPARE(prints.entries()[0].document.fileName, QString("F-5"));
        const QString printed = PrintedText(prints.entries()[0]);
        for (const QString& expected : shown)
            QVERIFY2(printed.contains(expected), qPrintable(expected + " in: " + printed));
        for (const QString& unexpected : absent)
            QVERIFY2(!printed.contains(unexpected), qPrintable(unexpected + " in: " + printed));
        QCOMPARE(StoredPrintRows(TaulesFactura), 0);
    }

    // Invoice 5 e-mailed: F-5.pdf in Temp, an older one replaced, the mail
    // sender started with its path, ";" and the customer's address, and told
    // the interface language.
    void emailedFromTheEditor() {
        addFirm();
        addCustomer("ES12 3456");
        // addCustomer stores no address, so it is added before the editor opens.
        Connexio.execute("UPDATE CLIENTS SET EMAIL_CLI = 'factures@costa.example'");
        addInvoiceFromTwoNotes(5);
        // The folder must be there first, or the older file could not be created. Its content is
        // no PDF, so the texts found below can only come from a new one.
        CrearCarpetes(CarpetaTemp);
        const QString pdf = CarpetaTemp + "F-5.pdf";
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("another firm's invoice");
        old.close();
        const QString mailed = FakeMailSender(stations_->folder().path());
        F_Factura* editor = openEditor(5);
        ScriptedDialogs boxes;
        click(editor, "B_EMAIL");
        QCOMPARE(boxes.count(), 0);
        // The progress window must be gone again by the time the click returns.
        QVERIFY(!FormulariCarregat("F_Status"));
        const QString printed = text(pdf);
        for (const char* expected :
             {"Factura: 5", "Armari de roure 2,00 100,00 200,00", "TOTAL FACTURA: 262,80"})
            QVERIFY2(printed.contains(expected), qPrintable(printed));
        // The mail sender runs on its own after the click, so the test polls for its file instead
        // of expecting it at once.
        QTRY_VERIFY(QFile::exists(mailed));
        QCOMPARE(ReadText(mailed), pdf + ";factures@costa.example");
        // The language was never changed in this test, so the sender is told Catalan.
        QCOMPARE(MailSenderLanguage(mailed), QString("ca"));
        QCOMPARE(StoredPrintRows(TaulesFactura), 0);
    }
};

// The tests open real windows, which need the QApplication that this macro creates. The moc file
// is included below it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestImpressioFactura)
#include "tst_impressiofactura.moc"
