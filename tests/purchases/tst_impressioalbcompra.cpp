// Engines: SQLite and PostgreSQL
// The printed purchase note from its window's "Valorat": the header saved,
// the lines through the delivery note's print table with their unit costs,
// the layout with the firm and supplier blocks, the VAT rows of the note's
// footer and its headings in three languages, the table emptied after.
#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "delivery_notes/ImpressioAlbara.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/report/report.h"
#include "purchases/DR_FactCompra_Valorat.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/ImpressioAlbCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "support/CapturedPrints.h"
#include "support/HeldWrite.h"
#include "support/PdfText.h"
#include "support/PrintedDocuments.h"
#include "support/PurchaseDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// Stores a purchase note straight in the database, opens it in its window, presses the print
// button and compares the text of the captured print with what was stored. A Line is one article
// line as a test describes it; addLine turns it into the line row and the VAT footer row that go
// with the note. The lines pass through a print table on the local connection that has to be empty
// again afterwards, so several tests finish by counting its rows. The desk made in init must exist
// before a note is added, and the note's rows before its window opens.
struct Line {
    QString description;
    double units;
    double cost;
    QString vatCode;
    double vat;
};
Q_DECLARE_METATYPE(Line)

namespace dialogs = platform::dialogs;
using platform::report::Report;

namespace {

const QString& kFirm = PurchaseDesk::kFirm;

// The note's line and its footer row, as the note window writes them: the net
// amount is cost x units, one footer row per VAT type.
void addLine(const QString& number, int line, const Line& l) {
    // The net is rounded first, and the VAT is taken from the rounded net and then rounded itself:
    // 1 x 1,234.50 at 21 % gives 259.245, stored as 259.25.
    const double net = Arrodonir(l.units * l.cost, 2);
    const double vat = Arrodonir(net * l.vat / 100, 2);
    // The unit price 99 and the discount 7 are there to be left out: the note prints the cost, and
    // printed_data lists "99,00" and "7,00" among the absent texts. The surcharge stays 0 on each
    // line.
    Connexio.execute("INSERT INTO ALBCOMPRALIN (NUMALB_ACL, EMPRESA_ACL, LIN_ACL, ARTICLE_ACL, "
                     "DESCRIPCIO_ACL, COST_ACL, UNITATS_ACL, PORC_IVA_ACL, PORC_RE_ACL, "
                     "IMPORT_NET_ACL, IMPORT_BRUT_ACL, PREU_UNITARI_ACL, DTE_ACL) "
                     "VALUES (?, ?, ?, 'VAR', ?, ?, ?, ?, 0, ?, ?, 99, 7)",
                     {number, kFirm, line, l.description, l.cost, l.units, l.vat, net, net + vat});
    // A line without an amount gets no footer row, so a note made only of such lines has no VAT
    // rows to print.
    if (net == 0)
        return;
    // One row per note, firm and VAT code: a second line of the same code adds to it. Lines of
    // 25.00 and 300.00 under "GN" at 21 % end as one row with base 325.00, VAT 68.25 and total
    // 393.25.
    if (Connexio
            .scalar("SELECT COUNT(*) FROM ALBCOMPRAPEU WHERE NUMALB_ACP = ? AND EMPRESA_ACP = ? "
                    "AND TIPUS_IVA_ACP = ?",
                    {number, kFirm, l.vatCode})
            .toInt() > 0)
        Connexio.execute("UPDATE ALBCOMPRAPEU SET BASE_ACP = BASE_ACP + ?, IVA_ACP = IVA_ACP + ?, "
                         "IMPORT_ACP = IMPORT_ACP + ? WHERE NUMALB_ACP = ? AND EMPRESA_ACP = ? "
                         "AND TIPUS_IVA_ACP = ?",
                         {net, vat, net + vat, number, kFirm, l.vatCode});
    else
        Connexio.execute("INSERT INTO ALBCOMPRAPEU (NUMALB_ACP, EMPRESA_ACP, TIPUS_IVA_ACP, "
                         "DESC_IVA_ACP, PORC_IVA_ACP, PORC_RE_ACP, BASE_ACP, IVA_ACP, RE_ACP, "
                         "IMPORT_ACP) VALUES (?, ?, ?, 'IVA', ?, 0, ?, ?, 0, ?)",
                         {number, kFirm, l.vatCode, l.vat, net, vat, net + vat});
}

int printRows() {
    return ConnexioLocal.scalar("SELECT COUNT(*) FROM ALBARALIN_VALORAT_IMPR").toInt();
}

// Net 25.00, VAT 5.25, total 30.25; on paper the line reads "Cargol 2,00 12,50 25,00".
const Line kSimple{"Cargol", 2, 12.5, "GN", 21};

} // namespace

