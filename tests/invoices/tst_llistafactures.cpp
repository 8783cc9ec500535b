// Engines: SQLite and PostgreSQL
// Gestió > Factures: the invoice search window and the list over its filters,
// the rows they list, plain rows one at a time whatever the customer, the
// rights, and the lock kept by creating, opening and deleting an invoice.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "invoices/F_FacturesM.h"
#include "invoices/F_FacturesS.h"
#include "invoices/rules/M_Factures.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

// Bound to the firm of the shared list helpers instead of repeating its number, so that invoices
// added here belong to the firm whose list is opened.
const QString& kFirm = kListFirm;

// The customer's name is looked up in CLIENTS, so the customers must be stored first; an unknown
// one would leave the name NULL. The customer is bound twice, for the column and for the lookup.
void AddInvoice(int number, const QString& date, const QString& customer, double amount,
                const QString& firm = kFirm) {
    Connexio.execute(
        "INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC, CLIENT_FC, CLIENT_DESC_FC, "
        "OBSR_FC, IMPORT_FC) VALUES (?, ?, ?, ?, "
        "(SELECT RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?), 'Obra', ?)",
        {number, firm, date, customer, customer, amount});
}

// Every line gets the description "Peça", which is what the description filter "Pe" looks for.
void AddLine(int number, int line, const QString& article) {
    AddListedLine(TaulesFactura, number, line, article, "Peça");
}

// Counts what is stored, whereas Numbers() tells what the list shows; the two can differ until the
// list is read again.
int Invoices() {
    return StoredDocuments(TaulesFactura);
}

// Looks the window up on each call, so no test keeps a pointer to a list that has been closed. The
// list must be open.
F_FacturesM* List() {
    return Loaded<F_FacturesM>();
}

// "F" is the document kind under which the tests lock invoices too. The result names the
// workstations, such as EQUIP-A, and is empty when the invoice is free.
QStringList LockHolders(int number) {
    return LockHolders("F", kFirm, number);
}

QStringList Column(int index) {
    return GridColumn(List()->graella(), index);
}

// The invoice numbers as the grid shows them, as text and in row order, so comparing them also
// checks the sorting.
QStringList Numbers() {
    return Column(0);
}

} // namespace

