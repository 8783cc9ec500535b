// Engines: SQLite and PostgreSQL
// Gestió > Comandes: the order search window and the order list, the rows the
// filters list, and "Crear", the double-click and "Eliminar" under the order's
// lock.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "orders/F_Comanda.h"
#include "orders/F_ComandesM.h"
#include "orders/F_ComandesS.h"
#include "orders/rules/M_Comandes.h"
#include "platform_ui/DataCombo.h"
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

// Drives the search window and the order list as a user does, then compares the grid, the message
// boxes, the stored orders and the locks with what is expected. A test stores its orders first,
// opens the search window from the menu and reaches the list through one of its buttons; the list
// opens the editor. The tests act as workstation EQUIP-A, while stations_->b() takes locks as
// EQUIP-B to play the other user. The open-only flag, the language, the rights and the current
// firm are globals, so a test that changes one can affect the next unless it is set again.
const QString& kFirm = kListFirm;

void AddCustomer(const QString& nif, const QString& name) {
    AddListCustomer(nif, name);
}

// The defaults give an open order of the tests' own firm; only the filter tests pass another firm,
// to see that its orders stay out.
void AddOrder(int number, const QString& date, const QString& customer, double amount,
              bool complete = false, const QString& firm = kFirm) {
    AddListedDocument(TaulesComanda, number, date, customer, amount, complete, firm);
}

void AddLine(int number, int line, const QString& article, const QString& description) {
    AddListedLine(TaulesComanda, number, line, article, description, 1);
}

// Asks the database, not the grid, so an order left behind is noticed even when the list has not
// been read again.
int Orders() {
    return StoredDocuments(TaulesComanda);
}

// This overload hides the three-argument one from ordinary name lookup. The call still finds it
// through its QString argument, because QString lives in the global namespace; with plain literals
// alone it would not compile.
QStringList LockHolders(int number) {
    return LockHolders("P", kFirm, number);
}

F_ComandesS* Search() {
    return Loaded<F_ComandesS>();
}

// Null while no list is open, which boundThatIsNoNumber relies on. Numbers and CurrentNumber use
// the result unchecked, so call them only with the list open.
F_ComandesM* List() {
    return Loaded<F_ComandesM>();
}

// The order numbers as the grid shows them, top to bottom, so a comparison checks the sorting as
// well as the filtering.
QStringList Numbers() {
    return GridColumn(List()->graella(), 0);
}

// The number on the list's current row, or 0 when the list is empty, as the "none" case of the
// delete test expects.
int CurrentNumber() {
    return CurrentListNumber(List(), "NUMALB_CC");
}

// The firm's orders the filter tests list: 1 today, 2 complete, 5, 7 and 12
// of the last days, 9 two months old, 3 of another firm; 2 and 7 have lines
// with "TO" in their codes, 5 a "TORX" in its description only.
void AddTheOrders() {
    AddListCustomers();
    AddOrder(1, DaysAgo(0), "B1", 10);
    AddOrder(2, DaysAgo(1), "B2", 20, true);
    AddOrder(5, DaysAgo(2), "B1", 40);
    AddOrder(7, DaysAgo(3), "B3", 70);
    AddOrder(12, DaysAgo(4), "B1", 120);
    // Order 9 would pass the customer, amount and number filters (B1, 90, between 5 and
    // 999999999). Its absence from those results shows that the date range still applies when
    // another filter is typed.
    AddOrder(9, DataSQL(QDate::currentDate().addMonths(-2)), "B1", 90);
    // Order 3 is from today and lies within "number 0 to 4", so only the firm keeps it out of that
    // result.
    AddOrder(3, DaysAgo(0), "B1", 30, false, "0000000002");
    // Both lines of order 2 match "TO"; a plain join with the lines would list the order twice.
    AddLine(2, 1, "TOR-8", "Cargol");
    AddLine(2, 2, "TOR-9", "Cargol llarg");
    AddLine(5, 1, "CLAU", "Clau TORX");
    // Here "TO" stands inside the code, not at its start, so the article filter has to match
    // anywhere in it.
    AddLine(7, 1, "XTORN", "Torn");
}

} // namespace