class TestImpressioAlbCompra : public QObject {
    Q_OBJECT
    std::unique_ptr<PurchaseDesk> desk_;
    F_AlbCompra* window_ = nullptr;

    // A note of supplier P1 dated 1 March 2026 with those remarks.
    QString addNote(const QString& remarks = {}) {
        const QString number = PurchaseDesk::AddNote();
        // The fixed date lets printed_data expect "Data: 01/03/2026" on whatever day the tests
        // run. Empty remarks are stored as NULL, not as an empty text.
        Connexio.execute("UPDATE ALBCOMPRACAP SET DATA_ACC = '2026-03-01', OBSR_ACC = ? "
                         "WHERE NUMALB_ACC = ?",
                         {remarks.isEmpty() ? QVariant() : QVariant(remarks), number});
        return number;
    }
    void open(const QString& number) { window_ = PurchaseDesk::OpenNote(number); }
    // Needs open() first. click() runs the button's directly connected handlers before it returns,
    // so the captured print can be checked on the next line.
    void printValued() { window_->findChild<QPushButton*>("B_PRINT_VALORAT")->click(); }

private slots:
    // Fills in the address fields of the firm and of supplier P1, so that both blocks of the
    // layout have texts to look for.
    void init() {
        desk_ = std::make_unique<PurchaseDesk>();
        Connexio.execute("UPDATE EMPRESES SET ADREÇA_EMP = 'Carrer Major 3', TELEFON_EMP = "
                         "'972000111', CP_EMP = '17001', LOCALITAT_EMP = 'Girona'");
        Connexio.execute("UPDATE PROVEIDORS SET NOM_COMERCIAL_PRO = 'Ferreteria Puig', "
                         "ADREÇA_PRO = 'Carrer del Ferro 9', CP_PRO = '08500', LOCALITAT_PRO = "
                         "'Vic' WHERE NIF_PRO = 'P1'");
    }
    void cleanup() {
        {
            // Stays in force while the desk is torn down, so that a box raised by a closing window
            // does not wait for a user; the inner braces end it only after that.
            ScriptedDialogs boxes;
            desk_.reset();
        }
        window_ = nullptr;
        // A failed check leaves headingsInEachLanguage before it sets the language back; the reset
        // here keeps the next test in Catalan.
        IdiomaActual = 0;
    }

    // The print table as the print finds it: the unit cost in the price
    // column, the net amount, no discount, a two-line description ending in
    // the no-break space; empty again once the note has printed.
    void printTable() {
        const QString number = addNote();
        addLine(number, 2, {"Segona\r\nde dues línies", 1, 5, "GN", 21});
        addLine(number, 1, {"Primera", 3, 2.5, "GN", 21});
        // Fills the print table without the window, since a print from the window empties it
        // before it can be read.
        OmplirImpressio_AlbCompra(number, kFirm);
        const auto rows = ConnexioLocal.selectRows(
            "SELECT LIN_AL, ARTICLE_AL, DESCRIPCIO_AL, UNITATS_AL, PREU_UNITARI_AL, "
            "TOTAL_IMPORT_AL, DTE_AL FROM ALBARALIN_VALORAT_IMPR ORDER BY LIN_AL");
        QCOMPARE(rows.size(), 2);
        // 3 x 2.5 = 7.5. mid(0, 6) leaves out the seventh column, the discount, which the next
        // check wants to be null and not 0.
        QCOMPARE(rows[0].mid(0, 6), (QVariantList{1, "VAR", "Primera", 3.0, 2.5, 7.5}));
        QVERIFY(rows[0][6].isNull());
        QCOMPARE(rows[1][2].toString(), QString("Segona\r\nde dues línies") + QChar(160));
        QCOMPARE(TotalNetImpressio_Document(DadesImpressioAlbara), 12.5);
        // Another firm's note of the same number copies nothing.
        OmplirImpressio_AlbCompra(number, "0000000002");
        // The two rows of the first fill are gone as well: a new fill does not add to what an
        // earlier one left.
        QCOMPARE(printRows(), 0);

        open(number);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        printValued();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(prints.entries()[0].output, CapturedPrints::Output::Printer);
        QCOMPARE(printRows(), 0);
    }