// Each test stores invoices, opens the list by way of the search window, and compares the grid,
// the open forms and the stored locks. The tests run as EQUIP-A; the second connection, b(), plays
// EQUIP-B.
class TestLlistaFactures : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static F_FacturesS* openSearch() { return OpenFromMenu<F_FacturesS>("M_Factures"); }
    // When a test has already opened the search window and typed into it, the list follows those
    // filters, so filters are to be typed before this call.
    static F_FacturesM* openList() {
        return OpenDocumentList<F_FacturesS, F_FacturesM>("M_Factures", "B_Factures");
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        // The order matters: the desk provides the database, the customers must be there before
        // AddInvoice looks up their names, and the menu needs the main window.
        stations_ = StartEditorDesk();
        AddListCustomers();
        ShowMainWindow();
    }
    void cleanup() {
        CloseEditorDesk(stations_);
        // Some tests switch the interface language, which is global; back to Catalan, or the
        // captions and messages expected by the next test would not match.
        EstablirIdioma(0);
    }

    // The menu opens the search window on its defaults, without a button for
    // open invoices; the list holds the firm's invoices of the last month,
    // the pro-forma 0 too, and the search window waits under it.
    void searchOpensOnTheDefaults() {
        // Five invoices, three of them expected: number 3 is two months old and number 4 belongs
        // to another firm, so the date and the firm each leave one out.
        AddInvoice(0, DaysAgo(3), "B1", 5);
        AddInvoice(1, DaysAgo(0), "B1", 10);
        AddInvoice(2, DaysAgo(20), "B2", 20);
        AddInvoice(3, DataSQL(QDate::currentDate().addMonths(-2)), "B1", 30);
        AddInvoice(4, DaysAgo(1), "B1", 40, "0000000002");
        F_FacturesS* search = openSearch();
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QString("Selecció Factures"));
        QVERIFY(!search->findChild<QWidget*>("B_PENDENTS"));
        QCOMPARE(Control<QLineEdit>(search, "TXT_FACTURA_ENTRE")->text(), QString("0"));
        QCOMPARE(Control<QLineEdit>(search, "TXT_FACTURA_Y")->text(), QString("999999999"));
        // The number comes up selected, so the first key typed replaces the 0 instead of being
        // added to it.
        QCOMPARE(Control<QLineEdit>(search, "TXT_FACTURA_ENTRE")->selectedText(), QString("0"));
        const FiltresDocument f = search->Filtres();
        QCOMPARE(f.dataDesde, FiltresInicials_Document(QDate::currentDate()).dataDesde);
        QCOMPARE(f.dataFins, QDate::currentDate());
        QVERIFY(openList());
        QCOMPARE(Numbers(), (QStringList{"0", "1", "2"}));
        // The search window stays open but disabled while the list is shown, and closing the list
        // has to enable it again.
        QVERIFY(!MarcFormulari(search)->isEnabled());
        CloseNow(List());
        QVERIFY(MarcFormulari(search)->isEnabled());
        // "Netejar" after a change: the defaults again, the focus on the number.
        TypeInto(Control<QLineEdit>(search, "TXT_FACTURA_ENTRE"), "1");
        // Two boxes are changed, so that clearing is shown to reach more than the one that takes
        // the focus.
        TypeInto(Control<QLineEdit>(search, "TXT_ARTICLE"), "TOR");
        Click(search, "B_NETEJAR");
        QCOMPARE(Control<QLineEdit>(search, "TXT_FACTURA_ENTRE")->text(), QString("0"));
        // "%" is the SQL wildcard for any text, so the default leaves out no article.
        QCOMPARE(Control<QLineEdit>(search, "TXT_ARTICLE")->text(), QString("%"));
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(search, "TXT_FACTURA_ENTRE"));
    }

    void filtersAsTyped_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        // No box is filled, so all five invoices are listed, with or without lines.
        QTest::newRow("every invoice") << ""
                                       << "" << QStringList{"0", "1", "2", "5", "7"};
        QTest::newRow("from number 1") << "TXT_FACTURA_ENTRE"
                                       << "1" << QStringList{"1", "2", "5", "7"};
        QTest::newRow("up to number 2") << "TXT_FACTURA_Y"
                                        << "2" << QStringList{"0", "1", "2"};
        // Typed with a decimal comma: 0, 10 and 20 pass, 40 and 70 don't. Were the comma dropped,
        // the limit would be 205 and all five would be listed.
        QTest::newRow("amount up to 20,5") << "TXT_IMPORT_Y"
                                           << "20,5" << QStringList{"0", "1", "2"};
        // The text may stand anywhere in the article, so XTORN matches as well. Invoice 2 has two
        // matching lines, TOR-8 and TOR-9, and must still be listed once.
        QTest::newRow("article TOR, each invoice once") << "TXT_ARTICLE"
                                                        << "TOR" << QStringList{"2", "7"};
        // Invoices 0 and 1 have no lines, so a filter on the line's description drops them.
        QTest::newRow("description") << "TXT_ARTICLE_DESC"
                                     << "Pe" << QStringList{"2", "5", "7"};
    }
    void filtersAsTyped() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, numbers);
        AddInvoice(0, DaysAgo(0), "B1", 0);
        AddInvoice(1, DaysAgo(0), "B1", 10);
        AddInvoice(2, DaysAgo(1), "B2", 20);
        AddInvoice(5, DaysAgo(2), "B1", 40);
        AddInvoice(7, DaysAgo(3), "B3", 70);
        AddLine(2, 1, "TOR-8");
        AddLine(2, 2, "TOR-9");
        AddLine(5, 1, "CLAU");
        AddLine(7, 1, "XTORN");
        F_FacturesS* search = openSearch();
        // An empty box name stands for the row without a filter; there is no such control to look
        // up.
        if (!box.isEmpty())
            TypeInto(Control<QLineEdit>(search, qPrintable(box)), text);
        QVERIFY(openList());
        QCOMPARE(Numbers(), numbers);
    }

    // The five columns in each language, no row drawn apart, one row at a
    // time even with a customer chosen, and the report's button.
    void columnsAndPlainRows_data() {
        QTest::addColumn<int>("language");
        // A workstation without regional settings writes numbers as its language does.
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("report");
        // The texts are what each language shows for the same two invoices, 1234.5 and 20; the
        // first is large enough to show the thousands separator too.
        QTest::newRow("Catalan") << 0 << QStringList{"1.234,50", "20,00"}
                                 << QStringList{"Factura", "Data", "Client", "Observacions",
                                                "Import"}
                                 << "Factures"
                                 << "Factures";
        QTest::newRow("Spanish") << 1 << QStringList{"1.234,50", "20,00"}
                                 << QStringList{"Factura", "Fecha", "Cliente", "Observaciones",
                                                "Importe"}
                                 << "Facturas"
                                 << "Facturas";
        QTest::newRow("English") << 2 << QStringList{"1,234.50", "20.00"}
                                 << QStringList{"Invoice", "Date", "Customer", "Remarks", "Amount"}
                                 << "Invoices"
                                 << "Invoices";
    }
    void columnsAndPlainRows() {
        QFETCH(int, language);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, captions);
        QFETCH(QString, title);
        QFETCH(QString, report);
        // Chosen before any window opens, so that the windows are built with their captions in
        // that language.
        EstablirIdioma(language);
        AddInvoice(1, DaysAgo(0), "B1", 1234.5);
        AddInvoice(2, DaysAgo(0), "B1", 20);
        F_FacturesS* search = openSearch();
        // A chosen customer must not turn on the selection of several rows, which is checked
        // below.
        ChooseListCustomer(search, "B1");
        QVERIFY(openList());
        platform::DataGrid* grid = List()->graella();
        QCOMPARE(List()->windowTitle(), title);
        QCOMPARE(Control<QPushButton>(List(), "B_Llistat_Factures")->text(), report);
        QCOMPARE(GridCaptions(grid), captions);
        // Day first in all three languages, English included; only the amounts follow the
        // language.
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(Column(1), (QStringList{today, today}));
        QCOMPARE(Column(4), amounts);
        // An invalid background means that the model gives the cell no colour of its own, so no
        // invoice stands out from the others.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                QVERIFY(!grid->model()->index(r, c).data(Qt::BackgroundRole).isValid());
        // The second pass checks the mode again after a click on a column heading, which must not
        // change it.
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(grid->selectionMode(), QAbstractItemView::NoSelection);
            ClickGridHeader(grid, 2);
        }
    }

    // "Crear" and "Eliminar" need the right "M"; a double-click opens with
    // any right, and the report's button stays.
    void rights_data() {
        QTest::addColumn<QString>("right");
        QTest::newRow("modify") << "M";
        QTest::newRow("consult") << "C";
        QTest::newRow("S") << "S";
    }
    void rights() {
        QFETCH(QString, right);
        // Set before the list opens, since the buttons are checked as they come up.
        Permis_Factures = right;
        AddInvoice(1, DaysAgo(0), "B1", 1);
        // With a line, the invoice isn't an empty one when its editor is closed below.
        AddLine(1, 1, "CLAU");
        QVERIFY(openList());
        // Only "M" enables the two buttons that change data; "C" and "S" must both leave them
        // disabled.
        const bool modify = right == "M";
        QCOMPARE(Control(List(), "B_NovaFactura")->isEnabled(), modify);
        QCOMPARE(Control(List(), "B_EsborrarFactura")->isEnabled(), modify);
        QVERIFY(Control(List(), "B_Llistat_Factures")->isEnabled());
        DoubleClickGridRow(List()->graella(), 0);
        QVERIFY(FormulariObert("F_Factura"));
        // The editor's property holds the number of the invoice it has locked, as text. The stored
        // lock is checked separately below, so the two have to agree.
        QCOMPARE(FormulariObert("F_Factura")->property("DocumentBloquejat").toString(),
                 QString("1"));
        QVERIFY(OpenedAs("F_Factura") == Obertura::Edicio);
        QCOMPARE(LockHolders(1), QStringList{"EQUIP-A"});
        // The list can't be used while the editor is open; closing the editor has to free the lock
        // and enable the list again.
        QVERIFY(!MarcFormulari(List())->isEnabled());
        CloseNow(FormulariObert("F_Factura"));
        QCOMPARE(LockHolders(1), QStringList{});
        QVERIFY(MarcFormulari(List())->isEnabled());
    }

    // "Crear" opens the editor on the firm's next invoice, new, under its
    // lock; closed empty, the invoice goes with its lock and the list comes
    // back re-read.
    void createOpensTheEditor() {
        // The highest number is 4, so the new invoice must be 5. Invoice 4 has a line, and the new
        // one gets none.
        AddInvoice(4, DaysAgo(0), "B1", 1);
        AddLine(4, 1, "CLAU");
        QVERIFY(openList());
        Click(List(), "B_NovaFactura");
        QVERIFY(FormulariObert("F_Factura"));
        QCOMPARE(FormulariObert("F_Factura")->property("DocumentBloquejat").toString(),
                 QString("5"));
        QVERIFY(OpenedAs("F_Factura") == Obertura::Nou);
        QCOMPARE(LockHolders(5), QStringList{"EQUIP-A"});
        // The list still shows what it read before the click; the new invoice doesn't appear while
        // its editor is open.
        QCOMPARE(Numbers(), QStringList{"4"});
        // Stored straight into the database, so it can only turn up in the list if the list is
        // read again when the editor closes.
        AddInvoice(6, DaysAgo(0), "B2", 1); // by another workstation meanwhile
        CloseNow(FormulariObert("F_Factura"));
        // Invoices 4 and 6 are left; the empty 5 was removed on closing.
        QCOMPARE(Invoices(), 2);
        QCOMPARE(LockHolders(5), QStringList{});
        QCOMPARE(Numbers(), (QStringList{"4", "6"}));
    }

    // "Crear" whose lock is refused leaves no invoice behind; without a firm
    // it creates none.
    void createRefused_data() {
        QTest::addColumn<bool>("firm");
        QTest::addColumn<QString>("text");
        QTest::newRow("lock held elsewhere") << true << "1010-Document en ús!";
        QTest::newRow("no current firm") << false << "1010-Empresa";
    }
    void createRefused() {
        QFETCH(bool, firm);
        QFETCH(QString, text);
        AddInvoice(1, DaysAgo(0), "B1", 1);
        AddInvoice(2, DaysAgo(0), "B2", 2);
        // Invoices 1 and 2 exist, so the next one is 3, and that is the number the other
        // workstation locks in advance.
        QVERIFY(Bloquejar_Document("F", kFirm, "3", stations_->b()));
        QVERIFY(openList());
        // Cleared only after the list has opened, so that the missing firm is met by the button
        // and not by the opening of the list.
        if (!firm)
            EmpresaActual.clear();
        ScriptedDialogs boxes;
        Click(List(), "B_NovaFactura");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Factura"));
        QCOMPARE(Invoices(), 2);
        // The refusal must not touch the other workstation's lock, and in the case without a firm
        // it has to be there unchanged too.
        QCOMPARE(LockHolders(3), QStringList{"EQUIP-B"});
    }

    // An invoice open on another workstation is neither opened nor deleted.
    void invoiceOpenElsewhere_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("text");
        QTest::newRow("delete, Catalan") << 0 << false << "1010-Document en ús!";
        QTest::newRow("delete, Spanish") << 1 << false << "1010-Documento en uso!";
        QTest::newRow("open, English") << 2 << true << "1010-Document is locked!";
    }
    void invoiceOpenElsewhere() {
        QFETCH(int, language);
        QFETCH(bool, open);
        QFETCH(QString, text);
        EstablirIdioma(language);
        AddInvoice(1, DaysAgo(0), "B1", 1);
        AddInvoice(2, DaysAgo(0), "B2", 2);
        AddLine(2, 1, "CLAU");
        QVERIFY(Bloquejar_Document("F", kFirm, "2", stations_->b()));
        QVERIFY(openList());
        ScriptedDialogs boxes;
        // Row 1 is the second row, so this is invoice 2, the locked one.
        OpenOrDeleteRow(List(), 1, open, "B_EsborrarFactura");
        // Deleting asks its question first and then reports the lock, two boxes; opening reports
        // the lock at once. Either way the lock message is the last one.
        QCOMPARE(boxes.count(), open ? 1 : 2);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Factura"));
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        QCOMPARE(LockHolders(2), QStringList{"EQUIP-B"});
        QVERIFY(MarcFormulari(List())->isEnabled());
    }

    // "Eliminar" deletes the current invoice after the question and opens
    // its delivery notes again; the row after it becomes current, or the new
    // last row; a cancelled question leaves the row.
    void deleteFromTheList_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("current");
        // Rows count from 0, so row 1 is invoice 2, and with it gone invoice 3 becomes current.
        // Deleting row 2 leaves no row after it, so the new last one, invoice 2, becomes current.
        QTest::newRow("OK") << 1 << true << QStringList{"1", "3"} << 3;
        QTest::newRow("OK on the last row") << 2 << true << QStringList{"1", "2"} << 2;
        QTest::newRow("Cancel") << 1 << false << QStringList{"1", "2", "3"} << 2;
    }
    void deleteFromTheList() {
        QFETCH(int, row);
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        QFETCH(int, current);
        // Each invoice n gets a line and a delivery note 10 + n, closed with state -1 and bearing
        // the invoice's number as text.
        for (int n = 1; n <= 3; ++n) {
            AddInvoice(n, DaysAgo(0), "B1", n);
            AddLine(n, 1, "CLAU");
            Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, ESTAT_AC, "
                             "NUMFAC_AC) VALUES (?, ?, ?, -1, ?)",
                             {10 + n, kFirm, DaysAgo(0), QString::number(n)});
        }
        QVERIFY(openList());
        // The button works on the current row, so the row is clicked first.
        ClickGridRow(List()->graella(), row);
        const int number = row + 1;
        ScriptedDialogs boxes;
        // The answer has to be set before the click, because the question appears while the click
        // is still being handled.
        boxes.answer(ok ? dialogs::Ok : dialogs::Cancel);
        Click(List(), "B_EsborrarFactura");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar la Factura %1 ?").arg(number));
        QCOMPARE(Numbers(), left);
        QCOMPARE(CurrentListNumber(List(), "NUMALB_FC"), current);
        // The lock must be gone after a cancelled question as well as after a deletion.
        QCOMPARE(LockHolders(number), QStringList{});
        // After deleting invoice 2, note 12 has state 0 and an empty invoice number; after Cancel
        // it keeps -1 and "2".
        QCOMPARE(Connexio.firstRow("SELECT ESTAT_AC, NUMFAC_AC FROM ALBARACAP WHERE NUMALB_AC = ?",
                                   {10 + number}),
                 ok ? QVariantList({0, ""}) : QVariantList({-1, QString::number(number)}));
    }
};

// The windows, the focus and the simulated clicks need the QApplication that this macro sets up.
QTEST_MAIN(TestLlistaFactures)
#include "tst_llistafactures.moc"
