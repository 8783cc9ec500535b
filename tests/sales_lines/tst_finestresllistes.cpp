// Engines: SQLite and PostgreSQL
// Gestió > Pressupostos, Comandes, Albarans and Factures: each kind's search
// window and the list over its filters, the rows they list, the rights, and
// the lock kept by creating, opening and deleting a document, one table over
// the four kinds.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FormulariCercaDocument.h"
#include "delivery_notes/F_AlbaransS.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/F_ComandesS.h"
#include "orders/rules/M_Comandes.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "quotes/F_PressupostosS.h"
#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/LlistaDocument.h"
#include "shell/F_Principal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/KindTables.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// A reference, not a copy: the rows the helpers write by default, the locks the tests take and the
// holders they read all name the same firm, so a change of kListFirm reaches all of them together.
const QString& kFirm = kListFirm;

// What the tests need of a kind's two windows besides its tables.
struct ListKind {
    // Held by reference, so the table description must outlive the kind; the four kinds below bind
    // to objects that last the whole run. The other members are string literals and flags, so a
    // ListKind owns nothing.
    const TaulesDocument& t;
    const char* menu;       // "M_Pressupostos"
    const char* search;     // "F_PressupostosS"
    const char* list;       // "F_PressupostosM"
    const char* listButton; // "B_Pressupostos"
    const char* numberFrom; // "TXT_PRESSUPOST_ENTRE"
    const char* numberTo;   // "TXT_PRESSUPOST_Y"
    const char* create;     // "B_NouPressupost"
    const char* erase;      // "B_EsborrarPressupost"
    const char* searchTitle;
    // The text is Catalan only. documentOpenElsewhere therefore compares it just in the rows with
    // language 0; deleteFromTheList can compare it in each row because it never changes the
    // language.
    const char* question; // the delete question, "%1" the number
    // The kind has the button that lists the open documents only.
    bool openOnly;
    // Several rows can be selected while the search window names a customer.
    bool severalWithCustomer;
    // A button of the list that every right leaves enabled, besides "Sortir".
    const char* always = nullptr;
};

// Designated initializers must follow the order of the members in ListKind, so a new member has to
// be added at the same place here. A member left out takes its default: "always" stays null and
// rightsAndTheDoubleClick then skips that check.
const ListKind kQuotes{.t = TaulesPressupost,
                       .menu = "M_Pressupostos",
                       .search = "F_PressupostosS",
                       .list = "F_PressupostosM",
                       .listButton = "B_Pressupostos",
                       .numberFrom = "TXT_PRESSUPOST_ENTRE",
                       .numberTo = "TXT_PRESSUPOST_Y",
                       .create = "B_NouPressupost",
                       .erase = "B_EsborrarPressupost",
                       .searchTitle = "Selecció Pressupostos",
                       .question = "Segur d'esborrar el Pressupost %1 ?",
                       .openOnly = true,
                       .severalWithCustomer = true};
const ListKind kOrders{.t = TaulesComanda,
                       .menu = "M_Comandes",
                       .search = "F_ComandesS",
                       .list = "F_ComandesM",
                       .listButton = "B_COMANDES",
                       .numberFrom = "TXT_COMANDA_ENTRE",
                       .numberTo = "TXT_COMANDA_Y",
                       .create = "B_NovaComanda",
                       .erase = "B_EsborrarComanda",
                       .searchTitle = "Selecció Comandes",
                       .question = "Segur d'esborrar la Comanda %1 ?",
                       .openOnly = true,
                       .severalWithCustomer = true};
const ListKind kNotes{.t = TaulesAlbara,
                      .menu = "M_Albarans",
                      .search = "F_AlbaransS",
                      .list = "F_AlbaransM",
                      .listButton = "B_Albarans",
                      .numberFrom = "TXT_ALBARA_ENTRE",
                      .numberTo = "TXT_ALBARA_Y",
                      .create = "B_NouAlbara",
                      .erase = "B_EsborrarAlbara",
                      .searchTitle = "Selecció Albarans",
                      .question = "Segur d'esborrar l'Albarà %1 ?",
                      .openOnly = true,
                      .severalWithCustomer = true};
// The kind that differs in what its windows offer: no button for open documents only, no selection
// of rows even with a customer chosen, and a report button that must stay enabled under each right
// tested.
const ListKind kInvoices{.t = TaulesFactura,
                         .menu = "M_Factures",
                         .search = "F_FacturesS",
                         .list = "F_FacturesM",
                         .listButton = "B_Factures",
                         .numberFrom = "TXT_FACTURA_ENTRE",
                         .numberTo = "TXT_FACTURA_Y",
                         .create = "B_NovaFactura",
                         .erase = "B_EsborrarFactura",
                         .searchTitle = "Selecció Factures",
                         .question = "Segur d'esborrar la Factura %1 ?",
                         .openOnly = false,
                         .severalWithCustomer = false,
                         .always = "B_Llistat_Factures"};

// The rows of a table over the kinds are named after them.
const KindNames<ListKind> kKinds{{"quotes", &kQuotes},
                                 {"orders", &kOrders},
                                 {"delivery notes", &kNotes},
                                 {"invoices", &kInvoices}};

// Returns the object of the table itself, not a copy. deleteFromTheList depends on this when it
// compares the address of its kind with that of kInvoices to decide whether delivery notes take
// part.
const ListKind& Kind(const QString& name) {
    return KindNamed(kKinds, name);
}

// The date is text as DaysAgo or DataSQL gives it, ready for the database. With the last two
// arguments left out the document is open and belongs to the firm whose lists are tested; passing
// another firm makes a row that no list may show.
void AddDocument(const ListKind& k, int number, const QString& date, const QString& customer,
                 double amount, bool closed = false, const QString& firm = kFirm) {
    AddListedDocument(k.t, number, date, customer, amount, closed, firm);
}

void AddLine(const ListKind& k, int number, int line, const QString& article,
             const QString& description = "Peça") {
    AddListedLine(k.t, number, line, article, description, 1);
}

int Stored(const ListKind& k) {
    return StoredDocuments(k.t);
}

// Table and column names cannot be bound as parameters, so they are put into the text with arg,
// and only the number is bound. The condition has no firm: lines with the same number under
// another firm would be counted too.
int StoredLines(const ListKind& k, int number) {
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                    .arg(QString::fromLatin1(k.t.linies), k.t.lin("NUMALB")),
                {number})
        .toInt();
}

// Counts the whole table without any condition. deleteFromTheList relies on that: it writes one
// line for each document, so after a delete the count must equal the number of documents left, and
// an orphan line would show as one too many.
int StoredLines(const ListKind& k) {
    return Connexio.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.t.linies)).toInt();
}

// The names of the workstations that hold the document's lock, an empty list when nobody does. The
// tests compare the whole list, so a second holder beside the expected one fails as well as a
// missing one.
QStringList Holders(const ListKind& k, int number) {
    return LockHolders(k.t.tipus.bloqueig, kFirm, number);
}