    // Another firm active and handed first by the database: the note still
    // heads with its own firm.
    void theNotesFirmHeadsIt() {
        Connexio.execute("DELETE FROM EMPRESES");
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) VALUES "
                         "('0000000002', 'Firma Dos', -1)");
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP, IVA_EMP, "
                         "RE_EMP) VALUES (?, 'Firma U', -1, -1, -1)",
                         {kFirm});
        const QString number = addNote();
        addLine(number, 1, kSimple);
        open(number);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        printValued();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 1);
        CheckPrinted(PrintedText(prints.entries()[0]), {"Firma U", "NIF: " + kFirm},
                     {"Firma Dos", "0000000002"});
    }

    // Each row gives the lines, the texts that must be found in the print and the texts that must
    // not. One text can run across several cells, which also fixes their order. In the first row
    // the two VAT totals add up to the note's: 1,493.75 + 20.80 = 1,514.55.
    void printed_data() {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");

        // Two VAT types: their rows in the order of their codes ("GN" before
        // "RD"), not of their percentages or of the lines; rows 3 and 4 blank.
        QTest::newRow("two VAT rates")
            << QList<Line>{{"Llibre", 2, 10, "RD", 4},
                           {"Armari de roure", 1, 1234.5, "GN", 21},
                           {"Transport", 0, 0, "GN", 21}}
            << QStringList{"Firma U", "NIF: 0000000001", "Carrer Major 3 - Tel. 972000111",
                           "17001 Girona", "Ferreteria Puig", "Ferros", "Carrer del Ferro 9",
                           "08500 Vic", "Albarà: 1", "Data: 01/03/2026", "NIF: P1",
                           "Observacions: Urgent", "Descripció Unitats Cost Import",
                           "Llibre 2,00 10,00 20,00", "Armari de roure 1,00 1.234,50 1.234,50",
                           // zero units, cost and amount print blank
                           "Transport Total net: 1.254,50",
                           "Base IVA % IVA R.E. % R.E. Total "
                           "1.234,50 21,00 259,25 0,00 0,00 1.493,75 "
                           "20,00 4,00 0,80 0,00 0,00 20,80 "
                           "TOTAL ALBARÀ: 1.514,55",
                           "1/1"}
            << QStringList{"0,00 0,00 0,00", "Dte", "99,00", "7,00"};
        // Units 0 at cost 3: the cost prints, the zero units and amount stay blank, and without a
        // footer row no VAT rate may appear. The two totals still print as 0,00.
        QTest::newRow("every amount zero")
            << QList<Line>{{"Mostra", 0, 3, "GN", 21}}
            << QStringList{"Descripció Unitats Cost Import Mostra 3,00 Total net: 0,00",
                           "Total TOTAL ALBARÀ: 0,00"}
            << QStringList{"21,00"};
        // The amounts come after the first line of the description, and its second line follows
        // them. Both articles are "GN", so the footer has a single row: 25.00 + 300.00 = 325.00.
        QTest::newRow("a two-line description")
            << QList<Line>{kSimple, {"Taula extensible\r\namb quatre cadires", 1, 300, "GN", 21}}
            << QStringList{"Cargol 2,00 12,50 25,00",
                           "Taula extensible 1,00 300,00 300,00 amb quatre cadires",
                           "325,00 21,00 68,25 0,00 0,00 393,25 TOTAL ALBARÀ: 393,25"}
            << QStringList{};
    }
    void printed() {
        QFETCH(QList<Line>, lines);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        const QString number = addNote("  Urgent ");
        // The index becomes the line number, counted from 1. The order of the lines is also the
        // order in which footer rows are first stored: in "two VAT rates" that is "RD" before
        // "GN", the reverse of what must print.
        for (int i = 0; i < lines.size(); ++i)
            addLine(number, i + 1, lines[i]);
        open(number);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        printValued();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 1);
        CheckPrinted(PrintedText(prints.entries()[0]), shown, absent);
        QCOMPARE(printRows(), 0);
        // The same again: the layout kept from the first print changes nothing.
        printValued();
        QCOMPARE(prints.entries().size(), 2);
        QCOMPARE(PrintedText(prints.entries()[1]), PrintedText(prints.entries()[0]));
    }

    // The firm block is the first active firm's, whichever firm is current;
    // a note without a known supplier prints the supplier block empty.
    void firmAndSupplierBlocks() {
        // Stored as inactive, with ACTIU_EMP 0, so its name must not reach the paper.
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) VALUES "
                         "('0000000002', 'Firma Dos', 0)");
        const QString number = addNote();
        // P9 stands for a supplier that is not known. It is set before the window opens and must
        // leave no trace in the print, neither a name nor the code itself.
        Connexio.execute("UPDATE ALBCOMPRACAP SET PROVEIDOR_ACC = 'P9' WHERE NUMALB_ACC = ?",
                         {number});
        addLine(number, 1, kSimple);
        open(number);
        CapturedPrints prints;
        printValued();
        QCOMPARE(prints.entries().size(), 1);
        CheckPrinted(PrintedText(prints.entries()[0]),
                     {"Firma U", "NIF:", "Cargol 2,00 12,50 25,00"},
                     {"Firma Dos", "Ferros", "Ferreteria", "P9"});
    }

    // A note without lines prints nothing and says nothing.
    void withoutLines() {
        const QString number = addNote();
        open(number);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        printValued();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 0);
        QCOMPARE(printRows(), 0);
    }

    // Five VAT types: the sales documents' box and nothing printed.
    void fiveVatRatesRefused() {
        const QString number = addNote();
        // Codes and rates pair up by index. Five different codes give five footer rows, one more
        // than the four a printed note can take.
        const char* codes[] = {"GN", "RD", "SR", "XX", "YY"};
        const double rates[] = {21, 10, 4, 5, 2};
        for (int i = 0; i < 5; ++i)
            addLine(number, i + 1, {"Article", 1, 10, codes[i], rates[i]});
        open(number);
        CapturedPrints prints;
        ScriptedDialogs boxes;
        printValued();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("El document té més de quatre tipus d'IVA: no es pot imprimir."));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(prints.entries().size(), 0);
        QCOMPARE(printRows(), 0);
    }

    // The header is saved first and prints as saved; when the save fails its
    // box is shown and the note still prints, as stored.
    void theHeaderIsSavedFirst_data() {
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("absent");
        QTest::newRow("saved") << false << 0 << "Observacions: Després"
                               << "Abans";
        QTest::newRow("save fails") << true << 1 << "Observacions: Abans"
                                    << "Després";
    }
    void theHeaderIsSavedFirst() {
        QFETCH(bool, saveFails);
        QFETCH(int, boxes);
        QFETCH(QString, shown);
        QFETCH(QString, absent);
        const QString number = addNote("Abans");
        addLine(number, 1, kSimple);
        open(number);
        CapturedPrints prints;
        ScriptedDialogs shownBoxes;
        // Changes only the field in the window. The database still holds "Abans", so the remark
        // that prints tells whether the save took place.
        window_->findChild<QLineEdit*>("TXT_OBSR_ACC")->setText("Després");
        {
            // The held write touches the same header row that the print wants to save, which is
            // what makes the save fail. The braces release it before the results are checked.
            std::unique_ptr<HeldWrite> held;
            if (saveFails)
                held = std::make_unique<HeldWrite>(
                    "UPDATE ALBCOMPRACAP SET ESTAT_ACC = 0 WHERE NUMALB_ACC = ?",
                    QVariantList{number});
            printValued();
        }
        QCOMPARE(shownBoxes.count(), boxes);
        if (saveFails)
            QCOMPARE(shownBoxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(prints.entries().size(), 1);
        CheckPrinted(PrintedText(prints.entries()[0]), {shown, "Cargol 2,00 12,50 25,00"},
                     {absent});
        QCOMPARE(printRows(), 0);
    }

    // Catalan has no row of its own; the test prints a second time in it after each of the two
    // languages.
    void headingsInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Spanish")
            << 1 << QStringList{"Albarán: 1",     "Fecha:",
                                "Observaciones:", "Descripción Unidades Coste Importe",
                                "Total neto:",    "TOTAL ALBARÁN:"}
            << "Albarán de Compra 1";
        QTest::newRow("English") << 2 << QStringList{"Purchase note: 1",
                                                     "Date:",
                                                     "Remarks:",
                                                     "Description Units Cost Amount",
                                                     "Net total:",
                                                     "VAT %",
                                                     "PURCHASE NOTE TOTAL:"}
                                 << "Purchase Note 1";
    }
    // The headings, and the name a print to a file proposes, in the user's
    // language.
    void headingsInEachLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, shown);
        QFETCH(QString, fileName);
        const QString number = addNote();
        addLine(number, 1, kSimple);
        IdiomaActual = language;
        open(number);
        CapturedPrints prints;
        printValued();
        QCOMPARE(prints.entries().size(), 1);
        CheckPrinted(PrintedText(prints.entries()[0]), shown, {});
        QCOMPARE(prints.entries()[0].document.fileName, fileName);
        // The window stays open while the language changes. The second print must follow the
        // change, so headings and file name have to be chosen at each print and not kept from the
        // first one.
        IdiomaActual = 0;
        printValued();
        CheckPrinted(PrintedText(prints.entries()[1]), {"Albarà: 1", "TOTAL ALBARÀ:"}, {});
        QCOMPARE(prints.entries()[1].document.fileName, QString("Albarà de Compra 1"));
    }

    // Builds the layout without a note or a print and checks it by section number: 2 holds the
    // headings, 3 the line fields, 4 the page number and 5 the totals with the VAT rows. A control
    // moved or renamed in the layout has to be changed here too.
    void layout() {
        Report report = NouDR_FactCompra_Valorat();
        QCOMPARE(report.title(), QString("Albara"));
        QCOMPARE(report.section(2).height, 3240);
        QCOMPARE(report.section(3).height, 285);
        QCOMPARE(report.section(4).height, 506);
        QCOMPARE(report.section(5).height, 2539);
        QCOMPARE(report.control(2, "L_RAO_SOCIAL_EMP").font->family, QString("Garamond"));
        QCOMPARE(report.control(2, "L_RAO_SOCIAL_EMP").caption, QString("RAO _SOCIAL_EMP"));
        QCOMPARE(report.control(2, "L_COST_ACL").left, 8055);
        QCOMPARE(report.control(2, "L_TOTAL_IMPORT_ACL").width, 1710);
        QVERIFY(report.control(2, "L_TOTAL_IMPORT_ACL").border);
        QVERIFY(report.control(2, "L_NOM_FISCAL").canGrow);
        QCOMPARE(report.control(2, "L_TXT_OBSR").font->pointSize, 12.0);
        // The control is named after the purchase line but reads a column of the print table,
        // whose fields end in _AL. canGrow lets it take the second line of a description.
        QCOMPARE(report.control(3, "TXT_DESCRIPCIO_ACL").dataField, QString("DESCRIPCIO_AL"));
        QVERIFY(report.control(3, "TXT_DESCRIPCIO_ACL").canGrow);
        QCOMPARE(report.control(3, "TXT_TOTAL_IMPORT_AL").left, 8985);
        QCOMPARE(report.control(3, "TXT_TOTAL_IMPORT_AL").width, 1755);
        // The note prints no discount, so the layout must not have this field at all.
        QVERIFY(!report.find(3, "TXT_DTE_AL"));
        // Prints as "1/1" on a note of one page: the page, then the number of pages.
        QCOMPARE(report.section(4).controls.first().caption, QString("%p/%P"));
        QCOMPARE(report.section(4).controls.first().font->family, QString("Times New Roman"));
        QCOMPARE(report.control(5, "L_NETO").top, 135);
        QVERIFY(report.control(5, "L_NETO").font->bold);
        QVERIFY(!report.control(5, "L_NETO_IMP").font->bold);
        QCOMPARE(report.control(5, "L_BASE").top, 555);
        QVERIFY(report.control(5, "L_BASE").border);
        // The number at the end of the name is the VAT row, so the checks on _1 and _4 cover the
        // first row and the last one that a note can fill.
        QCOMPARE(report.control(5, "L_RE_IMP_1").left, 8625);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").left, 9720);
        QCOMPARE(report.control(5, "L_IMPORT_BRUT_4").top, 1635);
        QVERIFY(!report.control(5, "L_IMPORT_BRUT_4").border);
        QCOMPARE(report.control(5, "L_IMPORT_TOTAL").top, 1995);
        QCOMPARE(report.control(5, "L_IMPORT_TOTAL_IMP").top, 1980);
        QCOMPARE(report.control(5, "L_IMPORT_TOTAL_IMP").left, 9000);
    }
};

QTEST_MAIN(TestImpressioAlbCompra)
#include "tst_impressioalbcompra.moc"
