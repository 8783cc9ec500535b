// Engines: SQLite and PostgreSQL
// Entries apart: fiveVatRatesRefused email noMailWithoutAFreshPdf
// The printed quote, order and delivery note from their editors, one table
// over the three kinds: "Valorat" and "No Valorat" through the print dialog,
// the e-mail button through <letter>-<number>.pdf in the Temp folder and the
// mail sender, the print table filled and emptied, and the headings in each
// language.
#include "core/Connexions.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "orders/rules/M_Comandes.h"
#include "platform_ui/dialogs.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "support/CapturedPrints.h"
#include "support/DocumentWindows.h"
#include "support/FakeMailSender.h"
#include "support/KindTables.h"
#include "support/PdfText.h"
#include "support/PrintedDocuments.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace dialogs = platform::dialogs;

namespace {

// The firm the test documents are stored under. The value also turns up in the expected heading as
// "NIF: 0000000001", so changing it here means changing the texts in printed_data too.
const QString kFirm = QStringLiteral("0000000001");

// What the tests need of a kind besides its tables.
struct PrintKind {
    // Held by reference, so a PrintKind never owns its table description, and that description has
    // to outlive it.
    const TaulesDocument& t;
    // The letter its PDF's name starts with: "P" for P-12.pdf.
    const char* pdf;
};

// These three have static storage because kKinds below keeps their addresses.
const PrintKind kQuotes{TaulesPressupost, "P"};
const PrintKind kOrders{TaulesComanda, "C"};
const PrintKind kNotes{TaulesAlbara, "A"};

// The rows of a table over the kinds are named after them.
const KindNames<PrintKind> kKinds{
    {"quotes", &kQuotes}, {"orders", &kOrders}, {"delivery notes", &kNotes}};

// Turns the "kind" value a test fetches back into its constant. The name has to be one of the
// three spelled in kKinds, such as "delivery notes".
const PrintKind& Kind(const QString& name) {
    return KindNamed(kKinds, name);
}

// The active firm, with its comment and the two lines a quote prints at its
// foot.
void AddFirm() {
    // The UPDATE below changes an existing row and would match nothing without an error, so the
    // firm goes in first.
    AddPrintFirm(kFirm);
    Connexio.execute("UPDATE EMPRESES SET IMATGE_EMP = '', COMENTARI_EMP = 'Fusta de qualitat', "
                     "PRESS_PEU1_EMP = 'Validesa del pressupost: 30 dies', "
                     "PRESS_PEU2_EMP = 'Preus sense transport' WHERE NIF_EMP = ?",
                     {kFirm});
}

// The default customer is the one init() stores. An empty customer gives a document without one,
// as the "no customer" row does.
void AddDocument(const PrintKind& k, int number, const QString& customer = "B0002",
                 const QString& remarks = {}) {
    AddPrintHeader(k.t, kFirm, number, customer, remarks);
}

void AddLine(const PrintKind& k, int number, int line, const PrintLine& l) {
    AddPrintLine(k.t, kFirm, number, line, l);
}

// Counts what is left in the kind's print table. Zero after a print means the rows filled for it
// were removed again.
int PrintRows(const PrintKind& k) {
    return StoredPrintRows(k.t);
}

// Finds the editor by its window name among the open windows, so OpenSalesEditor has to come
// before this and before Press.
QWidget* Editor(const PrintKind& k) {
    return FormulariObert(QString::fromLatin1(k.t.tipus.finestra));
}

// click() runs the button's handler before it returns, so the tests can look at prints, boxes and
// tables on the next line. The editor and the button must both exist, as neither pointer is
// checked here.
void Press(const PrintKind& k, const char* button) {
    Editor(k)->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// The document's PDF in the Temp folder.
QString Pdf(const PrintKind& k, int number) {
    // CarpetaTemp is joined without a separator, so it has to end in one. Quote 12 gives
    // "P-12.pdf". The name carries no firm, which is why two firms' documents with the same number
    // share a file.
    return CarpetaTemp + QString("%1-%2.pdf").arg(k.pdf).arg(number);
}

// Description, units, price, discount and VAT rate. Two units at 100 without discount make 200,00
// net, 42,00 of VAT at 21 % and 242,00 in total. With no discount on the line, the "Dte. %" column
// is not printed.
const PrintLine kSimple{"Armari de roure", 2, 100, 0, 21};

// How the e-mail button is kept from mailing an older PDF.
enum class NoFreshPdf { NoLines, FailingWriter, FolderInItsPlace };

} // namespace

// Lets the enum travel through a QTest data column. The macro specialises a Qt template, so it
// stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(NoFreshPdf)

class TestImpressioDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    // Usable between init() and cleanup(), while stations_ holds a desk.
    QString folder() { return stations_->folder().path(); }
    // Goes before the other addColumn calls, because KindRow fills the kind first and the values
    // streamed after it follow the order of the columns.
    static void kindColumn() { AddKindColumn(); }
    // For tests whose data is nothing but the kind: one row for each entry of kKinds.
    static void everyKind() { EveryKind(kKinds); }

private slots:
    // The expected texts have Spanish-style figures such as 1.250,00, so the default locale is
    // fixed here and not taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // QTest calls this before each data row as well as each test, so rows can reuse the same
    // document number without meeting the one before.
    void init() {
        stations_ = StartEditorDesk();
        AddPrintCustomer("B0002", "comandes@costa.example");
        // When this check fails, QTest skips the test function, so no button is pressed without an
        // active main window.
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    // Runs after a failed row too, so the next init() starts from a closed desk.
    void cleanup() { CloseEditorDesk(stations_); }

    // The print table empty once the document has printed, valued or not;
    // what the print finds in it is tested in tst_dadesimpressio.
    void printTable_data() { everyKind(); }
    void printTable() {
        QFETCH(QString, kind);
        const PrintKind& k = Kind(kind);
        AddFirm();
        AddDocument(k, 3);
        AddPrintTableLines(k.t, kFirm, 3);
        OpenSalesEditor(k.t, 3);
        // In place before the button is pressed, so that the print is captured and can be counted.
        CapturedPrints prints;
        Press(k, "B_PRINT_VALORAT");
        // The count comes before the table check: an empty table proves nothing unless a document
        // was really printed.
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(PrintRows(k), 0);
        // The same editor prints a second time, so this also covers a fill that follows an emptied
        // table.
        Press(k, "B_PRINT_NO_VALORAT");
        QCOMPARE(prints.entries().size(), 2);
        QCOMPARE(PrintRows(k), 0);
    }

    // "shown" and "absent" hold fragments of the printed text. A fragment often spans neighbouring
    // cells, as in "2,00 100,00 200,00", which ties the figures to their column order and not just
    // to their presence.
    void printed_data() {
        kindColumn();
        QTest::addColumn<bool>("valued");
        QTest::addColumn<bool>("activeFirm");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QList<PrintLine>>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // The firm's and the customer's details shared by the valued rows of the three kinds. The
        // remarks are stored as "  Urgent " with blanks around them and expected here without.
        const QStringList heading{
            "Fusteria Pons", "NIF: 0000000001",     "Carrer Major 3 - Tel. 972000111",
            "17001 Girona",  "Cal Costa",           "Costa i Fills SL",
            "Plaça Nova 8",  "08001 Barcelona",     "Data: 01/03/2026",
            "NIF: B0002",    "Observacions: Urgent"};
        // 2 x 100 plus 1 x 300 make 500,00 net; 21 % of that is 105,00, and the total is 605,00.
        const QList<PrintLine> twoLines{kSimple,
                                        {"Taula extensible\r\namb quatre cadires", 1, 300, 0, 21}};
        // Without a firm the name prints as "Desconegut" and the other fields stay empty, so the
        // labels follow one another directly.
        const QStringList noFirm{"Desconegut NIF:", "- Tel."};

        // 2 x 1.250 is 2.500; less 10 % it is 2.250,00. VAT at 21 % adds 472,50, which gives
        // 2.722,50.
        const QList<PrintLine> discounted{{"Armari de roure", 2, 1250, 10, 21}};
        KindRow("quotes", "valued")
            << true << true << "B0002" << discounted
            << heading + QStringList{"Fusta de qualitat",
                                     "Pressupost: 12",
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
        // Leaving out the values blanks price, discount and amount in the lines, while the totals
        // still print. So 2.250,00 alone cannot be listed as absent; the pair "10,00 2.250,00",
        // discount and amount side by side, can.
        KindRow("quotes", "not valued")
            << false << true << "B0002" << discounted
            << QStringList{"Descripció Unitats Armari de roure 2,00 Total net: 2.250,00",
                           "TOTAL PRESSUPOST: 2.722,50"}
            << QStringList{"Unitats Preu", "Dte. %", "Import", "1.250,00", "10,00 2.250,00"};
        // The discount column depends on the lines: none has a discount here, so its heading goes
        // as well.
        KindRow("quotes", "no discount")
            << true << true << "B0002" << QList<PrintLine>{kSimple}
            << QStringList{"Descripció Unitats Preu Import", "Armari de roure 2,00 100,00 200,00"}
            << QStringList{"Dte. %"};
        // The VAT table has a row per rate: 200,00 at 21 % makes 242,00, and 20,00 at 4 % makes
        // 20,80, together 262,80.
        KindRow("quotes", "two VAT rates")
            << true << true << "B0002" << QList<PrintLine>{kSimple, {"Llibre", 1, 20, 0, 4}}
            << QStringList{"200,00 21,00 42,00 0,00 0,00 242,00", "20,00 4,00 0,80 0,00 0,00 20,80",
                           "TOTAL PRESSUPOST: 262,80"}
            << QStringList{};
        // The document is still stored under kFirm, but the firm itself is not added.
        KindRow("quotes", "no active firm") << true << false << "B0002" << QList<PrintLine>{kSimple}
                                            << noFirm << QStringList{"Fusteria", "Girona"};
        // The customer's "NIF:" label is followed at once by the remarks, which shows that nothing
        // was printed in between.
        KindRow("quotes", "no customer")
            << true << true << "" << QList<PrintLine>{kSimple} << QStringList{"NIF: Observacions"}
            << QStringList{"Costa", "Barcelona", "B0002"};
        // The figures stand beside the first line of the description, so in the extracted text the
        // second line comes after the amount.
        KindRow("quotes", "two-line description")
            << true << true << "B0002"
            << QList<PrintLine>{{"Taula extensible\r\namb quatre cadires", 1, 300, 0, 21}}
            << QStringList{"Taula extensible 1,00 300,00 300,00 amb quatre cadires"}
            << QStringList{};

        // Net amounts are 1.234,50, 18,00 (2 x 10 less 10 %), 50,00 and nothing for the transport:
        // 1.302,50. With VAT they come to 1.493,75, 18,72 and 55,00, in total 1.567,47. The 21 %
        // VAT is 259,245 before rounding and has to print as 259,25.
        const QList<PrintLine> threeRates{{"Armari de roure", 1, 1234.5, 0, 21},
                                          {"Llibre", 2, 10, 10, 4},
                                          {"Llum", 1, 50, 0, 10},
                                          {"Transport", 0, 0, 0, 21}};
        // The VAT rows print two zeros in a row for "R.E.", so three in a row could come only from
        // a transport line that printed its zeros. That is what the absent text looks for.
        KindRow("orders", "valued, three VAT rates")
            << true << true << "B0002" << threeRates
            << heading +
                   QStringList{
                       "Comanda: 12", "Descripció Unitats Preu Dte. % Import",
                       "Armari de roure 1,00 1.234,50 1.234,50", "Llibre 2,00 10,00 10,00 18,00",
                       "Llum 1,00 50,00 50,00",
                       // zero units, price and amount print blank
                       "Transport Total net: 1.302,50", "Base IVA % IVA R.E. % R.E. Total",
                       "18,00 4,00 0,72 0,00 0,00 18,72", "50,00 10,00 5,00 0,00 0,00 55,00",
                       "1.234,50 21,00 259,25 0,00 0,00 1.493,75", "TOTAL COMANDA: 1.567,47", "1/1"}
            << QStringList{"0,00 0,00 0,00"};
        // "10,00 18,00" is the discount and amount of "Llibre", and "1.234,50 1.234,50" the price
        // and amount of "Armari de roure". Both pairs vanish, although 18,00 and 1.234,50 remain
        // as VAT bases.
        KindRow("orders", "not valued")
            << false << true << "B0002" << threeRates
            << QStringList{"Descripció Unitats Armari de roure 1,00 Llibre 2,00 Llum 1,00 "
                           "Transport",
                           "Total net: 1.302,50", "18,00 4,00 0,72 0,00 0,00 18,72",
                           "TOTAL COMANDA: 1.567,47"}
            << QStringList{"Preu", "Dte. %", "Import", "10,00 18,00", "1.234,50 1.234,50"};
        KindRow("orders", "one VAT rate, no discount, a two-line description")
            << true << true << "B0002" << twoLines
            << QStringList{"Descripció Unitats Preu Import", "Armari de roure 2,00 100,00 200,00",
                           "Taula extensible 1,00 300,00 300,00 amb quatre cadires",
                           "Total net: 500,00",
                           "500,00 21,00 105,00 0,00 0,00 605,00 TOTAL COMANDA: 605,00"}
            << QStringList{"Dte. %"};
        KindRow("orders", "no active firm") << true << false << "B0002" << QList<PrintLine>{kSimple}
                                            << noFirm << QStringList{"Fusteria", "Girona"};

        // As threeRates without the 10 % line: 1.234,50 plus 18,00 is 1.252,50 net, and 1.493,75
        // plus 18,72 is 1.512,47 in total.
        const QList<PrintLine> twoRates{{"Armari de roure", 1, 1234.5, 0, 21},
                                        {"Llibre", 2, 10, 10, 4},
                                        {"Transport", 0, 0, 0, 21}};
        KindRow("delivery notes", "valued")
            << true << true << "B0002" << twoRates
            << heading +
                   QStringList{
                       "Albarà: 12", "Descripció Unitats Preu Dte. % Import",
                       "Armari de roure 1,00 1.234,50 1.234,50", "Llibre 2,00 10,00 10,00 18,00",
                       // zero units, price and amount print blank
                       "Transport Total net: 1.252,50", "Base IVA % IVA R.E. % R.E. Total",
                       "18,00 4,00 0,72 0,00 0,00 18,72",
                       "1.234,50 21,00 259,25 0,00 0,00 1.493,75", "TOTAL ALBARÀ: 1.512,47", "1/1"}
            << QStringList{"0,00 0,00 0,00"};
        // The net total, the VAT table and the final total stay on a delivery note without values;
        // the line figures go.
        KindRow("delivery notes", "not valued")
            << false << true << "B0002" << twoRates
            << QStringList{"Descripció Unitats Armari de roure 1,00 Llibre 2,00 Transport",
                           "Total net: 1.252,50", "18,00 4,00 0,72 0,00 0,00 18,72",
                           "TOTAL ALBARÀ: 1.512,47"}
            << QStringList{"Preu", "Dte. %", "Import", "10,00 18,00"};
        KindRow("delivery notes", "no discount, a two-line description")
            << true << true << "B0002" << twoLines
            << QStringList{"Descripció Unitats Preu Import", "Armari de roure 2,00 100,00 200,00",
                           "Taula extensible 1,00 300,00 300,00 amb quatre cadires",
                           "500,00 21,00 105,00 0,00 0,00 605,00 TOTAL ALBARÀ: 605,00"}
            << QStringList{"Dte. %"};
    }
    void printed() {
        QFETCH(QString, kind);
        QFETCH(bool, valued);
        QFETCH(bool, activeFirm);
        QFETCH(QString, customer);
        QFETCH(QList<PrintLine>, lines);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        const PrintKind& k = Kind(kind);
        // Left out for the "no active firm" rows, which need the firm to be missing when the
        // document prints.
        if (activeFirm)
            AddFirm();
        AddDocument(k, 12, customer, "  Urgent ");
        for (int i = 0; i < lines.size(); ++i)
            AddLine(k, 12, i + 1, lines[i]);
        // The document and its lines are stored before the editor opens on them.
        OpenSalesEditor(k.t, 12);
        QString printed;
        // The printed text comes back through the last argument. The name handed over, such as
        // "P-12", is that of the PDF without its extension.
        PrintOnce(Editor(k), valued ? "B_PRINT_VALORAT" : "B_PRINT_NO_VALORAT",
                  QString("%1-12").arg(k.pdf), printed);
        // A failed check inside a helper returns from the helper alone. Without this test the
        // function would go on with a text that may be empty.
        if (QTest::currentTestFailed())
            return;
        CheckPrinted(printed, shown, absent);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(PrintRows(k), 0);
    }

    // A cancelled print dialog prints nothing and shows nothing.
    void printDialogCancelled_data() { everyKind(); }
    void printDialogCancelled() {
        QFETCH(QString, kind);
        const PrintKind& k = Kind(kind);
        AddFirm();
        AddDocument(k, 4);
        AddLine(k, 4, 1, kSimple);
        OpenSalesEditor(k.t, 4);
        CapturedPrints prints;
        // Makes the print dialog answer as if the user had cancelled it. It has to be set before
        // the button is pressed.
        prints.setPrintAccepted(false);
        ScriptedDialogs boxes;
        Press(k, "B_PRINT_VALORAT");
        // Cancelling is no error, so no message box may appear.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(PrintRows(k), 0);
    }

    // A heading the not-valued print blanked comes back with the next print.
    void headingsComeBack_data() { everyKind(); }
    void headingsComeBack() {
        QFETCH(QString, kind);
        const PrintKind& k = Kind(kind);
        AddFirm();
        AddDocument(k, 5);
        // The 5 % discount brings the "Dte. %" column in, so its heading has to come back too. The
        // amount is 80 less 5 %, 76,00.
        AddLine(k, 5, 1, {"Porta", 1, 80, 5, 21});
        OpenSalesEditor(k.t, 5);
        CapturedPrints prints;
        // Both prints come from one open editor, the print without values first. In the other
        // order a heading left blank would go unnoticed.
        Press(k, "B_PRINT_NO_VALORAT");
        Press(k, "B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 2);
        // Entries are kept in the order they were printed: 0 is the one without values, 1 the
        // valued one.
        QVERIFY(!PrintedText(prints.entries()[0]).contains("Unitats Preu"));
        QVERIFY(PrintedText(prints.entries()[1]).contains("Descripció Unitats Preu Dte. % Import"));
        QVERIFY(PrintedText(prints.entries()[1]).contains("Porta 1,00 80,00 5,00 76,00"));
    }

    // The headings in the interface language; the layout is kept, so back in
    // Catalan its headings are Catalan again.
    void headingsInEachLanguage_data() {
        // "language" is the value given to IdiomaActual: 1 for Spanish and 2 for English in these
        // rows, with 0 for the Catalan print that follows.
        kindColumn();
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("catalan");
        // What the second print, back in Catalan, has to show. The line printed has no discount,
        // so its headings go without "Dte. %".
        const QStringList quote{"Pressupost: 6", "Descripció Unitats Preu Import",
                                "Total net:",    "TOTAL PRESSUPOST:",
                                "Firma Client",  "Firma Instal·lador"};
        KindRow("quotes", "Spanish")
            << 1 << QStringList{"Presupuesto: 6", "Fecha:",
                                "Observaciones:", "Descripción Unidades Precio Importe",
                                "Total neto:",    "TOTAL PRESUPUESTO:",
                                "Firma Cliente",  "Firma Instalador"}
            << quote;
        KindRow("quotes", "English")
            << 2
            << QStringList{"Quote: 6",   "Date:", "Remarks:",     "Description Units Price Amount",
                           "Net total:", "VAT %", "QUOTE TOTAL:", "Customer's signature"}
            << quote;
        const QStringList order{"Comanda: 6", "TOTAL COMANDA:"};
        KindRow("orders", "Spanish")
            << 1 << QStringList{"Pedido: 6",      "Fecha:",
                                "Observaciones:", "Descripción Unidades Precio Importe",
                                "Total neto:",    "TOTAL PEDIDO:"}
            << order;
        KindRow("orders", "English")
            << 2
            << QStringList{"Order: 6",   "Date:", "Remarks:",    "Description Units Price Amount",
                           "Net total:", "VAT %", "ORDER TOTAL:"}
            << order;
        const QStringList note{"Albarà: 6", "TOTAL ALBARÀ:"};
        KindRow("delivery notes", "Spanish")
            << 1 << QStringList{"Albarán: 6",     "Fecha:",
                                "Observaciones:", "Descripción Unidades Precio Importe",
                                "Total neto:",    "TOTAL ALBARÁN:"}
            << note;
        KindRow("delivery notes", "English") << 2 << QStringList{"Delivery note: 6",
                                                                 "Date:",
                                                                 "Remarks:",
                                                                 "Description Units Price Amount",
                                                                 "Net total:",
                                                                 "VAT %",
                                                                 "DELIVERY NOTE TOTAL:"}
                                             << note;
    }
    void headingsInEachLanguage() {
        QFETCH(QString, kind);
        QFETCH(int, language);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, catalan);
        const PrintKind& k = Kind(kind);
        AddFirm();
        AddDocument(k, 6);
        AddLine(k, 6, 1, kSimple);
        // Set before the editor opens, so the window and the first print are both in the row's
        // language.
        IdiomaActual = language;
        OpenSalesEditor(k.t, 6);
        CapturedPrints prints;
        Press(k, "B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 1);
        CheckPrinted(PrintedText(prints.entries()[0]), shown);
        if (QTest::currentTestFailed())
            return;
        // The language changes while the editor stays open, so the second print has to set its
        // headings afresh and not keep those of the first.
        IdiomaActual = 0;
        Press(k, "B_PRINT_VALORAT");
        QCOMPARE(prints.entries().size(), 2);
        CheckPrinted(PrintedText(prints.entries()[1]), catalan);
    }

    // Five VAT rates: the box in the interface language, nothing printed; the
    // e-mail shows it too and writes no PDF and starts no mail sender.
    void fiveVatRatesRefused_data() {
        kindColumn();
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        const QString catalan = "El document té més de quatre tipus d'IVA: no es pot imprimir.";
        KindRow("quotes", "Catalan") << 0 << catalan;
        // The three languages are tried on quotes; orders and delivery notes check the refusal in
        // Catalan alone.
        KindRow("quotes", "Spanish")
            << 1 << "El documento tiene más de cuatro tipos de IVA: no se puede imprimir.";
        KindRow("quotes", "English")
            << 2 << "The document has more than four VAT rates: it cannot be printed.";
        KindRow("orders", "Catalan") << 0 << catalan;
        KindRow("delivery notes", "Catalan") << 0 << catalan;
    }
    void fiveVatRatesRefused() {
        QFETCH(QString, kind);
        QFETCH(int, language);
        QFETCH(QString, expected);
        const PrintKind& k = Kind(kind);
        AddFirm();
        AddDocument(k, 10);
        // Five different rates, one more than the four a document can print. Five lines at fewer
        // rates would not be refused.
        const double rates[] = {21, 10, 4, 5, 2};
        for (int i = 0; i < 5; ++i)
            AddLine(k, 10, i + 1, {"Article", 1, 10, 0, rates[i]});
        IdiomaActual = language;
        const QString mailed = FakeMailSender(folder());
        OpenSalesEditor(k.t, 10);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        Press(k, "B_PRINT_VALORAT");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, expected);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Buttons(dialogs::Ok));
        QCOMPARE(prints.entries().size(), 0);
        // The refusal must leave no rows behind in the print table either.
        QCOMPARE(PrintRows(k), 0);

        // Forgets the box of the print, so that the count of 1 below belongs to the e-mail.
        boxes.clear();
        Press(k, "B_EMAIL");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, expected);
        QCOMPARE(prints.entries().size(), 0);
        // No PDF was put there beforehand, so one found here could only have been written by the
        // refused e-mail.
        QVERIFY(!QFile::exists(Pdf(k, 10)));
        CheckNothingMailed(mailed);
    }