// Looks the window up by name at each call and keeps no pointer, so a test can ask again after a
// window was closed. The result is null when it is not open or is of another class, and callers
// use that to check that a window did not appear.
FormulariCercaDocument* Search(const ListKind& k) {
    return qobject_cast<FormulariCercaDocument*>(FormulariObert(QString::fromLatin1(k.search)));
}

LlistaDocument* List(const ListKind& k) {
    return qobject_cast<LlistaDocument*>(FormulariObert(QString::fromLatin1(k.list)));
}

// Kept as a plain QWidget because the tests only need to know whether the editor is open, read its
// "DocumentBloquejat" property and close it; the four editors need no common class for that.
QWidget* Editor(const ListKind& k) {
    return FormulariObert(QString::fromLatin1(k.t.tipus.finestra));
}

FormulariCercaDocument* OpenSearch(const ListKind& k) {
    return OpenFromMenu<FormulariCercaDocument>(k.menu);
}

// The search window, the open one or the one the menu opens, and over it the
// list by one of its buttons, shown; none when no list opened.
LlistaDocument* OpenList(const ListKind& k, const char* button = nullptr) {
    // An open search window is used again rather than opened from the menu, so the filters a test
    // has already typed are the ones the list gets.
    FormulariCercaDocument* search = Search(k) ? Search(k) : OpenSearch(k);
    if (!search)
        return nullptr;
    Click(search, button ? button : k.listButton);
    LlistaDocument* list = List(k);
    // The result of the wait is dropped on purpose: a window system that is slow to expose the
    // list does not fail the test here. The wait is there for the clicks on rows and headers that
    // follow.
    if (list)
        (void)QTest::qWaitForWindowExposed(list);
    return list;
}

// Reads the grid afresh at each call, so it shows the list as it is now, after a sort or a reload.
// The list must be open: the pointer is used without a check, which is why the tests verify
// OpenList first.
QStringList Column(const ListKind& k, int index) {
    return GridColumn(List(k)->graella(), index);
}

QStringList Numbers(const ListKind& k) {
    return Column(k, 0);
}

// The number in the current record of the list, found by the header table's own column name for
// NUMALB. On an empty list the expected value is 0, as the "none" and "the only one" rows of
// deleteFromTheList show.
int CurrentNumber(const ListKind& k) {
    return CurrentListNumber(List(k), qPrintable(k.t.cap("NUMALB")));
}

// The invoices list the firm's pro-forma invoice 0 before the others.
QStringList WithProForma(const ListKind& k, QStringList numbers) {
    // The lack of a state is what tells the invoices apart here, the same test that decides
    // whether document 0 is written. The 0 goes first because the lists come in order of number:
    // {"1", "5"} becomes {"0", "1", "5"}.
    if (!k.t.teEstat)
        numbers.prepend("0");
    return numbers;
}

void SetRight(const ListKind& k, const QString& right) {
    // The permission is stored in the kind as a pointer to a member of the session, so one
    // statement sets the right of whichever kind is tested and leaves those of the others alone.
    Sessio.*(k.t.tipus.permis) = right;
}

// The documents the filter tests list: 1 today, 2 closed, 5, 7 and 12 of the
// last days, 9 two months old, 3 of another firm; 2 and 7 have lines with
// "TO" in their codes, 5 a "TORX" in its description only, and the invoices
// their pro-forma 0 of today.
void AddFilteredDocuments(const ListKind& k) {
    if (!k.t.teEstat)
        AddDocument(k, 0, DaysAgo(0), "B1", 0);
    // Amounts and numbers grow together, so one bound splits the rows cleanly: 10 and 20 lie below
    // both 20,5 and 35, while 40, 70 and 120 lie above both. A new document with an amount in
    // between would change the expected lists of several rows.
    AddDocument(k, 1, DaysAgo(0), "B1", 10);
    AddDocument(k, 2, DaysAgo(1), "B2", 20, true);
    AddDocument(k, 5, DaysAgo(2), "B1", 40);
    AddDocument(k, 7, DaysAgo(3), "B3", 70);
    AddDocument(k, 12, DaysAgo(4), "B1", 120);
    // Its number lies between 7 and 12 and its amount between 70 and 120, so it passes most number
    // and amount filters used here. Only its date keeps it out; if the default date range were
    // lost, 9 would turn up in rows such as "from number 5".
    AddDocument(k, 9, DataSQL(QDate::currentDate().addMonths(-2)), "B1", 90);
    AddDocument(k, 3, DaysAgo(0), "B1", 30, false, "0000000002");
    // Two lines of the same document match "TOR", so a search that joined the lines without
    // removing duplicates would list document 2 twice.
    AddLine(k, 2, 1, "TOR-8", "Cargol");
    AddLine(k, 2, 2, "TOR-9", "Cargol llarg");
    // The code "CLAU" has no "TO", only the description has it. Document 5 therefore appears in a
    // search by description and must stay out of a search by article; if it appeared there, the
    // two filters would be mixed.
    AddLine(k, 5, 1, "CLAU", "Clau TORX");
    // "TOR" stands in the middle of the code, so the document is found only when the filter looks
    // anywhere in the text and not just at its start.
    AddLine(k, 7, 1, "XTORN", "Torn");
}

// The search window's filters are those it opens with today.
void CheckTheDefaults(const FormulariCercaDocument* search) {
    // The expected values come from the same rule the program uses, taken for today. Two of them,
    // the end date and the article "%", are also compared with fixed values below, so a change of
    // the rule itself does not pass unnoticed.
    const FiltresDocument expected = FiltresInicials_Document(QDate::currentDate());
    const FiltresDocument f = search->Filtres();
    // A failing QCOMPARE returns from this helper only and not from the test that called it.
    // Callers must look at QTest::currentTestFailed() afterwards and return, or they would go on
    // with a failed check behind them.
    QCOMPARE(f.numeroDesde, expected.numeroDesde);
    QCOMPARE(f.numeroFins, expected.numeroFins);
    QCOMPARE(f.dataDesde, expected.dataDesde);
    QCOMPARE(f.dataFins, expected.dataFins);
    QCOMPARE(f.dataFins, QDate::currentDate());
    QCOMPARE(f.ambClient, false);
    QCOMPARE(f.importDesde, expected.importDesde);
    QCOMPARE(f.importFins, expected.importFins);
    QCOMPARE(f.article, expected.article);
    QCOMPARE(f.article, QString("%"));
    QCOMPARE(f.descripcio, expected.descripcio);
}

// Moves a date picker of the search window off its default, or empties it
// where the kind's dates may be empty.
void ChangeDate(QWidget* search, const char* name, bool empty) {
    // The same name may belong to either type of picker, depending on the kind, so the optional
    // one is looked for first. A plain QDateEdit cannot be empty: there a request to empty it
    // moves the date to 2020 instead, which still takes it off its default.
    if (auto* optional = search->findChild<platform::OptionalDateEdit*>(name)) {
        if (empty)
            optional->clear();
        else
            optional->setDate(QDate(2020, 1, 1));
    } else {
        Control<QDateEdit>(search, name)->setDate(QDate(2020, 1, 1));
    }
}

} // namespace

