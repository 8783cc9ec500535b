// Engines: SQLite and PostgreSQL
// The quote search window and the quote list: filters as the user sets them,
// the rows they list, the lock kept by opening, creating and deleting, and
// the shared customer list under both windows.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/ComboClients.h"
#include "core_ui/Control_Interface.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "quotes/F_PressupostosM.h"
#include "quotes/F_PressupostosS.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "shell/OrdresPrincipal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

Q_DECLARE_METATYPE(FiltresDocument)

namespace {

const QString& kFirm = kListFirm;

void AddCustomer(const QString& nif, const QString& name) {
    AddListCustomer(nif, name);
}

void AddQuote(int number, const QString& date, const QString& customer, double amount,
              bool closed = false, const QString& firm = kFirm) {
    AddListedDocument(TaulesPressupost, number, date, customer, amount, closed, firm);
}

void AddLine(int number, int line, const QString& article) {
    AddListedLine(TaulesPressupost, number, line, article, "Peça");
}

int Quotes() {
    return StoredDocuments(TaulesPressupost);
}

QStringList LockHolders(int number) {
    return LockHolders("PR", kFirm, number);
}

F_PressupostosM* List() {
    return Loaded<F_PressupostosM>();
}

QStringList Column(int index) {
    return GridColumn(List()->graella(), index);
}

QStringList Numbers() {
    return Column(0);
}

void ClickRow(int row) {
    ClickGridRow(List()->graella(), row);
}

void DoubleClickRow(int row) {
    DoubleClickGridRow(List()->graella(), row);
}

// The search window's filters are those it opens with today.
void CheckTheDefaults(const F_PressupostosS* search) {
    const FiltresDocument expected = FiltresInicials_Document(QDate::currentDate());
    const FiltresDocument f = search->filtres();
    QCOMPARE(f.numeroDesde, expected.numeroDesde);
    QCOMPARE(f.numeroFins, expected.numeroFins);
    QCOMPARE(f.dataDesde, expected.dataDesde);
    QCOMPARE(f.dataFins, expected.dataFins);
    QCOMPARE(f.ambClient, false);
    QCOMPARE(f.importDesde, expected.importDesde);
    QCOMPARE(f.importFins, expected.importFins);
    QCOMPARE(f.article, expected.article);
    QCOMPARE(f.descripcio, expected.descripcio);
}

int CurrentNumber() {
    return CurrentListNumber(List(), "NUMALB_PC");
}

} // namespace