    // The e-mail: the PDF written over an older one, the mail sender started
    // with its path, ";" and the customer's address, trimmed, the status
    // window showing the second stage meanwhile and gone at the end.
    void email_data() {
        kindColumn();
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("status");
        const QString catalan = "Generant el missatge d'email amb l'arxiu adjunt...";
        // An empty address in the data is stored as NULL by the test.
        KindRow("quotes", "no address, Catalan") << 0 << "" << catalan;
        KindRow("quotes", "an address, Spanish")
            << 1 << "comandes@costa.example"
            << "Generando el mensaje de email con el archivo adjunto...";
        // The blanks are stored as they are; the sender has to receive the address without them.
        KindRow("quotes", "an address with blanks, English")
            << 2 << " comandes@costa.example "
            << "Creating the email message with the attachment...";
        KindRow("orders", "an address, Catalan") << 0 << "comandes@costa.example" << catalan;
        KindRow("delivery notes", "an address, Catalan")
            << 0 << "comandes@costa.example" << catalan;
    }
    void email() {
        QFETCH(QString, kind);
        QFETCH(int, language);
        QFETCH(QString, address);
        QFETCH(QString, status);
        const PrintKind& k = Kind(kind);
        AddFirm();
        // Replaces the address init() gave the customer with the one of this row.
        Connexio.execute("UPDATE CLIENTS SET EMAIL_CLI = ? WHERE NIF_CLI = 'B0002'",
                         {address.isEmpty() ? QVariant() : QVariant(address)});
        AddDocument(k, 57);
        AddLine(k, 57, 1, kSimple);
        IdiomaActual = language;
        const QString mailed = FakeMailSender(folder());
        // The Temp folder has to exist before the older PDF can be written into it.
        CrearCarpetes(CarpetaTemp);
        const QString pdf = Pdf(k, 57);
        // Stands in for an earlier print of the same name; the e-mail has to replace its contents.
        WriteFile(pdf, "an older print");
        OpenSalesEditor(k.t, 57);
        ScriptedDialogs boxes;
        QString shownStatus;
        // Press does not return until the e-mail is done, so the status window has to be read from
        // a timer set beforehand, which fires while the handler processes events. If the window is
        // not open at 800 ms, shownStatus stays empty and the comparison below fails.
        QTimer::singleShot(800, [&] {
            if (auto* label = FormulariObert("F_Status")
                                  ? FormulariObert("F_Status")->findChild<QLabel*>("L_STATUS")
                                  : nullptr)
                shownStatus = label->text();
        });
        QElapsedTimer clock;
        clock.start();
        Press(k, "B_EMAIL");
        // The e-mail has to take at least a second, which also means the 800 ms reading fell
        // within it.
        QVERIFY(clock.elapsed() >= 1000);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(shownStatus, status);
        CheckMailed(pdf, mailed, address.trimmed());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(
            ReadText(mailed).endsWith(QString("/Temp/%1-57.pdf;").arg(k.pdf) + address.trimmed()));
        QCOMPARE(PrintRows(k), 0);
    }

