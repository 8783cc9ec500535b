// Engines: SQLite and PostgreSQL
// The list reports of the search windows: "Marges" of the delivery-note and
// invoice search windows and "Factures" of the invoice list, shown in the
// preview over the filters as they stand, with the firm's name, the filters,
// the translated headings, one line per document and the totals; nothing
// shown for no document and a failure in its box.
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "delivery_notes/DR_Albara_Marges.h"
#include "delivery_notes/F_AlbaransS.h"
#include "invoices/DR_Factura_Marges.h"
#include "invoices/DR_Factures.h"
#include "invoices/F_FacturesM.h"
#include "invoices/F_FacturesS.h"
#include "platform_ui/report/report.h"
#include "shell/F_Principal.h"
#include "support/CapturedPrints.h"
#include "support/DocumentLists.h"
#include "support/MarginRows.h"
#include "support/PdfText.h"
#include "support/PrintedDocuments.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;
using platform::report::Alignment;
using platform::report::ControlKind;
using platform::report::Report;

namespace {

// The seeded firm row and the seeded documents all carry this number. The reports must find
// "Fusteria Pons" through it, which theReportsHeadWithTheCurrentFirm checks with a second firm in
// the table.
const QString kFirm = QStringLiteral("0000000001");

// Dates count back from today because the search windows start with a range that runs from one
// month ago to today. Fixed dates would drop out of that range as time passes.
QDate daysAgo(int days) {
    return QDate::currentDate().addDays(-days);
}

// Builds the date text expected in the print. The test functions that fetch a column named "shown"
// hide this function inside their bodies, so it is called from the data functions and from
// invoiceList.
QString shown(const QDate& date) {
    return date.toString("dd/MM/yyyy");
}

// The customer code is bound twice: once as the code and once to look up the name copied into the
// header. The customer must therefore be stored first, or the name stays null. A closed note is
// stored as -1. The amount goes into the header as given and is not worked out from lines.
void addNote(int number, int daysBack, const QString& customer, double amount, int closed = 0) {
    Connexio.execute(
        "INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC, "
        "CLIENT_DESC_AC, IMPORT_AC, ESTAT_AC) VALUES (?, ?, ?, ?, "
        "(SELECT RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?), ?, ?)",
        {number, kFirm, DataSQL(daysAgo(daysBack)), customer, customer, amount, closed});
}

// Works like addNote, without an open or closed state. The amount is the header total, so it has
// to be kept in step by hand with the footer rows added later: 110 + 6.10 + 1.02 = 117.12 for
// invoice 8.
void addInvoice(int number, int daysBack, const QString& customer, double amount) {
    Connexio.execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC, CLIENT_FC, "
                     "CLIENT_DESC_FC, IMPORT_FC) VALUES (?, ?, ?, ?, "
                     "(SELECT RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?), ?)",
                     {number, kFirm, DataSQL(daysAgo(daysBack)), customer, customer, amount});
}

// The press and release are handled before this returns, so a test can check prints and boxes on
// its next line.
void click(QWidget* window, const char* button) {
    QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
}

// Replaces the whole text without moving the focus. QLineEdit then emits textChanged but neither
// textEdited nor editingFinished, so code that waits for typing or for leaving the box does not
// run.
void type(QWidget* window, const char* box, const QString& text) {
    Control<QLineEdit>(window, box)->setText(text);
}

} // namespace

// A fresh database and fresh windows are made for each data row by init and taken down by cleanup,
// so a test may change rows, filters or language without touching the next one. The expected
// figures in the tests all come from the documents seeded in init.
class TestLlistatsMarges : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static QWidget* openNotes() { return OpenFromMenu<F_AlbaransS>("M_Albarans"); }
    static QWidget* openInvoices() { return OpenFromMenu<F_FacturesS>("M_Factures"); }
    // Lets one test body serve both windows. This works because they share the control names the
    // tests use, such as B_MARGES and TXT_ARTICLE.
    static QWidget* open(bool invoices) { return invoices ? openInvoices() : openNotes(); }