// Tests driven by rows: Qt Test calls each "_data" slot to fill a table and then runs the slot of
// the same name once for each row, with init before it and cleanup after it. Every row thus starts
// from its own desk, customers and main window, and the tests can drop tables, clear the firm or
// change the language without a repair of their own.
class TestFinestresLlistes : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    // These two are ordinary private functions and not slots, so Qt Test does not take them for
    // tests. kindColumn declares the "kind" column for tables with more columns; everyKind is
    // enough for tests that need one row per kind.
    static void kindColumn() { AddKindColumn(); }
    static void everyKind() { EveryKind(kKinds); }

private slots:
    // Runs once before the first test and fixes the default locale of the process, so that numbers
    // and dates do not depend on the settings of the computer that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // The desk comes first because the customers are written to its database. The main window must
    // be there before a test starts, since the search windows are opened from its menu.
    void init() {
        stations_ = StartEditorDesk();
        AddListCustomers();
        ShowMainWindow();
    }
    // Runs after each row, also after one that failed, so windows left open by an early return do
    // not reach the next row. The language goes back to 0 because several tests change it and the
    // others expect Catalan texts.
    void cleanup() {
        CloseEditorDesk(stations_);
        EstablirIdioma(0);
    }

    // The menu opens the search window on its defaults, with the open-only
    // button where the kind has a state; the list holds the firm's documents
    // of the last month, open and closed, the invoices' pro-forma 0 too, and
    // the search window waits under it.
    void searchOpensOnTheDefaults_data() { everyKind(); }
    void searchOpensOnTheDefaults() {
        QFETCH(QString, kind);
        const ListKind& k = Kind(kind);
        if (!k.t.teEstat)
            AddDocument(k, 0, DaysAgo(3), "B1", 5);
        // Documents 1 and 2 fall inside the default month, the second being closed and 20 days
        // old. Document 3 is left out by its date alone and 4 by its firm alone, so the expected
        // list {"1", "2"} tests both limits separately.
        AddDocument(k, 1, DaysAgo(0), "B1", 10);
        AddDocument(k, 2, DaysAgo(20), "B2", 20, true);
        AddDocument(k, 3, DataSQL(QDate::currentDate().addMonths(-2)), "B1", 30);
        AddDocument(k, 4, DaysAgo(1), "B1", 40, false, "0000000002");
        FormulariCercaDocument* search = OpenSearch(k);
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QString(k.searchTitle));
        // Compares presence with the flag, so it fails both when the button is missing and when a
        // kind that should not have it shows it.
        QCOMPARE(search->findChild<QWidget*>("B_PENDENTS") != nullptr, k.openOnly);
        auto* from = Control<QLineEdit>(search, k.numberFrom);
        QCOMPARE(from->text(), QString("0"));
        // The whole "0" must be selected, so that the first digit typed replaces it instead of
        // being added to it.
        QCOMPARE(from->selectedText(), QString("0"));
        QCOMPARE(Control<QLineEdit>(search, k.numberTo)->text(), QString("999999999"));
        CheckTheDefaults(search);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Control<platform::DataCombo>(search, "CMB_CLIENT")->currentText(), QString());
        QVERIFY(OpenList(k));
        QCOMPARE(Numbers(k), WithProForma(k, {"1", "2"}));
        // The search window stays open but its frame is disabled while the list is over it;
        // closing the list must enable it again, or the user would be left with a window that
        // takes no input.
        QVERIFY(!MarcFormulari(search)->isEnabled());
        CloseNow(List(k));
        QVERIFY(MarcFormulari(search)->isEnabled());
    }
    // "Netejar" after a change, with a list opened and closed before: the
    // defaults again, the focus on the number.
    void netejarPutsTheDefaultsBack_data() { everyKind(); }
    void netejarPutsTheDefaultsBack() {
        QFETCH(QString, kind);
        const ListKind& k = Kind(kind);
        QVERIFY(OpenList(k));
        CloseNow(List(k));
        FormulariCercaDocument* search = Search(k);
        // Moves the text filters off their defaults first, so that a box "Netejar" forgot would be
        // seen. A filter left at its default here would pass the check below without having been
        // reset.
        for (const char* box :
             {k.numberFrom, k.numberTo, "TXT_IMPORT_ENTRE", "TXT_IMPORT_Y", "TXT_ARTICLE"})
            TypeInto(Control<QLineEdit>(search, box), "12");
        TypeInto(Control<QLineEdit>(search, "TXT_ARTICLE"), "TOR");
        TypeInto(Control<QLineEdit>(search, "TXT_ARTICLE_DESC"), "12");
        // One date is emptied where the kind allows it and the other moved to 2020, so the reset
        // is tried both from no date and from a wrong one.
        ChangeDate(search, "DT_DATA_ENTRE", true);
        ChangeDate(search, "DT_DATA_Y", false);
        Click(search, "B_NETEJAR");
        CheckTheDefaults(search);
        if (QTest::currentTestFailed())
            return;
        // Filtres() gives the values read from the boxes, so it could be right while a box shows
        // something else. The texts themselves are checked here for that reason.
        QCOMPARE(Control<QLineEdit>(search, k.numberFrom)->text(), QString("0"));
        QCOMPARE(Control<QLineEdit>(search, "TXT_ARTICLE")->text(), QString("%"));
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(search, k.numberFrom));
    }

    // What the filters list, typed into the search window, by the button
    // pressed; every other filter keeps its default.
    void listed_data() {
        // An empty "box" means that nothing is typed. That differs from a named box with an empty
        // text, which clears the box, as in the rows "article emptied". An empty customer leaves
        // the combo alone.
        kindColumn();
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("openOnly");
        QTest::addColumn<QStringList>("numbers");
        // The open and closed documents of the firm within the default dates; 9 and 3 belong to no
        // expected list. They stand in order of number: sorted as text, 12 would come right after
        // 1. For the invoices, the pro-forma 0 has to be added where the filters let it through.
        const QStringList all{"1", "2", "5", "7", "12"};
        KindRow("quotes", "from number 5")
            << "TXT_PRESSUPOST_ENTRE"
            << "5" << QString() << false << QStringList{"5", "7", "12"};
        KindRow("quotes", "up to number 2") << "TXT_PRESSUPOST_Y"
                                            << "2" << QString() << false << QStringList{"1", "2"};
        KindRow("quotes", "amount from 35")
            << "TXT_IMPORT_ENTRE"
            << "35" << QString() << false << QStringList{"5", "7", "12"};
        // The comma is the decimal sign, so the bound is 20.5 and lets 10 and 20 through. If the
        // comma were dropped the bound would be 205 and all five documents, up to the amount of
        // 120, would be listed.
        KindRow("quotes", "amount up to 20,5")
            << "TXT_IMPORT_Y"
            << "20,5" << QString() << false << QStringList{"1", "2"};
        KindRow("quotes", "article TOR, each quote once")
            << "TXT_ARTICLE"
            << "TOR" << QString() << false << QStringList{"2", "7"};
        // Documents 1 and 12 have no lines at all. They must be listed with the box empty just as
        // with the default "%", so neither value may turn into a condition that demands a matching
        // line.
        KindRow("quotes", "article emptied: quotes without lines too")
            << "TXT_ARTICLE"
            << "" << QString() << false << all;

        KindRow("orders", "defaults: the last month, every state")
            << ""
            << "" << QString() << false << all;
        KindRow("orders", "open only")
            << ""
            << "" << QString() << true << QStringList{"1", "5", "7", "12"};
        KindRow("orders", "number 5 to 999999999")
            << "TXT_COMANDA_ENTRE"
            << "5" << QString() << false << QStringList{"5", "7", "12"};
        KindRow("orders", "number 0 to 10")
            << "TXT_COMANDA_Y"
            << "10" << QString() << false << QStringList{"1", "2", "5", "7"};
        KindRow("orders", "number 0 to 4") << "TXT_COMANDA_Y"
                                           << "4" << QString() << false << QStringList{"1", "2"};
        KindRow("orders", "article TO, each order once")
            << "TXT_ARTICLE"
            << "TO" << QString() << false << QStringList{"2", "7"};
        // Both conditions hold together: 2 and 7 match the article, 2 is closed, so 7 is left.
        KindRow("orders", "article TO, open only") << "TXT_ARTICLE"
                                                   << "TO" << QString() << true << QStringList{"7"};
        // Typed in small letters while the description has "TORX": the search must ignore case,
        // and must do so on both database engines.
        KindRow("orders", "description TORX") << "TXT_ARTICLE_DESC"
                                              << "torx" << QString() << false << QStringList{"5"};
        KindRow("orders", "article emptied: orders without lines too")
            << "TXT_ARTICLE"
            << "" << QString() << false << all;
        KindRow("orders", "customer Pons")
            << ""
            << "" << QString("B1") << false << QStringList{"1", "5", "12"};
        // The only document of this customer is number 2, which is closed. The result is an empty
        // list and not a refusal: the test still requires the list window to open.
        KindRow("orders", "customer Costa, open only")
            << ""
            << "" << QString("B2") << true << QStringList{};
        KindRow("orders", "amount from 35")
            << "TXT_IMPORT_ENTRE"
            << "35" << QString() << false << QStringList{"5", "7", "12"};
        KindRow("orders", "amount up to 20,5")
            << "TXT_IMPORT_Y"
            << "20,5" << QString() << false << QStringList{"1", "2"};

        KindRow("delivery notes", "every note") << ""
                                                << "" << QString() << false << all;
        KindRow("delivery notes", "open only")
            << ""
            << "" << QString() << true << QStringList{"1", "5", "7", "12"};
        KindRow("delivery notes", "from number 5")
            << "TXT_ALBARA_ENTRE"
            << "5" << QString() << false << QStringList{"5", "7", "12"};
        KindRow("delivery notes", "up to number 2")
            << "TXT_ALBARA_Y"
            << "2" << QString() << false << QStringList{"1", "2"};
        KindRow("delivery notes", "amount up to 20,5")
            << "TXT_IMPORT_Y"
            << "20,5" << QString() << false << QStringList{"1", "2"};
        KindRow("delivery notes", "article TOR, each note once")
            << "TXT_ARTICLE"
            << "TOR" << QString() << false << QStringList{"2", "7"};
        // An "o" in either case is found in the descriptions of 2 ("Cargol"), 5 ("Clau TORX") and
        // 7 ("Torn"). Document 2 is closed, so 5 and 7 remain; the invoices' row with the same
        // text keeps 2.
        KindRow("delivery notes", "description, open only")
            << "TXT_ARTICLE_DESC"
            << "o" << QString() << true << QStringList{"5", "7"};

        KindRow("invoices", "every invoice")
            << ""
            << "" << QString() << false << QStringList{"0", "1", "2", "5", "7", "12"};
        // The lower bound of 1 is what removes the pro-forma 0 and leaves the same documents as
        // the other kinds. With the default bound of 0 it would be listed.
        KindRow("invoices", "from number 1") << "TXT_FACTURA_ENTRE"
                                             << "1" << QString() << false << all;
        KindRow("invoices", "up to number 2")
            << "TXT_FACTURA_Y"
            << "2" << QString() << false << QStringList{"0", "1", "2"};
        // The pro-forma has the amount 0, so it passes an upper limit like any other invoice. It
        // has no lines, which is why the article and description rows below do not list it.
        KindRow("invoices", "amount up to 20,5")
            << "TXT_IMPORT_Y"
            << "20,5" << QString() << false << QStringList{"0", "1", "2"};
        KindRow("invoices", "article TOR, each invoice once")
            << "TXT_ARTICLE"
            << "TOR" << QString() << false << QStringList{"2", "7"};
        KindRow("invoices", "description")
            << "TXT_ARTICLE_DESC"
            << "o" << QString() << false << QStringList{"2", "5", "7"};
    }
    void listed() {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, customer);
        QFETCH(bool, openOnly);
        QFETCH(QStringList, numbers);
        const ListKind& k = Kind(kind);
        // Written before the windows open, because the list reads its rows as it opens.
        AddFilteredDocuments(k);
        FormulariCercaDocument* search = OpenSearch(k);
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QString(k.searchTitle));
        if (!box.isEmpty())
            TypeInto(Control<QLineEdit>(search, qPrintable(box)), text);
        if (!customer.isEmpty())
            Control<platform::DataCombo>(search, "CMB_CLIENT")->setBoundValue(customer);
        QVERIFY(OpenList(k, openOnly ? "B_PENDENTS" : k.listButton));
        // Checks the filters the list was given and not only its rows: an ordinary search could
        // give the same numbers by chance if no closed document matched.
        QCOMPARE(search->FiltresLlista().nomesPendents, openOnly);
        QCOMPARE(Numbers(k), numbers);
        // The search window waits under the list and comes back after it.
        QVERIFY(!MarcFormulari(search)->isEnabled());
        CloseNow(List(k));
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    // A bound that is no number: the failure once, no list, and the search
    // window usable with what was typed.
    void boundThatIsNoNumber_data() {
        // Number and amount bounds are both tried. The "_data" table names the box by its object
        // name, so a row must use the box that belongs to its kind.
        kindColumn();
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        KindRow("quotes", "amount") << "TXT_IMPORT_Y"
                                    << "molt";
        KindRow("orders", "number") << "TXT_COMANDA_ENTRE"
                                    << "molt";
        KindRow("orders", "amount") << "TXT_IMPORT_Y"
                                    << "molt";
        KindRow("delivery notes", "number") << "TXT_ALBARA_ENTRE"
                                            << "u";
    }
    void boundThatIsNoNumber() {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, text);
        const ListKind& k = Kind(kind);
        FormulariCercaDocument* search = OpenSearch(k);
        TypeInto(Control<QLineEdit>(search, qPrintable(box)), text);
        // Must exist before the click, since it takes the message boxes in place of the user; a
        // real box would stop the test waiting for an answer.
        ScriptedDialogs boxes;
        Click(search, k.listButton);
        QVERIFY(!List(k));
        QCOMPARE(boxes.count(), 1);
        // Only the start of the message is compared, so the wording after it is free to differ. On
        // failure the full text is printed, as a bare false would not say what was shown.
        QVERIFY2(boxes.last().text.startsWith("13 - "), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(MarcFormulari(search)->isEnabled());
        // The text typed must still be in the box, so that the user can correct it rather than
        // type everything again.
        QCOMPARE(Control<QLineEdit>(search, qPrintable(box))->text(), text);
    }

    // The columns in each language, closed documents light green in every
    // column with a ticked box (a kind without a state draws no row apart),
    // the rows the list lets select with a customer chosen, and the kind's
    // own button.
    void columnsAndClosedRows_data() {
        // The language is given by its index: 0 Catalan, 1 Spanish, 2 English. An empty string in
        // one of the last three columns means that there is nothing to check for that row, not
        // that the text must be empty.
        kindColumn();
        QTest::addColumn<int>("language");
        // A workstation without regional settings writes numbers as its language does.
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("grid");
        // Checked only where given.
        QTest::addColumn<QString>("searchTitle");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("buttonText");
        // Catalan and Spanish write numbers alike, so both use this pair. The first amount is
        // above a thousand in order to show the group separator as well as the decimal one.
        const QStringList ca{"1.234,50", "20,00"};
        const QStringList en{"1,234.50", "20.00"};
        KindRow("quotes", "Catalan")
            << 0 << ca
            << QStringList{"Pressupost", "Data", "Client", "Observacions", "Import", "OK?"}
            << "Pressupostos"
            << "G_PressM" << QString() << QString() << QString();
        KindRow("quotes", "Spanish")
            << 1 << ca
            << QStringList{"Presupuesto", "Fecha", "Cliente", "Observaciones", "Importe", "¿OK?"}
            << "Presupuestos"
            << "G_PressM" << QString() << QString() << QString();
        KindRow("quotes", "English")
            << 2 << en << QStringList{"Quote", "Date", "Customer", "Notes", "Amount", "OK?"}
            << "Quotes"
            << "G_PressM" << QString() << QString() << QString();
        KindRow("orders", "Catalan")
            << 0 << ca << QStringList{"Comanda", "Data", "Client", "Observacions", "Import", "OK?"}
            << "Comandes"
            << "G_ComM" << QString("Selecció Comandes") << QString() << QString();
        KindRow("orders", "Spanish")
            << 1 << ca
            << QStringList{"Pedido", "Fecha", "Cliente", "Observaciones", "Importe", "¿OK?"}
            << "Pedidos"
            << "G_ComM" << QString("Selección Pedidos") << QString() << QString();
        KindRow("orders", "English")
            << 2 << en << QStringList{"Order", "Date", "Customer", "Notes", "Amount", "OK?"}
            << "Orders"
            << "G_ComM" << QString("Order Selection") << QString() << QString();
        KindRow("delivery notes", "Catalan")
            << 0 << ca << QStringList{"Albarà", "Data", "Client", "Observacions", "Import", "OK?"}
            << "Albarans"
            << "G_AlbM" << QString() << QString("B_FACT") << QString("Facturar");
        KindRow("delivery notes", "Spanish")
            << 1 << ca
            << QStringList{"Albarán", "Fecha", "Cliente", "Observaciones", "Importe", "¿OK?"}
            << "Albaranes"
            << "G_AlbM" << QString() << QString("B_FACT") << QString("Facturar");
        KindRow("delivery notes", "English")
            << 2 << en << QStringList{"Note", "Date", "Customer", "Remarks", "Amount", "OK?"}
            << "Delivery Notes"
            << "G_AlbM" << QString() << QString("B_FACT") << QString("Invoice");
        // Five captions and not six: the invoices have no state and therefore no "OK?" column. The
        // whole list is compared, so an extra column would fail here.
        KindRow("invoices", "Catalan")
            << 0 << ca << QStringList{"Factura", "Data", "Client", "Observacions", "Import"}
            << "Factures"
            << "G_FactM" << QString() << QString("B_Llistat_Factures") << QString("Factures");
        KindRow("invoices", "Spanish")
            << 1 << ca << QStringList{"Factura", "Fecha", "Cliente", "Observaciones", "Importe"}
            << "Facturas"
            << "G_FactM" << QString() << QString("B_Llistat_Factures") << QString("Facturas");
        KindRow("invoices", "English")
            << 2 << en << QStringList{"Invoice", "Date", "Customer", "Remarks", "Amount"}
            << "Invoices"
            << "G_FactM" << QString() << QString("B_Llistat_Factures") << QString("Invoices");
    }
    void columnsAndClosedRows() {
        QFETCH(QString, kind);
        QFETCH(int, language);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, captions);
        QFETCH(QString, title);
        QFETCH(QString, grid);
        QFETCH(QString, searchTitle);
        QFETCH(QString, button);
        QFETCH(QString, buttonText);
        const ListKind& k = Kind(kind);
        // The language is set before any window is opened, so the search window and the list are
        // both built in it.
        EstablirIdioma(language);
        AddDocument(k, 1, DaysAgo(0), "B1", 1234.5);
        // Both documents have the same date and customer, so their order rests on the number:
        // document 1, open, is row 0 and document 2, closed, is row 1. The checks by row below
        // depend on this.
        AddDocument(k, 2, DaysAgo(0), "B1", 20, true);
        FormulariCercaDocument* search = OpenSearch(k);
        if (!searchTitle.isEmpty())
            QCOMPARE(search->windowTitle(), searchTitle);
        // Both documents belong to this customer, so the choice removes no row. It is needed
        // because the selection mode tested at the end applies to a list opened with a customer.
        ChooseListCustomer(search, "B1");
        QVERIFY(OpenList(k));
        platform::DataGrid* shown = List(k)->graella();
        QCOMPARE(shown->objectName(), grid);
        QCOMPARE(List(k)->windowTitle(), title);
        QCOMPARE(GridCaptions(shown), captions);
        if (!button.isEmpty())
            QCOMPARE(Control<QPushButton>(List(k), qPrintable(button))->text(), buttonText);
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(Column(k, 1), (QStringList{today, today}));
        QCOMPARE(Column(k, 2), (QStringList{"Pons", "Pons"}));
        QCOMPARE(Column(k, 4), amounts);
        QVERIFY(!(shown->model()->flags(shown->model()->index(0, 3)) & Qt::ItemIsEditable));
        if (k.t.teEstat) {
            // Row 1 is the closed document, row 0 the open one and column 5 the tick box. The line
            // below checks that the open row has its box there but not ticked.
            CheckClosedRow(shown, 1, 0, 5);
            QCOMPARE(shown->model()->index(0, 5).data(Qt::CheckStateRole).toInt(),
                     int(Qt::Unchecked));
        } else {
            // Goes through each cell and asks that it has no background of its own, since a colour
            // in a single column would already set a row apart without a state to justify it.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < shown->model()->columnCount(); ++c)
                    QVERIFY(!shown->model()->index(r, c).data(Qt::BackgroundRole).isValid());
        }
        // Sorting applies the selection again.
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass checks the mode as the list opens it, the second the mode after the
            // click on the header, which reads the rows again and could bring back the grid's own
            // default.
            QCOMPARE(shown->selectionMode(), k.severalWithCustomer
                                                 ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::NoSelection);
            ClickGridHeader(shown, 2);
        }
    }

    // A click on a header sorts by that column's field, replacing the
    // earlier order; a second click leaves one single order.
    void headerClickSorts_data() { everyKind(); }
    void headerClickSorts() {
        QFETCH(QString, kind);
        const ListKind& k = Kind(kind);
        // The customers are Pons, Costa and Abad, so the order by number is exactly the reverse of
        // the order by name, and amounts 30, 10 and 20 give a third order. Each click thus has a
        // visible effect of its own.
        AddDocument(k, 1, DaysAgo(0), "B1", 30);
        AddDocument(k, 2, DaysAgo(0), "B2", 10);
        AddDocument(k, 3, DaysAgo(0), "B3", 20);
        QVERIFY(OpenList(k));
        ClickGridHeader(List(k)->graella(), 2);
        QCOMPARE(Column(k, 2), (QStringList{"Abad", "Costa", "Pons"}));
        // The second click must not turn the order round: the list sorts upwards each time, and
        // the names stay as they were.
        ClickGridHeader(List(k)->graella(), 2);
        QCOMPARE(Column(k, 2), (QStringList{"Abad", "Costa", "Pons"}));
        QString sql = List(k)->RecordsetLlista()->sql();
        // One ORDER BY shows that the new order takes the place of the old one. A second clause
        // added after the first would not be valid SQL.
        QCOMPARE(sql.count("ORDER BY"), 1);
        // Rows equal in the column stay in the list's own order.
        QVERIFY2(sql.contains(" ORDER BY " + k.t.cap("CLIENT_DESC") + ", "), qPrintable(sql));
        ClickGridHeader(List(k)->graella(), 4);
        // Amounts 10, 20 and 30 belong to documents 2, 3 and 1. The earlier order by customer has
        // gone and does not come before the amount.
        QCOMPARE(Numbers(k), (QStringList{"2", "3", "1"}));
        sql = List(k)->RecordsetLlista()->sql();
        QCOMPARE(sql.count("ORDER BY"), 1);
        QVERIFY2(sql.contains(" ORDER BY " + k.t.cap("IMPORT") + ", "), qPrintable(sql));
    }

    // A header click sorts by that column under the filters of the opening,
    // also when the search window's filters changed meanwhile.
    void headerClickKeepsTheFilters_data() { everyKind(); }
    void headerClickKeepsTheFilters() {
        QFETCH(QString, kind);
        const ListKind& k = Kind(kind);
        AddFilteredDocuments(k);
        FormulariCercaDocument* search = OpenSearch(k);
        Control<platform::DataCombo>(search, "CMB_CLIENT")->setBoundValue("B1");
        // With customer B1 and at most 100, documents 1 (10) and 5 (40) remain and 12 is out with
        // its 120. For the invoices the pro-forma stays in with 0.
        TypeInto(Control<QLineEdit>(search, "TXT_IMPORT_Y"), "100");
        QVERIFY(OpenList(k));
        QCOMPARE(Numbers(k), WithProForma(k, {"1", "5"}));
        // The new bound would let document 12 in. That it does not appear after the click below
        // proves that sorting uses the filters kept at the opening and not those now in the search
        // window.
        TypeInto(Control<QLineEdit>(search, "TXT_IMPORT_Y"), "999999999");
        ClickGridHeader(List(k)->graella(), 4);
        QCOMPARE(Numbers(k), WithProForma(k, {"1", "5"}));
        // Written straight to the database, behind the list. An amount of 1 puts document 5 before
        // document 1 with its 10, so the order by amount now differs from the order by number and
        // the next sort can be told from it.
        Connexio.execute(
            QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = 5")
                .arg(QString::fromLatin1(k.t.capcalera), k.t.cap("IMPORT"), k.t.cap("NUMALB")));
        // Read again under the filters of the opening, then sorted as it holds them.
        RellegirAPosicio(*List(k)->RecordsetLlista());
        ClickGridHeader(List(k)->graella(), 4);
        QCOMPARE(Numbers(k), WithProForma(k, {"5", "1"}));
        const QString sql = List(k)->RecordsetLlista()->sql();
        QCOMPARE(sql.count("ORDER BY"), 1);
        QVERIFY2(sql.contains(" ORDER BY " + k.t.cap("IMPORT") + ", "), qPrintable(sql));
        // Column 0 puts the list back in order of number although the changed amount stays, so
        // {"1", "5"} comes from the new sort and not from the old data.
        ClickGridHeader(List(k)->graella(), 0);
        QCOMPARE(Numbers(k), WithProForma(k, {"1", "5"}));
    }

    // The right "M" lets the list create and delete, any other right not;
    // "Sortir" and the kind's own report stay. A double-click opens the
    // row's document for editing under its lock with any right; closing the
    // editor gives the list back on that row.
    void rightsAndTheDoubleClick_data() {
        kindColumn();
        QTest::addColumn<QString>("right");
        // Each kind gets one row with the full right and one without, and the test compares the
        // buttons with right == "M". Another letter can be added as a row with no change to the
        // test.
        for (const auto& [row, kind] : kKinds) {
            KindRow(row, "modify") << "M";
            KindRow(row, "consult") << "C";
        }
        KindRow("invoices", "S") << "S";
    }
    void rightsAndTheDoubleClick() {
        QFETCH(QString, kind);
        QFETCH(QString, right);
        const ListKind& k = Kind(kind);
        // Set before the list opens, since the state of the buttons is checked as the list shows
        // itself with that right.
        SetRight(k, right);
        for (int n = 1; n <= 3; ++n) {
            AddDocument(k, n, DaysAgo(0), "B1", n);
            AddLine(k, n, 1, "CLAU");
        }
        QVERIFY(OpenList(k));
        QCOMPARE(Control(List(k), k.create)->isEnabled(), right == "M");
        QCOMPARE(Control(List(k), k.erase)->isEnabled(), right == "M");
        QVERIFY(Control(List(k), "B_Exit")->isEnabled());
        if (k.always)
            QVERIFY(Control(List(k), k.always)->isEnabled());
        // Grid rows count from 0, so row 1 is document 2. The middle one is used so that coming
        // back to the first or last row would be noticed.
        DoubleClickGridRow(List(k)->graella(), 1);
        QVERIFY(Editor(k));
        QCOMPARE(Editor(k)->property("DocumentBloquejat").toString(), QString("2"));
        // The mode is Edicio under "C" too: the right limits what the list can create and delete,
        // not how a double-click opens the document.
        QVERIFY(OpenedAs(k.t.tipus.finestra) == Obertura::Edicio);
        QCOMPARE(Holders(k, 2), QStringList{"EQUIP-A"});
        QVERIFY(!MarcFormulari(List(k))->isEnabled());
        CloseNow(Editor(k));
        // Closing the editor must release the lock, or the document would remain refused to every
        // other workstation.
        QCOMPARE(Holders(k, 2), QStringList{});
        QVERIFY(MarcFormulari(List(k))->isEnabled());
        QCOMPARE(Numbers(k), (QStringList{"1", "2", "3"}));
        QCOMPARE(CurrentNumber(k), 2);
    }

    // "Crear" opens the editor on the firm's next document, new, under its
    // lock; closed empty, the document goes with its lock and the list comes
    // back read again, with what another workstation wrote meanwhile.
    void createOpensTheEditor_data() {
        kindColumn();
        QTest::addColumn<bool>("existing");
        // The structured binding gives the row's name, which is also what the test later uses to
        // find the kind.
        for (const auto& [row, kind] : kKinds)
            KindRow(row, "after number 4") << true;
        KindRow("quotes", "on an empty list") << false;
    }
    void createOpensTheEditor() {
        QFETCH(QString, kind);
        QFETCH(bool, existing);
        const ListKind& k = Kind(kind);
        if (existing) {
            AddDocument(k, 4, DaysAgo(0), "B1", 1);
            AddLine(k, 4, 1, "CLAU");
        }
        // The new number is one more than the highest: 4 gives 5, and an empty list gives 1.
        const int number = existing ? 5 : 1;
        const QStringList before = existing ? QStringList{"4"} : QStringList{};
        QVERIFY(OpenList(k));
        QCOMPARE(Numbers(k), before);
        Click(List(k), k.create);
        QVERIFY(Editor(k));
        QCOMPARE(Editor(k)->property("DocumentBloquejat").toString(), QString::number(number));
        QVERIFY(OpenedAs(k.t.tipus.finestra) == Obertura::Nou);
        QCOMPARE(Holders(k, number), QStringList{"EQUIP-A"});
        QVERIFY(!MarcFormulari(List(k))->isEnabled());
        // While the editor is open the list still shows the old rows; the new document is already
        // stored and locked but is not listed yet.
        QCOMPARE(Numbers(k), before);
        // Number 6 is written after the list was read, so it can only appear in the list if
        // closing the editor reads the rows again. Its number is above the 5 being created, so the
        // two do not collide.
        if (existing)
            AddDocument(k, 6, DaysAgo(0), "B2", 1); // by another workstation meanwhile
        CloseNow(Editor(k));
        // The documents left are 4 and 6. The new one, closed without being filled in, must have
        // been removed, or the count would be 3; in the row without documents nothing may remain.
        QCOMPARE(Stored(k), existing ? 2 : 0);
        QCOMPARE(Holders(k, number), QStringList{});
        QVERIFY(MarcFormulari(List(k))->isEnabled());
        QCOMPARE(Numbers(k), existing ? (QStringList{"4", "6"}) : QStringList{});
    }

    // "Crear" whose new number another workstation holds leaves no document
    // behind; without a firm it creates none: the box "1010-...", no editor.
    void createRefused_data() {
        kindColumn();
        QTest::addColumn<bool>("firm");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        for (const auto& [row, kind] : kKinds) {
            KindRow(row, "lock held elsewhere") << true << 0 << "1010-Document en ús!";
            KindRow(row, "no current firm") << false << 0 << "1010-Empresa";
        }
        KindRow("orders", "lock held elsewhere, English")
            << true << 2 << "1010-Document is locked!";
    }
    void createRefused() {
        QFETCH(QString, kind);
        QFETCH(bool, firm);
        QFETCH(int, language);
        QFETCH(QString, text);
        const ListKind& k = Kind(kind);
        EstablirIdioma(language);
        AddDocument(k, 1, DaysAgo(0), "B1", 1);
        AddDocument(k, 2, DaysAgo(0), "B2", 2);
        // Locks are taken by number and do not need the document to exist. After 1 and 2 the next
        // number is 3, so the other workstation holds exactly the number that "Crear" is about to
        // use.
        QVERIFY(Bloquejar_Document(k.t.tipus.bloqueig, kFirm, "3", stations_->b()));
        QVERIFY(OpenList(k));
        // Cleared only after the list has opened, so that it is the creation and not the reading
        // of the list that meets the missing firm.
        if (!firm)
            EmpresaActual.clear();
        ScriptedDialogs boxes;
        Click(List(k), k.create);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!Editor(k));
        // Still the two documents written above: a header stored before the lock was refused must
        // have been taken away again.
        QCOMPARE(Stored(k), 2);
        // The refusal must not touch the other workstation's lock, nor add one of its own beside
        // it. The lock is taken in both kinds of row, so this also holds for the rows without a
        // firm.
        QCOMPARE(Holders(k, 3), QStringList{"EQUIP-B"});
        QCOMPARE(Numbers(k), (QStringList{"1", "2"}));
        QVERIFY(MarcFormulari(List(k))->isEnabled());
    }

    // A document open on another workstation is neither opened nor deleted:
    // the lock box, in the interface language, and the document, its lines
    // and its lock stay. A delete asks first; the lock is taken after the
    // question.
    void documentOpenElsewhere_data() {
        kindColumn();
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("text");
        KindRow("quotes", "delete, Catalan") << 0 << false << "1010-Document en ús!";
        KindRow("quotes", "delete, Spanish") << 1 << false << "1010-Documento en uso!";
        KindRow("quotes", "delete, English") << 2 << false << "1010-Document is locked!";
        KindRow("quotes", "open, Catalan") << 0 << true << "1010-Document en ús!";
        KindRow("quotes", "open, English") << 2 << true << "1010-Document is locked!";
        KindRow("orders", "open") << 0 << true << "1010-Document en ús!";
        KindRow("orders", "delete") << 0 << false << "1010-Document en ús!";
        // Delivery notes and invoices share the same three rows, which between them cover both
        // actions and the three languages; the fixed strings serve as kind names for KindRow.
        for (const char* row : {"delivery notes", "invoices"}) {
            KindRow(row, "delete, Catalan") << 0 << false << "1010-Document en ús!";
            KindRow(row, "delete, Spanish") << 1 << false << "1010-Documento en uso!";
            KindRow(row, "open, English") << 2 << true << "1010-Document is locked!";
        }
    }
    void documentOpenElsewhere() {
        QFETCH(QString, kind);
        QFETCH(int, language);
        QFETCH(bool, open);
        QFETCH(QString, text);
        const ListKind& k = Kind(kind);
        EstablirIdioma(language);
        AddDocument(k, 1, DaysAgo(0), "B1", 1);
        AddDocument(k, 2, DaysAgo(0), "B2", 2);
        AddLine(k, 2, 1, "CLAU");
        QVERIFY(Bloquejar_Document(k.t.tipus.bloqueig, kFirm, "2", stations_->b()));
        QVERIFY(OpenList(k));
        ScriptedDialogs boxes;
        // Row 1 is document 2, the locked one. The same call either opens it or presses the delete
        // button named by the kind, so both paths go through the same checks afterwards.
        OpenOrDeleteRow(List(k), 1, open, k.erase);
        // Opening shows the lock box alone. Deleting shows two, the question and then the lock
        // box, which is how the order of question and lock is tested.
        QCOMPARE(boxes.count(), open ? 1 : 2);
        if (!open && language == 0)
            QCOMPARE(boxes.shown().first().text, QString(k.question).arg(2));
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!Editor(k));
        QCOMPARE(Numbers(k), (QStringList{"1", "2"}));
        QCOMPARE(StoredLines(k, 2), 1);
        // Exactly the other workstation and nobody else: the failed attempt may neither release
        // that lock nor leave its own.
        QCOMPARE(Holders(k, 2), QStringList{"EQUIP-B"});
        QVERIFY(MarcFormulari(List(k))->isEnabled());
    }

    // "Eliminar" deletes the current document with its lines after the
    // question; the row after it becomes current, or the new last row; a
    // cancelled question leaves the row; on an empty list it does nothing.
    // No lock is left. A deleted invoice opens its delivery notes again.
    void deleteFromTheList_data() {
        kindColumn();
        // "documents" is how many are written, numbered from 1, and "row" is the grid row to
        // delete, counted from 0. "current" is the number expected to be current at the end, with
        // 0 for none.
        QTest::addColumn<int>("documents");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("current");
        // Row 2 holds document 3. After the delete the same row holds 4, the document that came
        // after it, and so 4 is current. In the next row there is nothing after the deleted 5, so
        // the new last one, 4, is current instead.
        KindRow("quotes", "third of five")
            << 5 << 2 << true << QStringList{"1", "2", "4", "5"} << 4;
        KindRow("quotes", "the last") << 5 << 4 << true << QStringList{"1", "2", "3", "4"} << 4;
        KindRow("quotes", "the first") << 3 << 0 << true << QStringList{"2", "3"} << 2;
        KindRow("quotes", "the only one") << 1 << 0 << true << QStringList{} << 0;
        KindRow("quotes", "Cancel") << 2 << 1 << false << QStringList{"1", "2"} << 2;
        KindRow("orders", "second of three") << 3 << 1 << true << QStringList{"1", "3"} << 3;
        KindRow("orders", "the last") << 3 << 2 << true << QStringList{"1", "2"} << 2;
        // With no documents there is no row to click and no question may appear; the answer "true"
        // in this row is never used.
        KindRow("orders", "none") << 0 << 0 << true << QStringList{} << 0;
        KindRow("delivery notes", "OK") << 3 << 1 << true << QStringList{"1", "3"} << 3;
        KindRow("delivery notes", "Cancel") << 3 << 1 << false << QStringList{"1", "2", "3"} << 2;
        KindRow("invoices", "OK") << 3 << 1 << true << QStringList{"1", "3"} << 3;
        KindRow("invoices", "OK on the last row") << 3 << 2 << true << QStringList{"1", "2"} << 2;
        KindRow("invoices", "Cancel") << 3 << 1 << false << QStringList{"1", "2", "3"} << 2;
    }
    void deleteFromTheList() {
        QFETCH(QString, kind);
        QFETCH(int, documents);
        QFETCH(int, row);
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        QFETCH(int, current);
        const ListKind& k = Kind(kind);
        for (int n = 1; n <= documents; ++n) {
            AddDocument(k, n, DaysAgo(0), "B1", n);
            AddLine(k, n, 1, "CLAU");
            // Each invoice gets a delivery note that is closed and points to it. The note's number
            // is the invoice's plus 10, so invoice 2 has note 12, and a mix-up of the two numbers
            // could not pass as correct.
            if (&k == &kInvoices)
                Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, "
                                 "ESTAT_AC, NUMFAC_AC) VALUES (?, ?, ?, -1, ?)",
                                 {10 + n, kFirm, DaysAgo(0), QString::number(n)});
        }
        QVERIFY(OpenList(k));
        const int number = row + 1;
        if (documents) {
            ClickGridRow(List(k)->graella(), row);
            QCOMPARE(CurrentNumber(k), number);
        }
        ScriptedDialogs boxes;
        // The answer is given before the click, because the question is asked and answered while
        // the click is being handled.
        boxes.answer(ok ? dialogs::Ok : dialogs::Cancel);
        Click(List(k), k.erase);
        QCOMPARE(boxes.count(), documents ? 1 : 0);
        if (documents)
            QCOMPARE(boxes.last().text, QString(k.question).arg(number));
        QCOMPARE(Numbers(k), left);
        QCOMPARE(CurrentNumber(k), current);
        // The grid's own current row must agree with the record of the list. With {"1", "2", "4",
        // "5"} left and 4 current, that is row 2. Without this check the marked row and the one
        // the buttons act on could differ.
        if (current)
            QCOMPARE(List(k)->graella()->currentIndex().row(),
                     int(left.indexOf(QString::number(current))));
        QCOMPARE(StoredLines(k), int(left.size()));
        QCOMPARE(Holders(k, number), QStringList{});
        // After OK the note is open, with state 0 and no invoice number, so it can be invoiced
        // again. After Cancel it must still be as it was written, state -1 with the number of its
        // invoice.
        if (&k == &kInvoices)
            QCOMPARE(Connexio.firstRow("SELECT ESTAT_AC, NUMFAC_AC FROM ALBARACAP "
                                       "WHERE NUMALB_AC = ?",
                                       {10 + number}),
                     ok ? QVariantList({0, ""}) : QVariantList({-1, QString::number(number)}));
    }

    // An editor that does not open shows its failure once: its footer table
    // gone, or its document deleted elsewhere since the list was read. The
    // lock goes and the list is usable again.
    void anEditorThatDoesNotOpen_data() {
        kindColumn();
        QTest::addColumn<bool>("deletedElsewhere");
        KindRow("delivery notes", "footer table gone") << false;
        KindRow("quotes", "deleted elsewhere") << true;
    }
    void anEditorThatDoesNotOpen() {
        QFETCH(QString, kind);
        QFETCH(bool, deletedElsewhere);
        const ListKind& k = Kind(kind);
        AddDocument(k, 1, DaysAgo(0), "B1", 1);
        AddDocument(k, 2, DaysAgo(0), "B2", 2);
        QVERIFY(OpenList(k));
        // Done after the list was read and through the other workstation's connection, so the list
        // still shows a row whose document has gone. Deleting it before would just give a shorter
        // list.
        if (deletedElsewhere)
            stations_->other().execute(
                QStringLiteral("DELETE FROM %1 WHERE %2 = 2")
                    .arg(QString::fromLatin1(k.t.capcalera), k.t.cap("NUMALB")));
        else
            Connexio.execute(QStringLiteral("DROP TABLE %1").arg(k.t.peu));
        ScriptedDialogs boxes;
        DoubleClickGridRow(List(k)->graella(), 1);
        // One box and not two: the failure may not be reported by the editor and then again by the
        // list that opened it.
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!Editor(k));
        // The lock is taken before the editor loads the document, so a failure in between must
        // give it back; otherwise the document would look in use with no editor open.
        QCOMPARE(Holders(k, 2), QStringList{});
        QVERIFY(MarcFormulari(List(k))->isEnabled());
        if (!deletedElsewhere) {
            // The document stays.
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
            QCOMPARE(Stored(k), 2);
            QCOMPARE(Numbers(k), (QStringList{"1", "2"}));
        }
    }
};

// Supplies the main function, which creates the application object and runs the slots. The include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestFinestresLlistes)
#include "tst_finestresllistes.moc"