    // An older PDF of that name (another firm's document) is never mailed in
    // place of this one: a document without lines writes no file, deletes
    // the old one and starts nothing; a PDF that cannot be written (a full
    // disk, a folder in its place) is shown and nothing is mailed.
    void noMailWithoutAFreshPdf_data() {
        kindColumn();
        QTest::addColumn<NoFreshPdf>("why");
        // A document without lines is tried on all three kinds; the two failures below on one kind
        // each.
        for (const auto& [row, kind] : kKinds)
            KindRow(row, "no lines") << NoFreshPdf::NoLines;
        KindRow("orders", "the PDF fails") << NoFreshPdf::FailingWriter;
        KindRow("delivery notes", "a folder in the PDF's place") << NoFreshPdf::FolderInItsPlace;
    }
    void noMailWithoutAFreshPdf() {
        QFETCH(QString, kind);
        QFETCH(NoFreshPdf, why);
        const PrintKind& k = Kind(kind);
        AddFirm();
        AddDocument(k, 17);
        // The failing cases need a line, or they would end as a document without lines before any
        // PDF was tried.
        if (why != NoFreshPdf::NoLines)
            AddLine(k, 17, 1, kSimple);
        const QString mailed = FakeMailSender(folder());
        const QString pdf = Pdf(k, 17);
        CrearCarpetes(CarpetaTemp);
        // The inner folder "x" keeps the one named like the PDF from being empty, so it cannot be
        // removed as a plain file or as an empty folder.
        if (why == NoFreshPdf::FolderInItsPlace)
            QVERIFY(QDir().mkpath(pdf + "/x"));
        else
            WriteFile(pdf, "another firm's document 17");
        OpenSalesEditor(k.t, 17);
        // Declared at function level so that the failure lasts until the test ends, through the
        // button press and the checks after it.
        std::unique_ptr<FailingPdf> failing;
        if (why == NoFreshPdf::FailingWriter)
            failing = std::make_unique<FailingPdf>();
        ScriptedDialogs boxes;
        Press(k, "B_EMAIL");
        // Nothing to print is passed over in silence; a PDF that could not be written has to be
        // reported as critical.
        if (why == NoFreshPdf::NoLines) {
            QCOMPARE(boxes.count(), 0);
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        }
        if (why == NoFreshPdf::FailingWriter)
            QCOMPARE(boxes.last().text, QString("1008 - Creating PDF..."));
        // Neither the old PDF nor a half-written one may remain. The folder case is left out
        // because QFile::exists is true for a folder as well.
        if (why != NoFreshPdf::FolderInItsPlace)
            QVERIFY(!QFile::exists(pdf));
        // Checked in all the cases: whatever stopped the PDF, the sender must not have been
        // started.
        CheckNothingMailed(mailed);
        if (QTest::currentTestFailed())
            return;
        // A print that failed leaves its rows to the next fill.
        if (why != NoFreshPdf::FolderInItsPlace)
            QCOMPARE(PrintRows(k), why == NoFreshPdf::FailingWriter ? 1 : 0);
    }
};

// Makes the main() that runs the tests. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestImpressioDocuments)
#include "tst_impressiodocuments.moc"