// Qt Test calls init and cleanup around every slot and every data row, so each row starts from a
// newly built desk. stations_ owns the two workstations between those two calls.
class TestLlistaComandes : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static F_ComandesS* openSearch() { return OpenFromMenu<F_ComandesS>("M_Comandes"); }
    // Goes through the search window, and what was typed there beforehand still counts: listed and
    // headerClickKeepsTheFilters fill in the boxes first and then call this. The button decides
    // between every state and open orders only.
    static F_ComandesM* openList(const char* button = "B_COMANDES") {
        return OpenDocumentList<F_ComandesS, F_ComandesM>("M_Comandes", button);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        // The "B_PENDENTS" button leaves this global set, so without the reset a later test would
        // start with open orders only.
        NomesPendentsComandes = false;
        ShowMainWindow();
    }
    void cleanup() {
        CloseEditorDesk(stations_);
        // Several tests switch the language for the whole process; 0 is Catalan, which the titles
        // and messages in the other tests expect.
        EstablirIdioma(0);
    }

    // What the filters list, typed into the search window, by the button
    // pressed; every other filter keeps its default.
    void listed_data() {
        // An empty box name means nothing is typed, and an empty customer leaves the combo alone.
        // To empty a filter on purpose, a row names the box and gives an empty text.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("openOnly");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("defaults: the last month, every state")
            << ""
            << ""
            << "" << false << QStringList{"1", "2", "5", "7", "12"};
        QTest::newRow("open only") << ""
                                   << ""
                                   << "" << true << QStringList{"1", "5", "7", "12"};
        // The lower bound is inclusive: order 5 itself is listed.
        QTest::newRow("number 5 to 999999999") << "TXT_COMANDA_ENTRE"
                                               << "5"
                                               << "" << false << QStringList{"5", "7", "12"};
        QTest::newRow("number 0 to 10") << "TXT_COMANDA_Y"
                                        << "10"
                                        << "" << false << QStringList{"1", "2", "5", "7"};
        QTest::newRow("number 0 to 4") << "TXT_COMANDA_Y"
                                       << "4"
                                       << "" << false << QStringList{"1", "2"};
        QTest::newRow("article TO, each order once") << "TXT_ARTICLE"
                                                     << "TO"
                                                     << "" << false << QStringList{"2", "7"};
        QTest::newRow("article TO, open only") << "TXT_ARTICLE"
                                               << "TO"
                                               << "" << true << QStringList{"7"};
        // Typed in lower case against the stored "Clau TORX", so the search must ignore case on
        // both engines.
        QTest::newRow("description TORX") << "TXT_ARTICLE_DESC"
                                          << "torx"
                                          << "" << false << QStringList{"5"};
        // Orders 1 and 12 have no lines. They appear only if an emptied article filter places no
        // condition on the lines at all.
        QTest::newRow("article emptied: orders without lines too")
            << "TXT_ARTICLE"
            << ""
            << "" << false << QStringList{"1", "2", "5", "7", "12"};
        QTest::newRow("customer Pons") << ""
                                       << ""
                                       << "B1" << false << QStringList{"1", "5", "12"};
        // The only order of B2 is complete, so nothing is left; the list must still open, with an
        // empty grid.
        QTest::newRow("customer Costa, open only") << ""
                                                   << ""
                                                   << "B2" << true << QStringList{};
        QTest::newRow("amount from 35") << "TXT_IMPORT_ENTRE"
                                        << "35"
                                        << "" << false << QStringList{"5", "7", "12"};
        // The comma is the decimal sign of the Catalan locale. Read as 20.5 it lets through 10 and
        // 20 and stops 40; read as 205 it would also let through orders 5, 7 and 12.
        QTest::newRow("amount up to 20,5") << "TXT_IMPORT_Y"
                                           << "20,5"
                                           << "" << false << QStringList{"1", "2"};
    }
    void listed() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, customer);
        QFETCH(bool, openOnly);
        QFETCH(QStringList, numbers);
        AddTheOrders();
        F_ComandesS* search = openSearch();
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QString("Selecció Comandes"));
        if (!box.isEmpty())
            TypeInto(Control<QLineEdit>(search, qPrintable(box)), text);
        if (!customer.isEmpty())
            Control<platform::DataCombo>(search, "CMB_CLIENT")->setBoundValue(customer);
        QVERIFY(openList(openOnly ? "B_PENDENTS" : "B_COMANDES"));
        QCOMPARE(NomesPendentsComandes, openOnly);
        QCOMPARE(Numbers(), numbers);
        // The search window waits under the list and comes back after it.
        QVERIFY(!MarcFormulari(search)->isEnabled());
        // The list has to be closed before the search window can be checked, since its frame is
        // disabled for as long as the list is open.
        CloseNow(List());
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    // A header click sorts by that column under the filters of the opening,
    // also when the search window's filters changed meanwhile.
    void headerClickKeepsTheFilters() {
        // B1 has orders 1, 5 and 12 in the last month, with amounts 10, 40 and 120. The limit of
        // 100 leaves 1 and 5, and order 12 serves as the sign that a filter was lost.
        AddTheOrders();
        F_ComandesS* search = openSearch();
        Control<platform::DataCombo>(search, "CMB_CLIENT")->setBoundValue("B1");
        TypeInto(Control<QLineEdit>(search, "TXT_IMPORT_Y"), "100");
        QVERIFY(openList());
        QCOMPARE(Numbers(), (QStringList{"1", "5"}));
        // Raised after the list was opened: if the header click read the search window again,
        // order 12 with its 120 would appear.
        TypeInto(Control<QLineEdit>(search, "TXT_IMPORT_Y"), "999999999");
        ClickGridHeader(List()->graella(), 4);
        QCOMPARE(Numbers(), (QStringList{"1", "5"}));
        // Changes the amount behind the list's back, from 40 to 1. The next click must read the
        // database again and put 5 (amount 1) before 1 (amount 10); a descending sort would give 1
        // before 5.
        Connexio.execute("UPDATE COMANDACAP SET IMPORT_CC = 1 WHERE NUMALB_CC = 5");
        ClickGridHeader(List()->graella(), 4);
        QCOMPARE(Numbers(), (QStringList{"5", "1"}));
        const QString sql = List()->RecordsetLlista()->sql();
        // Each click must replace the previous sort. Appending a second ORDER BY would make the
        // statement invalid.
        QCOMPARE(sql.count("ORDER BY"), 1);
        QVERIFY(sql.endsWith(" ORDER BY IMPORT_CC"));
        ClickGridHeader(List()->graella(), 0);
        QCOMPARE(Numbers(), (QStringList{"1", "5"}));
    }

    // A bound that is no number: the failure once, no list, and the search
    // window usable with what was typed.
    void boundThatIsNoNumber_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("number") << "TXT_COMANDA_ENTRE";
        QTest::newRow("amount") << "TXT_IMPORT_Y";
    }
    void boundThatIsNoNumber() {
        QFETCH(QString, box);
        F_ComandesS* search = openSearch();
        TypeInto(Control<QLineEdit>(search, qPrintable(box)), "molt");
        // Created just before the click, so the count covers only the boxes that the click brings
        // up.
        ScriptedDialogs boxes;
        Click(search, "B_COMANDES");
        QVERIFY(!List());
        QCOMPARE(boxes.count(), 1);
        // Only the error number is fixed here; the text after it may vary.
        QVERIFY2(boxes.last().text.startsWith("13 - "), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(MarcFormulari(search)->isEnabled());
        QCOMPARE(Control<QLineEdit>(search, qPrintable(box))->text(), QString("molt"));
    }

    void columnsAndCompleteRows_data() {
        QTest::addColumn<int>("language");
        // A workstation without regional settings writes numbers as its language does.
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("searchTitle");
        QTest::newRow("Catalan") << 0 << QStringList{"1.234,50", "20,00"}
                                 << QStringList{"Comanda",      "Data",   "Client",
                                                "Observacions", "Import", "OK?"}
                                 << "Comandes"
                                 << "Selecció Comandes";
        QTest::newRow("Spanish") << 1 << QStringList{"1.234,50", "20,00"}
                                 << QStringList{"Pedido",        "Fecha",   "Cliente",
                                                "Observaciones", "Importe", "¿OK?"}
                                 << "Pedidos"
                                 << "Selección Pedidos";
        QTest::newRow("English") << 2 << QStringList{"1,234.50", "20.00"}
                                 << QStringList{"Order", "Date",   "Customer",
                                                "Notes", "Amount", "OK?"}
                                 << "Orders"
                                 << "Order Selection";
    }
    void columnsAndCompleteRows() {
        QFETCH(int, language);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, captions);
        QFETCH(QString, title);
        QFETCH(QString, searchTitle);
        // Set before the windows open, because both titles and the grid captions are expected in
        // this language from the start.
        EstablirIdioma(language);
        AddCustomer("B1", "Pons");
        // 1234.5 shows both the thousands separator and the padding to two decimals, which differ
        // between "1.234,50" and "1,234.50".
        AddOrder(1, DaysAgo(0), "B1", 1234.5);
        AddOrder(2, DaysAgo(0), "B1", 20, true);
        QVERIFY(openList());
        QCOMPARE(Search()->windowTitle(), searchTitle);
        platform::DataGrid* grid = List()->graella();
        QCOMPARE(grid->objectName(), QString("G_ComM"));
        QCOMPARE(List()->windowTitle(), title);
        QCOMPARE(GridCaptions(grid), captions);
        // The date keeps the same day/month/year form in all three languages, unlike the amounts.
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(GridColumn(List()->graella(), 1), (QStringList{today, today}));
        QCOMPARE(GridColumn(List()->graella(), 2), (QStringList{"Pons", "Pons"}));
        QCOMPARE(GridColumn(List()->graella(), 4), amounts);
        // Row 1 holds the complete order, row 0 the open one, and column 5 is "OK?".
        CheckClosedRow(grid, 1, 0, 5);
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, 3)) & Qt::ItemIsEditable));
    }

    void rightsOfTheList_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("modify") << "M" << true;
        QTest::newRow("consult") << "C" << false;
    }
    void rightsOfTheList() {
        QFETCH(QString, right);
        QFETCH(bool, enabled);
        Permis_Comandes = right;
        AddCustomer("B1", "Pons");
        AddOrder(1, DaysAgo(0), "B1", 1);
        QVERIFY(openList());
        QCOMPARE(Control(List(), "B_NovaComanda")->isEnabled(), enabled);
        QCOMPARE(Control(List(), "B_EsborrarComanda")->isEnabled(), enabled);
        // Orders still open on a double-click, read-only.
        DoubleClickGridRow(List()->graella(), 0);
        QVERIFY(FormulariObert("F_Comanda"));
        // Holds for both data rows: with the right "C" the editor is also opened as Edicio and
        // names order 1 as its document.
        QVERIFY(OpenedAs("F_Comanda") == Obertura::Edicio);
        QCOMPARE(FormulariObert("F_Comanda")->property("DocumentBloquejat").toString(),
                 QString("1"));
    }

    // "Crear" without a firm, or whose new number another workstation holds:
    // the box "1010-...", no editor, and no order left behind.
    void createRefused_data() {
        QTest::addColumn<bool>("firm");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("lock held elsewhere") << true << 0 << "1010-Document en ús!";
        QTest::newRow("lock held elsewhere, English") << true << 2 << "1010-Document is locked!";
        QTest::newRow("no current firm") << false << 0 << "1010-Empresa";
    }
    void createRefused() {
        QFETCH(bool, firm);
        QFETCH(int, language);
        QFETCH(QString, text);
        EstablirIdioma(language);
        AddCustomer("B1", "Pons");
        AddOrder(1, DaysAgo(0), "B1", 1);
        AddOrder(2, DaysAgo(0), "B1", 2);
        // The stored orders are 1 and 2, so the next number is 3. EQUIP-B can lock it before any
        // such order exists, because the lock goes by type, firm and number.
        QVERIFY(Bloquejar_Document("P", kFirm, "3", stations_->b()));
        QVERIFY(openList());
        // Cleared only after the list is open, so that the failure comes from "Crear" and not from
        // opening the windows.
        if (!firm)
            EmpresaActual.clear();
        ScriptedDialogs boxes;
        Click(List(), "B_NovaComanda");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Comanda"));
        QCOMPARE(Orders(), 2);
        // The lock of EQUIP-B must survive the refusal, and EQUIP-A must not have added its own.
        QCOMPARE(LockHolders(3), QStringList{"EQUIP-B"});
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        QVERIFY(MarcFormulari(List())->isEnabled());
    }

    // "Crear" opens the editor on the firm's next order, new, under its lock;
    // closed empty, the order goes with its lock and the list is read again.
    void createOpensTheEditor() {
        AddCustomer("B1", "Pons");
        // A single order numbered 4 tells the ways of numbering apart: the next is 5, the highest
        // plus one, not 2 from counting the orders nor 1 from the first gap.
        AddOrder(4, DaysAgo(0), "B1", 1);
        QVERIFY(openList());
        Click(List(), "B_NovaComanda");
        QVERIFY(FormulariObert("F_Comanda"));
        QCOMPARE(FormulariObert("F_Comanda")->property("DocumentBloquejat").toString(),
                 QString("5"));
        QVERIFY(OpenedAs("F_Comanda") == Obertura::Nou);
        QCOMPARE(LockHolders(5), QStringList{"EQUIP-A"});
        QVERIFY(!MarcFormulari(List())->isEnabled());
        // Nothing was entered, so closing must take back the order that "Crear" stored; only order
        // 4 remains.
        CloseNow(FormulariObert("F_Comanda"));
        QCOMPARE(Orders(), 1);
        QCOMPARE(LockHolders(5), QStringList{});
        QVERIFY(MarcFormulari(List())->isEnabled());
        QCOMPARE(Numbers(), QStringList{"4"});
    }

    // An order open on another workstation is neither opened nor deleted.
    void orderOpenElsewhere_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("open") << true;
        QTest::newRow("delete") << false;
    }
    void orderOpenElsewhere() {
        QFETCH(bool, open);
        AddCustomer("B1", "Pons");
        AddOrder(1, DaysAgo(0), "B1", 1);
        AddOrder(2, DaysAgo(0), "B1", 2);
        AddLine(2, 1, "CLAU", "Clau");
        QVERIFY(Bloquejar_Document("P", kFirm, "2", stations_->b()));
        QVERIFY(openList());
        ScriptedDialogs boxes;
        OpenOrDeleteRow(List(), 1, open, "B_EsborrarComanda");
        // Opening shows just the refusal. Deleting asks first and then refuses, so the lock is
        // tried only after the user has confirmed.
        QCOMPARE(boxes.count(), open ? 1 : 2);
        if (!open)
            QCOMPARE(boxes.shown().first().text, QString("Segur d'esborrar la Comanda 2 ?"));
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QVERIFY(!FormulariObert("F_Comanda"));
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        QCOMPARE(LockHolders(2), QStringList{"EQUIP-B"});
    }

    // "Eliminar" deletes the current order and leaves the list on the row
    // that followed, or on the new last row; on an empty list it does nothing.
    void deleteTheCurrentOrder_data() {
        // "current" is the order number expected under the cursor afterwards: deleting row 1 of 1,
        // 2, 3 moves to 3, while deleting the last row falls back to 2.
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("current");
        QTest::newRow("second of three") << 3 << 1 << QStringList{"1", "3"} << 3;
        QTest::newRow("the last") << 3 << 2 << QStringList{"1", "2"} << 2;
        QTest::newRow("none") << 0 << 0 << QStringList{} << 0;
    }
    void deleteTheCurrentOrder() {
        QFETCH(int, orders);
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(int, current);
        AddCustomer("B1", "Pons");
        // Numbering from 1 without gaps puts order n on row n - 1, which is why the lock check at
        // the end asks for row + 1.
        for (int n = 1; n <= orders; ++n)
            AddOrder(n, DaysAgo(0), "B1", n);
        QVERIFY(openList());
        if (orders)
            ClickGridRow(List()->graella(), row);
        // No answer is scripted, and the delete goes ahead all the same, so the scripted boxes
        // accept the question by default.
        ScriptedDialogs boxes;
        Click(List(), "B_EsborrarComanda");
        QCOMPARE(boxes.count(), orders ? 1 : 0);
        QCOMPARE(Numbers(), left);
        QCOMPARE(CurrentNumber(), current);
        QCOMPARE(LockHolders(row + 1), QStringList{});
    }

    // Closing the editor gives the list back on the row it was opened from.
    void backFromTheEditor() {
        AddCustomer("B1", "Pons");
        for (int n = 1; n <= 3; ++n) {
            AddOrder(n, DaysAgo(0), "B1", n);
            // Every order gets a line, so closing the editor does not meet the empty order that
            // createOpensTheEditor sees removed.
            AddLine(n, 1, "CLAU", "Clau");
        }
        QVERIFY(openList());
        DoubleClickGridRow(List()->graella(), 1);
        QVERIFY(FormulariObert("F_Comanda"));
        QCOMPARE(LockHolders(2), QStringList{"EQUIP-A"});
        QVERIFY(!MarcFormulari(List())->isEnabled());
        CloseNow(FormulariObert("F_Comanda"));
        QCOMPARE(LockHolders(2), QStringList{});
        QVERIFY(MarcFormulari(List())->isEnabled());
        QCOMPARE(Numbers(), (QStringList{"1", "2", "3"}));
        // The grid reads the same whether or not the position was kept, so the current row is
        // checked separately: row 1 is order 2, not the first one.
        QCOMPARE(CurrentNumber(), 2);
    }
};

// Supplies the main function with its application object. The .moc include after it is needed
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestLlistaComandes)
#include "tst_llistacomandes.moc"