private slots:
    // The expected figures use a point for thousands and a comma for decimals, as in "1.000,00",
    // so the locale is set once before the first window or report exists.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // The order matters: the stations come first because the statements below need the connection,
    // customers precede the documents that copy their names, and the main window comes last, since
    // the tests open the search windows from its menu.
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        UsuariActual = "ADMIN";
        SetEveryRight("M");
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) VALUES "
                         "(?, 'Fusteria Pons', -1)",
                         {kFirm});
        // D4 gets no document at all, which gives nothingFound and invoiceListFailsOrFindsNothing
        // a customer that exists but matches nothing.
        for (const auto& [nif, name] :
             {std::pair{"B2", "Costa i Fills"}, {"C3", "Abad"}, {"D4", "Vidal"}})
            AddListCustomer(nif, name);
        // Notes 3 (two lines), 12 (closed, zero cost), 7 (another customer),
        // 5 without lines, 9 of two months back.
        addNote(12, 2, "B2", 6, -1);
        // 15.73 is the net 13 of its two lines plus 21 %. Note 12 is stored before this one, so
        // the order of insertion differs from the number order expected in the report.
        addNote(3, 10, "B2", 15.73);
        addNote(7, 5, "C3", 1815);
        addNote(5, 4, "B2", 0);
        // Seventy days lie outside the default range of one month, so this note must be missing
        // from the print although it has a line.
        addNote(9, 70, "B2", 2);
        // The last four numbers are unit cost, units, net sale and margin. The report's cost is
        // unit cost times units: 2 × 3 = 6 here and 1 × 1 = 1 on the next line, so note 3 prints
        // 7,00 13,00 6,00.
        AddMarginLine("AL", kFirm, 3, 1, "TAULA", 2, 3, 10, 4);
        AddMarginLine("AL", kFirm, 3, 2, "CADIRA", 1, 1, 3, 2);
        // A unit cost of 0 makes the cost 0 × 2 = 0, the case that must print as a blank and not
        // as 0,00.
        AddMarginLine("AL", kFirm, 12, 1, "CADIRA", 0, 2, 6, 6);
        // 100 × 10 gives a cost of 1.000,00, which also brings the thousands separator into the
        // print. The three notes in range then add up to 7 + 0 + 1000 = 1007.
        AddMarginLine("AL", kFirm, 7, 1, "TAULA", 100, 10, 1500, 500);
        AddMarginLine("AL", kFirm, 9, 1, "TAULA", 1, 1, 2, 1);
        // Invoices: 8 with two VAT rows, 2 with one, 6 without footer rows.
        addInvoice(8, 3, "B2", 117.12);
        addInvoice(2, 12, "C3", 24.2);
        addInvoice(6, 1, "B2", 0);
        // A line with no article and only zeros: it must neither break the report nor change the
        // sums of invoice 8.
        AddMarginLine("FL", kFirm, 8, 1, "", 0, 0, 0, 0);
        // With the next line, invoice 8 costs 2 × 3 + 50 × 2 = 106 against a net of 10 + 100 =
        // 110, a margin of 4.
        AddMarginLine("FL", kFirm, 8, 2, "TAULA", 2, 3, 10, 4);
        AddMarginLine("FL", kFirm, 8, 3, "LLIBRE", 50, 2, 100, 0);
        // Cost 5 × 4 = 20 equals the net sale, so the margin is zero and its column prints blank.
        AddMarginLine("FL", kFirm, 2, 1, "CADIRA", 5, 4, 20, 0);
        // A net sale of 0 with a cost of 1 gives a negative margin. It must print as -1,00, while
        // the zero net sale beside it prints blank.
        AddMarginLine("FL", kFirm, 6, 1, "TAULA", 1, 1, 0, -1);
        // The two footer rows of invoice 8 must come out as one line of the list: base 10 + 100 =
        // 110, VAT 2.10 + 4 = 6.10, surcharge 0.52 + 0.50 = 1.02, total 117.12.
        AddInvoiceFooterRow(kFirm, 8, "21", 10, 2.1, 0.52);
        AddInvoiceFooterRow(kFirm, 8, "04", 100, 4, 0.5);
        // The zero surcharge prints blank, so the expected line goes straight from the VAT 4,20 to
        // the total 24,20.
        AddInvoiceFooterRow(kFirm, 2, "21", 20, 4.2, 0);
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    // The windows close while the stations still exist, because they may still use the connection,
    // and the scripted boxes are in place for a question asked on closing. The language goes back
    // to Catalan because it is global and some tests change it.
    void cleanup() {
        ScriptedDialogs boxes;
        CloseEveryWindow();
        EstablirIdioma(0);
        stations_.reset();
    }

    // "Marges" on the defaults: the notes and invoices of the last month, open
    // or closed, one line each in number order, the totals at the end.
    void margins_data() {
        // Qt Test runs a data function before init, so nothing here may read the database or a
        // window. It only builds texts, and the column names and types must match the QFETCH lines
        // of the test.
        QTest::addColumn<bool>("invoices");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        const QString from = shown(QDate::currentDate().addMonths(-1));
        const QString today = shown(QDate::currentDate());
        // An empty customer filter leaves no name after "Client:", and an empty article filter
        // prints as "% %". The absent numbers 5 and 9 have spaces around them so that digits
        // inside dates or amounts do not count as a find.
        QTest::newRow("delivery notes")
            << false << "Marges per Albarà"
            << QStringList{"Fusteria Pons", "Albarà: 0 999999999", "Data: " + from + " " + today,
                           "Import: 0 999999999", "Article: % %",
                           "Albarà Data Client Cost Venda neta Marge €",
                           "3 " + shown(daysAgo(10)) + " Costa i Fills 7,00 13,00 6,00",
                           "7 " + shown(daysAgo(5)) + " Abad 1.000,00 1.500,00 500,00",
                           // zero cost prints blank
                           "12 " + shown(daysAgo(2)) + " Costa i Fills 6,00 6,00",
                           "1.007,00 1.519,00 512,00", "1/1"}
            << QStringList{"Client: Costa", " 5 ", " 9 ", " 0,00 "};
        // Invoice 6 belongs here although it has no footer rows, since the margins come from the
        // lines. The totals are 20 + 1 + 106 = 127 for cost, 20 + 0 + 110 = 130 for net sale and 0
        // - 1 + 4 = 3 for margin.
        QTest::newRow("invoices") << true << "Marges per Factura"
                                  << QStringList{"Fusteria Pons",
                                                 "Factura: 0 999999999",
                                                 "Data: " + from + " " + today,
                                                 "Factura Data Client Cost Venda neta Marge €",
                                                 "2 " + shown(daysAgo(12)) + " Abad 20,00 20,00",
                                                 "6 " + shown(daysAgo(1)) +
                                                     " Costa i Fills 1,00 -1,00",
                                                 "8 " + shown(daysAgo(3)) +
                                                     " Costa i Fills 106,00 110,00 4,00",
                                                 "127,00 130,00 3,00",
                                                 "1/1"}
                                  << QStringList{" 0,00 "};
    }
    void margins() {
        QFETCH(bool, invoices);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QWidget* search = open(invoices);
        // Both captures must exist before the click, so that the preview and any box land in them.
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click(search, "B_MARGES");
        // The boxes are checked before the prints, so a report that failed shows up as an
        // unexpected box and not merely as a missing print.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(prints.entries()[0].output, CapturedPrints::Output::Preview);
        QCOMPARE(prints.entries()[0].document.title, title);
        CheckPrinted(PrintedText(prints.entries()[0]), shown, absent);
        // The wait pointer must be gone and the window usable again once the report is done.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(search->isEnabled());
    }

    // The filters as they stand reach the query and the heading: a customer
    // and an article code; the report sums the matching lines only.
    void marginsOfTheFilters_data() {
        QTest::addColumn<bool>("invoices");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // Of note 3 only the CADIRA line counts: 1,00 3,00 2,00. With note 12 the totals are 1 +
        // 0, 3 + 6 and 2 + 6. The absent "7,00" is the cost note 3 would show if its TAULA line
        // were still summed.
        QTest::newRow("delivery notes")
            << false
            << QStringList{"Client: Costa i Fills", "Article: CAD Cadira",
                           "3 " + shown(daysAgo(10)) + " Costa i Fills 1,00 3,00 2,00",
                           "12 " + shown(daysAgo(2)) + " Costa i Fills 6,00 6,00", "1,00 9,00 8,00"}
            << QStringList{"Abad", "7,00"};
        // These texts are not compared, because the test returns early for invoices after checking
        // that nothing was printed.
        QTest::newRow("invoices") << true
                                  << QStringList{"Client: Costa i Fills", "Article: CAD Cadira"}
                                  << QStringList{};
    }
    void marginsOfTheFilters() {
        QFETCH(bool, invoices);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QWidget* search = open(invoices);
        ChooseListCustomer(search, "B2");
        type(search, "TXT_ARTICLE", "CAD");
        type(search, "TXT_ARTICLE_DESC", "Cadira");
        // Gives the note lines the description typed in the filter, so that code and description
        // both match. It comes after the window is open and before the click, which is when the
        // report must read the rows.
        Connexio.execute("UPDATE ALBARALIN SET DESCRIPCIO_AL = 'Cadira' WHERE ARTICLE_AL = "
                         "'CADIRA'");
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click(search, "B_MARGES");
        QCOMPARE(boxes.count(), 0);
        // The one CADIRA line among the invoices is on invoice 2, which belongs to C3, so the
        // filter on B2 leaves no line.
        if (invoices) {
            // No invoice of that customer has a line "Cadira": nothing shown.
            QCOMPARE(prints.entries().size(), 0);
            return;
        }
        QCOMPARE(prints.entries().size(), 1);
        CheckPrinted(PrintedText(prints.entries()[0]), shown, absent);
    }

    // The headings in the user's language; the preview's title too.
    void headingsInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("invoices");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("notes, Spanish")
            << 1 << false << "Márgenes por Albarán"
            << QStringList{
                   "Albarán: 0", "Fecha:",    "Cliente:",
                   "Importe:",   "Artículo:", "Albarán Fecha Cliente Coste Venta neta Margen €"};
        QTest::newRow("notes, English")
            << 2 << false << "Margins by Delivery Note"
            << QStringList{"Note: 0", "Date:", "Customer:",
                           "Amount:", "Item:", "Note Date Customer Cost Net sale Margin €"};
        QTest::newRow("invoices, Spanish")
            << 1 << true << "Márgenes por Factura"
            << QStringList{"Factura: 0", "Factura Fecha Cliente Coste Venta neta Margen €"};
        QTest::newRow("invoices, English")
            << 2 << true << "Margins by Invoice"
            << QStringList{"Invoice: 0", "Item:", "Invoice Date Customer Cost Net sale Margin €"};
        // The Catalan delivery-note headings are not repeated here because the margins test
        // already covers them.
        QTest::newRow("invoices, Catalan")
            << 0 << true << "Marges per Factura"
            << QStringList{"Factura: 0",
                           "Client:", "Article:", "Factura Data Client Cost Venda neta Marge €"};
    }
    void headingsInEachLanguage() {
        QFETCH(int, language);
        QFETCH(bool, invoices);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        // The language is set before the window opens, so that the button's caption, checked
        // below, and the report headings both come out in it.
        EstablirIdioma(language);
        QWidget* search = open(invoices);
        QCOMPARE(Control<QPushButton>(search, "B_MARGES")->text(),
                 TextIdioma("Marges", "Márgenes", "Margins"));
        CapturedPrints prints;
        click(search, "B_MARGES");
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(prints.entries()[0].document.title, title);
        CheckPrinted(PrintedText(prints.entries()[0]), shown);
    }

    // No document matches: nothing shown, no box.
    void nothingFound_data() {
        QTest::addColumn<bool>("invoices");
        QTest::newRow("delivery notes") << false;
        QTest::newRow("invoices") << true;
    }
    void nothingFound() {
        QFETCH(bool, invoices);
        QWidget* search = open(invoices);
        // D4 is a stored customer, so the empty result comes from the filter and not from a
        // customer that cannot be found.
        ChooseListCustomer(search, "D4");
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click(search, "B_MARGES");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A number or amount that is no number: the box "13 - ...", nothing shown,
    // the pointer back.
    void aFilterThatIsNoNumber_data() {
        QTest::addColumn<bool>("invoices");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // The two rows cover different kinds of box as well as different windows: an emptied
        // document number and letters in an amount.
        QTest::newRow("empty note number") << false << "TXT_ALBARA_ENTRE"
                                           << "";
        QTest::newRow("invoice amount of letters") << true << "TXT_IMPORT_Y"
                                                   << "molt";
    }
    void aFilterThatIsNoNumber() {
        QFETCH(bool, invoices);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QWidget* search = open(invoices);
        type(search, qPrintable(box), text);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click(search, "B_MARGES");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(prints.entries().size(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    // "Factures" of the invoice list: per invoice with footer rows its base,
    // VAT, surcharge and total, two VAT rows in one line; the article filter
    // neither read nor shown.
    void invoiceList() {
        // The list window opens from the search window, which stays open behind it. The article
        // code typed here would leave out invoice 8, which has no CADIRA line, so its presence in
        // the print shows that the list ignores that filter.
        QWidget* search = openInvoices();
        type(search, "TXT_ARTICLE", "CAD");
        click(search, "B_Factures");
        auto* list = qobject_cast<F_FacturesM*>(FormulariObert("F_FacturesM"));
        QVERIFY(list);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click(list, "B_Llistat_Factures");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(prints.entries()[0].output, CapturedPrints::Output::Preview);
        QCOMPARE(prints.entries()[0].document.title, QString("Factures"));
        // The total line adds invoices 2 and 8: base 20 + 110 = 130, VAT 4.20 + 6.10 = 10.30,
        // surcharge 1.02, total 24.20 + 117.12 = 141.32. Invoice 6 has no footer rows and must be
        // absent.
        CheckPrinted(PrintedText(prints.entries()[0]),
                     {"Fusteria Pons", "Factura: 0 999999999", "Client:", "Import: 0 999999999",
                      "Factura Data Client Base IVA R.E. Total",
                      "2 " + shown(daysAgo(12)) + " Abad 20,00 4,20 24,20",
                      "8 " + shown(daysAgo(3)) + " Costa i Fills 110,00 6,10 1,02 117,12",
                      "130,00 10,30 1,02 141,32", "1/1"},
                     {"Article", "CAD", " 6 "});
        QVERIFY(!QApplication::overrideCursor());
    }

    // With another firm active and handed first by the database, the reports
    // still head with the current firm, whose documents they list.
    void theReportsHeadWithTheCurrentFirm_data() {
        QTest::addColumn<QString>("report");
        QTest::newRow("delivery-note margins") << "B_MARGES notes";
        QTest::newRow("invoice margins") << "B_MARGES invoices";
        QTest::newRow("invoice list") << "B_Llistat_Factures";
    }
    void theReportsHeadWithTheCurrentFirm() {
        QFETCH(QString, report);
        // The firm from init is removed and stored again after the other one, so a query that
        // simply took the first active firm would be likely to get "Ferreteria Puig".
        Connexio.execute("DELETE FROM EMPRESES");
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) VALUES "
                         "('0000000002', 'Ferreteria Puig', -1)");
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) VALUES "
                         "(?, 'Fusteria Pons', -1)",
                         {kFirm});
        // The report name doubles as the choice of window: the margins of invoices and the invoice
        // list both start from the invoice search window.
        QWidget* search = open(report.endsWith("invoices") || report == "B_Llistat_Factures");
        CapturedPrints prints;
        ScriptedDialogs boxes;
        if (report.startsWith("B_MARGES")) {
            click(search, "B_MARGES");
        } else {
            click(search, "B_Factures");
            click(FormulariObert("F_FacturesM"), "B_Llistat_Factures");
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 1);
        CheckPrinted(PrintedText(prints.entries()[0]), {"Fusteria Pons"}, {"Ferreteria Puig"});
    }

    void invoiceListInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("headings");
        QTest::newRow("Spanish") << 1 << "Facturas"
                                 << "Factura Fecha Cliente Base IVA R.E. Total";
        QTest::newRow("English") << 2 << "Invoices"
                                 << "Invoice Date Customer Base VAT Surcharge Total";
    }
    void invoiceListInEachLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, headings);
        EstablirIdioma(language);
        // The search window's pointer is not kept, because the list window is then found by its
        // form name.
        click(openInvoices(), "B_Factures");
        CapturedPrints prints;
        click(FormulariObert("F_FacturesM"), "B_Llistat_Factures");
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(prints.entries()[0].document.title, title);
        CheckPrinted(PrintedText(prints.entries()[0]), {headings});
    }

    // The list's failure reaches its button's box; a customer without
    // invoices shows nothing.
    void invoiceListFailsOrFindsNothing() {
        QWidget* search = openInvoices();
        ChooseListCustomer(search, "D4");
        // A valid lower limit first, so that the empty result comes from the customer and the
        // later box can only come from the text that replaces this one.
        type(search, "TXT_IMPORT_ENTRE", "5");
        click(search, "B_Factures");
        QWidget* list = FormulariObert("F_FacturesM");
        QVERIFY(list);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        click(list, "B_Llistat_Factures");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 0);
        // The list window is already open when the filter in the search window changes. The box
        // that follows shows that the filters are read when the report is asked for, not when the
        // list was opened.
        type(search, "TXT_IMPORT_ENTRE", "cinc");
        click(list, "B_Llistat_Factures");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QCOMPARE(prints.entries().size(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    // Places, fonts and kinds of the three layouts as their tables give them.
    void layouts() {
        // Section 2 holds the headings and filter values, 3 the line of a document, 4 the page
        // number and 5 the totals. A change to a layout table has to be matched here.
        Report notes = NouDR_Albara_Marges();
        QCOMPARE(notes.section(2).height, 2835);
        QCOMPARE(notes.section(3).height, 285);
        QCOMPARE(notes.section(4).height, 506);
        QCOMPARE(notes.section(5).height, 559);
        // The references point into the report object, so it must outlive them and not be rebuilt
        // between the checks.
        const auto& firm = notes.control(2, "L_RAO_SOCIAL_EMP");
        QCOMPARE(QList<int>({firm.left, firm.top, firm.width, firm.height}),
                 QList<int>({630, 30, 10695, 645}));
        QCOMPARE(firm.font->family, QString("Garamond"));
        QCOMPARE(firm.font->pointSize, 24.0);
        QVERIFY(firm.font->bold);
        const auto& number = notes.control(2, "L_ALBARA");
        QCOMPARE(QList<int>({number.left, number.top, number.width}),
                 QList<int>({4455, 825, 1485}));
        QCOMPARE(number.alignment, Alignment::Right);
        QVERIFY(number.font->bold);
        QCOMPARE(number.font->pointSize, 9.75);
        QCOMPARE(notes.control(2, "L_TXT_ARTICLE_DESC").left, 8250);
        QCOMPARE(notes.control(2, "L_TXT_ARTICLE_DESC").width, 1965);
        const auto& cost = notes.control(2, "L_COST_NET_AL");
        QCOMPARE(QList<int>({cost.left, cost.top, cost.width}), QList<int>({7065, 2580, 1350}));
        QCOMPARE(cost.background, std::optional<QColor>(QColor(0xE0, 0xE0, 0xE0)));
        QCOMPARE(notes.control(2, "L_CLIENT_AC").alignment, Alignment::Left);
        const auto& margin = notes.control(3, "TXT_MARGE_AL");
        QCOMPARE(margin.kind, ControlKind::TextBox);
        QCOMPARE(QList<int>({margin.left, margin.width, margin.height}),
                 QList<int>({9900, 900, 240}));
        // The three parts are for positive, negative and zero values. The empty second part leaves
        // negatives in the first format with a minus sign, as in -1,00, and the blank third part
        // is why zeros do not show.
        QCOMPARE(margin.format, QString("#,##0.00;; "));
        // The document number has no format, so note 12 prints as "12" and not as "12,00".
        QCOMPARE(notes.control(3, "TXT_NUMALB_AC").format, QString());
        const auto& page = notes.control(4, "Texto20");
        // The placeholders become the current page and the page count, which the other tests see
        // as "1/1".
        QCOMPARE(page.caption, QString("%p/%P"));
        QCOMPARE(page.left, 9345);
        QCOMPARE(page.font->family, QString("Times New Roman"));
        QCOMPARE(page.font->pointSize, 9.0);
        const auto& sum = notes.control(5, "SUMA_MARGE_AL");
        QCOMPARE(sum.kind, ControlKind::Sum);
        // The sum names the data field, not the text box above it, so a field renamed in the query
        // must be renamed here as well.
        QCOMPARE(sum.dataField, QString("MARGE_AL"));
        QCOMPARE(QList<int>({sum.left, sum.top, sum.width, sum.height}),
                 QList<int>({9900, 120, 930, 225}));
        QCOMPARE(sum.format, QString("#,##0.00;; "));

        // Only a sample of places is checked for this layout, chiefly left edges, since its
        // columns sit slightly differently from those of the delivery notes: the last heading
        // starts at 9840.
        Report margins = NouDR_Factura_Marges();
        QCOMPARE(margins.section(3).height, 315);
        QCOMPARE(margins.control(2, "L_TXT_FACTURA_Y").left, 8130);
        QCOMPARE(margins.control(2, "L_MARGE_EUR_FL").left, 9840);
        QCOMPARE(margins.control(3, "TXT_NUMALB_FC").left, 525);
        QCOMPARE(margins.control(4, "Texto20").left, 9285);
        QCOMPARE(margins.control(5, "SUMA_IMPORT_NET_FL").left, 8415);

        Report list = NouDR_Factures();
        QCOMPARE(list.section(2).height, 2535);
        QCOMPARE(list.section(5).height, 469);
        // The list does not use the article filter, so its heading must have no article label. The
        // lookup is by find because the control is expected to be missing.
        QVERIFY(!list.find(2, "L_ARTICLE"));
        QCOMPARE(list.control(2, "L_TOTAL").left, 9990);
        QCOMPARE(list.control(3, "TXT_RE").left, 9075);
        QCOMPARE(list.control(4, "Texto20").top, 75);
        QCOMPARE(list.control(5, "SUMA_TOTAL").top, 90);
        QCOMPARE(list.control(5, "SUMA_TOTAL").dataField, QString("TOTAL"));
    }
};

// Supplies the main function with a QApplication, which the windows need. The .moc file is
// included after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLlistatsMarges)
#include "tst_llistatsmarges.moc"