class TestLlistaPressupostos : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static F_PressupostosS* openSearch() { return OpenFromMenu<F_PressupostosS>("M_Pressupostos"); }
    // The search window and, over it, the list by one of its two buttons.
    static F_PressupostosM* openList(const char* button = "B_Pressupostos") {
        return OpenDocumentList<F_PressupostosS, F_PressupostosM>("M_Pressupostos", button);
    }
    static void closeList() { CloseNow(List()); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        NomesPendentsPressupostos = false;
        AddListCustomers();
        ShowMainWindow();
    }
    void cleanup() {
        CloseEditorDesk(stations_);
        EstablirIdioma(0);
    }

    void defaultDates_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        QTest::newRow("31 March") << QDate(2026, 3, 31) << QDate(2026, 2, 28);
        QTest::newRow("31 March of a leap year") << QDate(2028, 3, 31) << QDate(2028, 2, 29);
        QTest::newRow("15 January") << QDate(2026, 1, 15) << QDate(2025, 12, 15);
    }
    void defaultDates() {
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        const FiltresDocument f = FiltresInicials_Document(today);
        QCOMPARE(f.dataDesde, from);
        QCOMPARE(f.dataFins, today);
        QCOMPARE(f.numeroDesde, QString("0"));
        QCOMPARE(f.numeroFins, QString("999999999"));
        QCOMPARE(f.importDesde, QString("0"));
        QCOMPARE(f.importFins, QString("999999999"));
        QCOMPARE(f.article, QString("%"));
        QCOMPARE(f.descripcio, QString("%"));
        QVERIFY(!f.ambClient);
    }

    // The menu opens the search window on its defaults, and the list holds the
    // firm's quotes of the last month, open and closed.
    void searchOpensOnTheDefaults() {
        AddQuote(1, DaysAgo(0), "B1", 10);
        AddQuote(2, DaysAgo(20), "B2", 20, true);
        AddQuote(3, DataSQL(QDate::currentDate().addMonths(-2)), "B1", 30);
        AddQuote(4, DaysAgo(1), "B1", 40, false, "0000000002");
        F_PressupostosS* search = openSearch();
        QVERIFY(search);
        CheckTheDefaults(search);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Control<QLineEdit>(search, "TXT_PRESSUPOST_ENTRE")->selectedText(), QString("0"));
        QCOMPARE(Control<platform::DataCombo>(search, "CMB_CLIENT")->currentText(), QString());
        QVERIFY(openList());
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        // The search window waits under the list and comes back after it.
        QVERIFY(!MarcFormulari(search)->isEnabled());
        closeList();
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    void filtersAsTyped_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("from number 5") << "TXT_PRESSUPOST_ENTRE"
                                       << "5" << QStringList{"5", "7"};
        QTest::newRow("up to number 2") << "TXT_PRESSUPOST_Y"
                                        << "2" << QStringList{"1", "2"};
        QTest::newRow("amount from 35") << "TXT_IMPORT_ENTRE"
                                        << "35" << QStringList{"5", "7"};
        QTest::newRow("amount up to 20,5") << "TXT_IMPORT_Y"
                                           << "20,5" << QStringList{"1", "2"};
        QTest::newRow("article TOR, each quote once") << "TXT_ARTICLE"
                                                      << "TOR" << QStringList{"2", "7"};
        QTest::newRow("article emptied: quotes without lines too")
            << "TXT_ARTICLE"
            << "" << QStringList{"1", "2", "5", "7"};
    }
    void filtersAsTyped() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, numbers);
        AddQuote(1, DaysAgo(0), "B1", 10);
        AddQuote(2, DaysAgo(1), "B2", 20, true);
        AddQuote(5, DaysAgo(2), "B1", 40);
        AddQuote(7, DaysAgo(3), "B3", 70);
        AddLine(2, 1, "TOR-8");
        AddLine(2, 2, "TOR-9");
        AddLine(5, 1, "CLAU");
        AddLine(7, 1, "XTORN");
        F_PressupostosS* search = openSearch();
        TypeInto(Control<QLineEdit>(search, qPrintable(box)), text);
        QVERIFY(openList());
        QCOMPARE(Numbers(), numbers);
    }

    // The open-only button lists open quotes; "Pressup." afterwards lists the
    // closed ones again. The flag keeps the last button's choice.
    void openOnlyAndBackToAll() {
        AddQuote(1, DaysAgo(0), "B1", 10);
        AddQuote(2, DaysAgo(0), "B2", 20, true);
        QVERIFY(openList("B_PENDENTS"));
        QCOMPARE(Numbers(), QStringList{"1"});
        QVERIFY(NomesPendentsPressupostos);
        closeList();
        QVERIFY(openList("B_Pressupostos"));
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        QVERIFY(!NomesPendentsPressupostos);
    }

    // A quote just created is open: the open-only button lists it.
    void aNewQuoteIsListedOpen() {
        const int number = Crear_Pressupost();
        QVERIFY(openList("B_PENDENTS"));
        QCOMPARE(Numbers(), QStringList{QString::number(number)});
    }

    // A chosen customer narrows the list, its name trimmed first; the list then
    // lets several rows be selected. Without one, only the current row is.
    void customerFilter() {
        AddQuote(1, DaysAgo(0), "B1", 10);
        AddQuote(2, DaysAgo(0), "B2", 20);
        AddQuote(3, DaysAgo(0), "B1", 30);
        F_PressupostosS* search = openSearch();
        auto* combo = Control<platform::DataCombo>(search, "CMB_CLIENT");
        QCOMPARE(combo->count(), 3);
        combo->setFocus();
        QTest::keyClicks(combo->lineEdit(), "pon");
        QTest::keyClick(combo->completer()->popup(), Qt::Key_Return);
        QTRY_COMPARE(combo->boundValue(), QVariant("B1"));
        combo->setEditText("  " + combo->currentText() + " ");
        QVERIFY(openList());
        QCOMPARE(combo->currentText(), QString("Pons"));
        QCOMPARE(Numbers(), (QStringList{"1", "3"}));
        QCOMPARE(List()->graella()->selectionMode(), QAbstractItemView::ExtendedSelection);
        closeList();

        Click(search, "B_NETEJAR");
        QCOMPARE(combo->currentText(), QString());
        QVERIFY(combo->boundValue().isNull());
        QVERIFY(Control<QLineEdit>(search, "TXT_PRESSUPOST_ENTRE")->hasFocus());
        QVERIFY(openList());
        QCOMPARE(Numbers(), (QStringList{"1", "2", "3"}));
        QCOMPARE(List()->graella()->selectionMode(), QAbstractItemView::NoSelection);
    }

    void netejarPutsTheDefaultsBack() {
        F_PressupostosS* search = openSearch();
        for (const char* box : {"TXT_PRESSUPOST_ENTRE", "TXT_PRESSUPOST_Y", "TXT_IMPORT_ENTRE",
                                "TXT_IMPORT_Y", "TXT_ARTICLE", "TXT_ARTICLE_DESC"})
            TypeInto(Control<QLineEdit>(search, box), "12");
        Control<platform::OptionalDateEdit>(search, "DT_DATA_ENTRE")->clear();
        Control<platform::OptionalDateEdit>(search, "DT_DATA_Y")->setDate(QDate(2020, 1, 1));
        Click(search, "B_NETEJAR");
        CheckTheDefaults(search);
        if (QTest::currentTestFailed())
            return;
    }

    // A range that is no number: the failure is shown once, no list opens and
    // the search window stays usable with what was typed.
    void rangeThatIsNoNumber() {
        F_PressupostosS* search = openSearch();
        TypeInto(Control<QLineEdit>(search, "TXT_IMPORT_Y"), "molt");
        ScriptedDialogs boxes;
        Click(search, "B_Pressupostos");
        QVERIFY(!List());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith("13 - "), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(MarcFormulari(search)->isEnabled());
        QCOMPARE(Control<QLineEdit>(search, "TXT_IMPORT_Y")->text(), QString("molt"));
    }

    // Captions in the interface language; closed quotes light green in every
    // column, with a ticked box.
    void columnsAndClosedRows_data() {
        QTest::addColumn<int>("language");
        // A workstation without regional settings writes numbers as its language does.
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("title");
        QTest::newRow("Catalan") << 0 << QStringList{"1.234,50", "20,00"}
                                 << QStringList{"Pressupost",   "Data",   "Client",
                                                "Observacions", "Import", "OK?"}
                                 << "Pressupostos";
        QTest::newRow("Spanish") << 1 << QStringList{"1.234,50", "20,00"}
                                 << QStringList{"Presupuesto",   "Fecha",   "Cliente",
                                                "Observaciones", "Importe", "¿OK?"}
                                 << "Presupuestos";
        QTest::newRow("English") << 2 << QStringList{"1,234.50", "20.00"}
                                 << QStringList{"Quote", "Date",   "Customer",
                                                "Notes", "Amount", "OK?"}
                                 << "Quotes";
    }
    void columnsAndClosedRows() {
        QFETCH(int, language);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, captions);
        QFETCH(QString, title);
        EstablirIdioma(language);
        AddQuote(1, DaysAgo(0), "B1", 1234.5);
        AddQuote(2, DaysAgo(0), "B2", 20, true);
        QVERIFY(openList());
        platform::DataGrid* grid = List()->graella();
        QCOMPARE(List()->windowTitle(), title);
        QCOMPARE(GridCaptions(grid), captions);
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(Column(1), (QStringList{today, today}));
        QCOMPARE(Column(4), amounts);
        CheckClosedRow(grid, 1, 0, 5);
        QCOMPARE(grid->model()->index(0, 5).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // A click on a header sorts by that column, replacing the earlier order.
    void headerClickSorts() {
        AddQuote(1, DaysAgo(0), "B1", 30);
        AddQuote(2, DaysAgo(0), "B2", 10);
        AddQuote(3, DaysAgo(0), "B3", 20);
        QVERIFY(openList());
        ClickGridHeader(List()->graella(), 2);
        QCOMPARE(Column(2), (QStringList{"Abad", "Costa", "Pons"}));
        ClickGridHeader(List()->graella(), 4);
        QCOMPARE(Numbers(), (QStringList{"2", "3", "1"}));
        const QString sql = List()->RecordsetLlista()->sql();
        QCOMPARE(sql.count("ORDER BY"), 1);
        QVERIFY(sql.endsWith(" ORDER BY IMPORT_PC"));
    }

    // After a delete the row that followed becomes current, or the new last.
    void rowAfterDelete_data() {
        QTest::addColumn<int>("quotes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("current");
        QTest::newRow("third of five") << 5 << 2 << QStringList{"1", "2", "4", "5"} << 4;
        QTest::newRow("the last") << 5 << 4 << QStringList{"1", "2", "3", "4"} << 4;
        QTest::newRow("the first") << 3 << 0 << QStringList{"2", "3"} << 2;
        QTest::newRow("the only one") << 1 << 0 << QStringList{} << 0;
    }
    void rowAfterDelete() {
        QFETCH(int, quotes);
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(int, current);
        for (int n = 1; n <= quotes; ++n)
            AddQuote(n, DaysAgo(0), "B1", n);
        AddLine(row + 1, 1, "CLAU");
        QVERIFY(openList());
        ClickRow(row);
        QCOMPARE(CurrentNumber(), row + 1);
        ScriptedDialogs boxes;
        Click(List(), "B_EsborrarPressupost");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 "Segur d'esborrar el Pressupost " + QString::number(row + 1) + " ?");
        QCOMPARE(Numbers(), left);
        QCOMPARE(CurrentNumber(), current);
        if (current)
            QCOMPARE(List()->graella()->currentIndex().row(),
                     int(left.indexOf(QString::number(current))));
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM PRESSUPOSTLIN").toInt(), 0);
        // The delete's lock is gone with it.
        QCOMPARE(LockHolders(row + 1), QStringList{});
    }

    void deleteCancelled() {
        AddQuote(1, DaysAgo(0), "B1", 1);
        AddQuote(2, DaysAgo(0), "B1", 2);
        QVERIFY(openList());
        ClickRow(1);
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Cancel);
        Click(List(), "B_EsborrarPressupost");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        QCOMPARE(CurrentNumber(), 2);
        QCOMPARE(LockHolders(2), QStringList{});
    }

    // A quote open on another workstation is neither opened nor deleted: the
    // lock box, in the interface language, and the quote and its lock stay.
    void quoteOpenElsewhere_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("text");
        QTest::newRow("delete, Catalan") << 0 << false << "1010-Document en ús!";
        QTest::newRow("delete, Spanish") << 1 << false << "1010-Documento en uso!";
        QTest::newRow("delete, English") << 2 << false << "1010-Document is locked!";
        QTest::newRow("open, Catalan") << 0 << true << "1010-Document en ús!";
        QTest::newRow("open, English") << 2 << true << "1010-Document is locked!";
    }
    void quoteOpenElsewhere() {
        QFETCH(int, language);
        QFETCH(bool, open);
        QFETCH(QString, text);
        EstablirIdioma(language);
        AddQuote(1, DaysAgo(0), "B1", 1);
        AddQuote(2, DaysAgo(0), "B2", 2);
        AddLine(2, 1, "CLAU");
        QVERIFY(Bloquejar_Document("PR", kFirm, "2", stations_->b()));
        QVERIFY(openList());
        ScriptedDialogs boxes;
        OpenOrDeleteRow(List(), 1, open, "B_EsborrarPressupost");
        // A delete asks first; the lock is taken after the question.
        QCOMPARE(boxes.count(), open ? 1 : 2);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Pressupost"));
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM PRESSUPOSTLIN").toInt(), 1);
        QCOMPARE(LockHolders(2), QStringList{"EQUIP-B"});
        QVERIFY(MarcFormulari(List())->isEnabled());
    }

    // "Crear" whose lock is refused leaves no quote behind; with no firm it
    // creates none.
    void createRefused_data() {
        QTest::addColumn<bool>("firm");
        QTest::addColumn<QString>("text");
        QTest::newRow("lock held elsewhere") << true << "1010-Document en ús!";
        QTest::newRow("no current firm") << false << "1010-Empresa";
    }
    void createRefused() {
        QFETCH(bool, firm);
        QFETCH(QString, text);
        AddQuote(1, DaysAgo(0), "B1", 1);
        AddQuote(2, DaysAgo(0), "B2", 2);
        QVERIFY(Bloquejar_Document("PR", kFirm, "3", stations_->b()));
        QVERIFY(openList());
        if (!firm)
            EmpresaActual.clear();
        ScriptedDialogs boxes;
        Click(List(), "B_NouPressupost");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Pressupost"));
        QCOMPARE(Quotes(), 2);
        QCOMPARE(LockHolders(3), QStringList{"EQUIP-B"});
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
    }

    // "Crear" opens the editor on the firm's next quote, new, under its lock;
    // a double-click opens the row's quote for editing under its lock, also
    // with the right "C". Closing the editor gives the list back on the row.
    void createOpensTheEditor() {
        QVERIFY(openList());
        QCOMPARE(Numbers(), QStringList{});
        Click(List(), "B_NouPressupost");
        QVERIFY(FormulariObert("F_Pressupost"));
        QCOMPARE(FormulariObert("F_Pressupost")->property("DocumentBloquejat").toString(),
                 QString("1"));
        QVERIFY(OpenedAs("F_Pressupost") == Obertura::Nou);
        QCOMPARE(LockHolders(1), QStringList{"EQUIP-A"});
        QVERIFY(!MarcFormulari(List())->isEnabled());
        // Closed empty, the new quote goes with its lock.
        CloseNow(FormulariObert("F_Pressupost"));
        QCOMPARE(Quotes(), 0);
        QCOMPARE(LockHolders(1), QStringList{});
        QVERIFY(MarcFormulari(List())->isEnabled());
        QCOMPARE(Numbers(), QStringList{});
    }

    void doubleClickOpensTheEditor_data() {
        QTest::addColumn<QString>("right");
        QTest::newRow("modify") << "M";
        QTest::newRow("consult") << "C";
    }
    void doubleClickOpensTheEditor() {
        QFETCH(QString, right);
        Permis_Pressupostos = right;
        for (int n = 1; n <= 3; ++n)
            AddQuote(n, DaysAgo(0), "B1", n);
        for (int n = 1; n <= 3; ++n)
            AddLine(n, 1, "CLAU");
        QVERIFY(openList());
        DoubleClickRow(1);
        QVERIFY(FormulariObert("F_Pressupost"));
        QCOMPARE(FormulariObert("F_Pressupost")->property("DocumentBloquejat").toString(),
                 QString("2"));
        QVERIFY(OpenedAs("F_Pressupost") == Obertura::Edicio);
        QCOMPARE(LockHolders(2), QStringList{"EQUIP-A"});
        CloseNow(FormulariObert("F_Pressupost"));
        QCOMPARE(LockHolders(2), QStringList{});
        QCOMPARE(Numbers(), (QStringList{"1", "2", "3"}));
        QCOMPARE(CurrentNumber(), 2);
    }

    // A quote deleted elsewhere since the list was read: the editor's box once,
    // no editor, no lock left.
    void openAQuoteGoneMeanwhile() {
        AddQuote(1, DaysAgo(0), "B1", 1);
        AddQuote(2, DaysAgo(0), "B2", 2);
        QVERIFY(openList());
        stations_->other().execute("DELETE FROM PRESSUPOSTCAP WHERE NUMALB_PC = 2");
        ScriptedDialogs boxes;
        DoubleClickRow(1);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!FormulariObert("F_Pressupost"));
        QCOMPARE(LockHolders(2), QStringList{});
        QVERIFY(MarcFormulari(List())->isEnabled());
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
        Permis_Pressupostos = right;
        AddQuote(1, DaysAgo(0), "B1", 1);
        QVERIFY(openList());
        QCOMPARE(Control(List(), "B_NouPressupost")->isEnabled(), enabled);
        QCOMPARE(Control(List(), "B_EsborrarPressupost")->isEnabled(), enabled);
        QVERIFY(Control(List(), "B_Exit")->isEnabled());
    }

    // Another window reads the shared customer list again while the search
    // window waits under the list: the same list, read in place, and the
    // search window's customer stays chosen.
    void sharedCustomerListReadInPlace() {
        AddQuote(1, DaysAgo(0), "B1", 1);
        F_PressupostosS* search = openSearch();
        auto* combo = Control<platform::DataCombo>(search, "CMB_CLIENT");
        combo->setBoundValue("B2");
        QVERIFY(openList());
        platform::Recordset* shared = RsComboClients.get();
        AddCustomer("B4", "Bosch");
        platform::DataCombo other;
        ObrirComboClients(&other, AmpladesCombo::Document);
        QCOMPARE(RsComboClients.get(), shared);
        QCOMPARE(other.count(), 4);
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->currentText(), QString("Costa"));
        QCOMPARE(combo->boundValue(), QVariant("B2"));
        // A new opening of the search window reads it in place too.
        closeList();
        CloseNow(search);
        search = openSearch();
        QCOMPARE(RsComboClients.get(), shared);
        QCOMPARE(other.count(), 4);
        QCOMPARE(Control<platform::DataCombo>(search, "CMB_CLIENT")->currentText(), QString());
    }

    // The road back, by a click and by the keyboard: the editor's "Sortir"
    // gives the list back, active, its keyboard on the grid; the list's
    // "Sortir" closes the list and the search over it and gives the search
    // window back, active, its keyboard on the button that opened the list,
    // so that Enter opens it again. No other window is left open.
    void closingGivesTheWindowBelowBack_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("keyboard") << false;
    }
    void closingGivesTheWindowBelowBack() {
        QFETCH(bool, byMouse);
        AddQuote(1, DaysAgo(0), "B1", 1);
        AddLine(1, 1, "CLAU");
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        const auto hasTheKeyboard = [](QWidget* window, QWidget* control) {
            return FormulariActiu() == window && QApplication::focusWidget() == control;
        };
        const auto press = [byMouse](QWidget* window, const char* name) {
            auto* button = Control<QPushButton>(window, name);
            if (byMouse) {
                Click(window, name);
            } else {
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, Qt::Key_Return);
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            QTest::qWait(0);
        };
        F_PressupostosS* search = openSearch();
        auto* listButton = Control<QPushButton>(search, "B_Pressupostos");
        press(search, "B_Pressupostos");
        QVERIFY(List());

        DoubleClickRow(0);
        QWidget* quote = FormulariObert("F_Pressupost");
        QVERIFY(quote);
        press(quote, "B_Exit");
        QVERIFY(!FormulariObert("F_Pressupost"));
        QVERIFY(hasTheKeyboard(List(), List()->graella()));
        QVERIFY(!MarcFormulari(search)->isEnabled());

        ExecutarOrdre("M_Search");
        QVERIFY(FormulariObert("F_Cerca"));
        // The user comes back to the list from the search over it.
        FormulariPrincipal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        press(List(), "B_Exit");
        QCOMPARE(FormularisCarregats(), (QList<QWidget*>{FormulariPrincipal, search}));
        QVERIFY(MarcFormulari(search)->isEnabled());
        QVERIFY(hasTheKeyboard(search, listButton));
        QTest::keyClick(listButton, Qt::Key_Return);
        QVERIFY(List());
        QCOMPARE(Numbers(), QStringList{"1"});
    }
};

QTEST_MAIN(TestLlistaPressupostos)
#include "tst_llistapressupostos.moc"
