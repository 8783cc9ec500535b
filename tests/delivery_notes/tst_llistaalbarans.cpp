// Engines: SQLite and PostgreSQL
// Gestió > Albarans: the delivery-note search window and the list over its
// filters, the rows they list, "Facturar" and the row selection that follow
// the chosen customer and the rights, and the lock kept by creating, opening
// and deleting a note.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/TraduccioFinestres.h"
#include "delivery_notes/F_AlbaransM.h"
#include "delivery_notes/F_AlbaransS.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

const QString& kFirm = kListFirm;

void AddNote(int number, const QString& date, const QString& customer, double amount,
             bool closed = false, const QString& firm = kFirm) {
    AddListedDocument(TaulesAlbara, number, date, customer, amount, closed, firm);
}

void AddLine(int number, int line, const QString& article) {
    AddListedLine(TaulesAlbara, number, line, article, "Peca");
}

int Notes() {
    return StoredDocuments(TaulesAlbara);
}

F_AlbaransM* List() {
    return Loaded<F_AlbaransM>();
}

QStringList LockHolders(int number) {
    return LockHolders("AC", kFirm, number);
}

QStringList Column(int index) {
    return GridColumn(List()->graella(), index);
}

QStringList Numbers() {
    return Column(0);
}

} // namespace

class TestLlistaAlbarans : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static F_AlbaransS* openSearch() { return OpenFromMenu<F_AlbaransS>("M_Albarans"); }
    static F_AlbaransM* openList(const char* button = "B_Albarans") {
        return OpenDocumentList<F_AlbaransS, F_AlbaransM>("M_Albarans", button);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        NomesPendentsAlbarans = false;
        AddListCustomers();
        ShowMainWindow();
    }
    void cleanup() {
        CloseEditorDesk(stations_);
        EstablirIdioma(0);
    }

    // The menu opens the search window on its defaults; the list holds the
    // firm's notes of the last month and the search window waits under it.
    void searchOpensOnTheDefaults() {
        AddNote(1, DaysAgo(0), "B1", 10);
        AddNote(2, DaysAgo(20), "B2", 20, true);
        AddNote(3, DataSQL(QDate::currentDate().addMonths(-2)), "B1", 30);
        AddNote(4, DaysAgo(1), "B1", 40, false, "0000000002");
        F_AlbaransS* search = openSearch();
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QString("Selecció Albarans"));
        const FiltresDocument f = search->Filtres();
        const FiltresDocument expected = FiltresInicials_Document(QDate::currentDate());
        QCOMPARE(Control<QLineEdit>(search, "TXT_ALBARA_ENTRE")->text(), QString("0"));
        QCOMPARE(Control<QLineEdit>(search, "TXT_ALBARA_Y")->text(), QString("999999999"));
        QCOMPARE(Control<QLineEdit>(search, "TXT_ALBARA_ENTRE")->selectedText(), QString("0"));
        QCOMPARE(f.dataDesde, expected.dataDesde);
        QCOMPARE(f.dataFins, QDate::currentDate());
        QVERIFY(!f.ambClient);
        QCOMPARE(f.article, QString("%"));
        QVERIFY(openList());
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        QVERIFY(!MarcFormulari(search)->isEnabled());
        CloseNow(List());
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    void filtersAsTyped_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("every note") << ""
                                    << ""
                                    << "B_Albarans" << QStringList{"1", "2", "5", "7"};
        QTest::newRow("open only") << ""
                                   << ""
                                   << "B_PENDENTS" << QStringList{"1", "5", "7"};
        QTest::newRow("from number 5") << "TXT_ALBARA_ENTRE"
                                       << "5"
                                       << "B_Albarans" << QStringList{"5", "7"};
        QTest::newRow("up to number 2") << "TXT_ALBARA_Y"
                                        << "2"
                                        << "B_Albarans" << QStringList{"1", "2"};
        QTest::newRow("amount up to 20,5") << "TXT_IMPORT_Y"
                                           << "20,5"
                                           << "B_Albarans" << QStringList{"1", "2"};
        QTest::newRow("article TOR, each note once") << "TXT_ARTICLE"
                                                     << "TOR"
                                                     << "B_Albarans" << QStringList{"2", "7"};
        QTest::newRow("description, open only") << "TXT_ARTICLE_DESC"
                                                << "ec"
                                                << "B_PENDENTS" << QStringList{"5", "7"};
    }
    void filtersAsTyped() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QStringList, numbers);
        AddNote(1, DaysAgo(0), "B1", 10);
        AddNote(2, DaysAgo(1), "B2", 20, true);
        AddNote(5, DaysAgo(2), "B1", 40);
        AddNote(7, DaysAgo(3), "B3", 70);
        AddLine(2, 1, "TOR-8");
        AddLine(2, 2, "TOR-9");
        AddLine(5, 1, "CLAU");
        AddLine(7, 1, "XTORN");
        F_AlbaransS* search = openSearch();
        if (!box.isEmpty())
            TypeInto(Control<QLineEdit>(search, qPrintable(box)), text);
        QVERIFY(openList(qPrintable(button)));
        QCOMPARE(Numbers(), numbers);
        QCOMPARE(NomesPendentsAlbarans, button == "B_PENDENTS");
    }

    // A number filter that is no number: its box once, no list, and the
    // search window usable with what was typed.
    void aNumberFilterThatIsNoNumber() {
        F_AlbaransS* search = openSearch();
        TypeInto(Control<QLineEdit>(search, "TXT_ALBARA_ENTRE"), "u");
        ScriptedDialogs boxes;
        Click(search, "B_Albarans");
        QVERIFY(!List());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith("13 - "), qPrintable(boxes.last().text));
        QVERIFY(MarcFormulari(search)->isEnabled());
        QCOMPARE(Control<QLineEdit>(search, "TXT_ALBARA_ENTRE")->text(), QString("u"));
    }

    void columnsAndClosedRows_data() {
        QTest::addColumn<int>("language");
        // A workstation without regional settings writes numbers as its language does.
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("invoice");
        QTest::newRow("Catalan") << 0 << QStringList{"1.234,50", "20,00"}
                                 << QStringList{"Albarà",       "Data",   "Client",
                                                "Observacions", "Import", "OK?"}
                                 << "Albarans"
                                 << "Facturar";
        QTest::newRow("Spanish") << 1 << QStringList{"1.234,50", "20,00"}
                                 << QStringList{"Albarán",       "Fecha",   "Cliente",
                                                "Observaciones", "Importe", "¿OK?"}
                                 << "Albaranes"
                                 << "Facturar";
        QTest::newRow("English") << 2 << QStringList{"1,234.50", "20.00"}
                                 << QStringList{"Note",    "Date",   "Customer",
                                                "Remarks", "Amount", "OK?"}
                                 << "Delivery Notes"
                                 << "Invoice";
    }
    void columnsAndClosedRows() {
        QFETCH(int, language);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, captions);
        QFETCH(QString, title);
        QFETCH(QString, invoice);
        EstablirIdioma(language);
        AddNote(1, DaysAgo(0), "B1", 1234.5);
        AddNote(2, DaysAgo(0), "B2", 20, true);
        QVERIFY(openList());
        platform::DataGrid* grid = List()->graella();
        QCOMPARE(List()->windowTitle(), title);
        QCOMPARE(Control<QPushButton>(List(), "B_FACT")->text(), invoice);
        QCOMPARE(GridCaptions(grid), captions);
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(Column(1), (QStringList{today, today}));
        QCOMPARE(Column(4), amounts);
        CheckClosedRow(grid, 1, 0, 5);
    }

    // "Facturar" and the selection of several rows need a chosen customer;
    // "Facturar" also both rights "M". Re-sorting applies them again. A
    // disabled "Facturar" says why in its tip and on the status line.
    void invoicingFollowsCustomerAndRights_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("invoices");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<bool>("several");
        QTest::addColumn<QString>("why");
        const QString rights = "Per facturar cal poder modificar albarans i factures.";
        const QString customer = "Per facturar, tria el client a la finestra de cerca d'albarans.";
        QTest::newRow("M, M, a customer") << "M"
                                          << "M" << true << true << true << true << "";
        QTest::newRow("M, M, no customer") << "M"
                                           << "M" << false << true << false << false << customer;
        QTest::newRow("invoices S") << "M"
                                    << "S" << true << true << false << true << rights;
        QTest::newRow("notes S") << "S"
                                 << "M" << true << false << false << true << rights;
        QTest::newRow("notes C") << "C"
                                 << "M" << false << false << false << false << rights;
    }
    void invoicingFollowsCustomerAndRights() {
        QFETCH(QString, notes);
        QFETCH(QString, invoices);
        QFETCH(bool, customer);
        QFETCH(bool, create);
        QFETCH(bool, invoice);
        QFETCH(bool, several);
        QFETCH(QString, why);
        Permis_Albarans = notes;
        Permis_Factures = invoices;
        AddNote(1, DaysAgo(0), "B1", 1);
        AddNote(2, DaysAgo(0), "B1", 2);
        F_AlbaransS* search = openSearch();
        if (customer)
            ChooseListCustomer(search, "B1");
        QVERIFY(openList());
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(Control(List(), "B_NouAlbara")->isEnabled(), create);
            QCOMPARE(Control(List(), "B_EsborrarAlbara")->isEnabled(), create);
            QCOMPARE(Control(List(), "B_FACT")->isEnabled(), invoice);
            QCOMPARE(Control(List(), "B_FACT")->toolTip(), why);
            QCOMPARE(Control(List(), "B_FACT")->statusTip(), why);
            QVERIFY(Control(List(), "B_Exit")->isEnabled());
            QCOMPARE(List()->graella()->selectionMode(), several
                                                             ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::NoSelection);
            ClickGridHeader(List()->graella(), 2);
        }
    }

    // Why "Facturar" is disabled shows on the main window's status line as
    // the mouse comes over it, in the interface language, and follows a
    // change of language while the list is open.
    void whyInvoicingIsDisabledInTheLanguage() {
        AddNote(1, DaysAgo(0), "B1", 1);
        QVERIFY(openList());
        QWidget* invoice = Control(List(), "B_FACT");
        QVERIFY(!invoice->isEnabled());
        const auto hovered = [invoice] {
            const QPointF inside(5, 5);
            QEnterEvent enter(inside, inside, invoice->mapToGlobal(inside));
            QApplication::sendEvent(invoice, &enter);
            return FormulariPrincipal->statusBar()->currentMessage();
        };
        QCOMPARE(hovered(), QString("Per facturar, tria el client a la finestra de cerca "
                                    "d'albarans."));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(invoice, &leave);
        QCOMPARE(FormulariPrincipal->statusBar()->currentMessage(), QString());
        CanviarIdioma(2);
        QCOMPARE(invoice->toolTip(),
                 QString("To invoice, choose the customer in the delivery-note search window."));
        QCOMPARE(hovered(), invoice->toolTip());
        CanviarIdioma(1);
        QCOMPARE(invoice->toolTip(), QString("Para facturar, elija el cliente en la ventana de "
                                             "búsqueda de albaranes."));
        CanviarIdioma(0);
    }

    // A click on a header sorts by that column's field; a second click
    // leaves one single order.
    void headerClickSorts() {
        AddNote(1, DaysAgo(0), "B1", 30);
        AddNote(2, DaysAgo(0), "B2", 10);
        AddNote(3, DaysAgo(0), "B3", 20);
        QVERIFY(openList());
        ClickGridHeader(List()->graella(), 2);
        ClickGridHeader(List()->graella(), 2);
        QCOMPARE(Column(2), (QStringList{"Abad", "Costa", "Pons"}));
        const QString sql = List()->RecordsetLlista()->sql();
        QCOMPARE(sql.count("ORDER BY"), 1);
        QVERIFY(sql.endsWith(" ORDER BY CLIENT_DESC_AC"));
        ClickGridHeader(List()->graella(), 4);
        QCOMPARE(Numbers(), (QStringList{"2", "3", "1"}));
    }

    // "Crear" opens the editor on the firm's next note, new, under its lock;
    // closed empty, the note goes with its lock and the list comes back.
    void createOpensTheEditor() {
        AddNote(4, DaysAgo(0), "B1", 1);
        AddLine(4, 1, "CLAU");
        QVERIFY(openList());
        Click(List(), "B_NouAlbara");
        QVERIFY(FormulariObert("F_Albara"));
        QCOMPARE(FormulariObert("F_Albara")->property("DocumentBloquejat").toString(),
                 QString("5"));
        QVERIFY(OpenedAs("F_Albara") == Obertura::Nou);
        QCOMPARE(LockHolders(5), QStringList{"EQUIP-A"});
        QVERIFY(!MarcFormulari(List())->isEnabled());
        CloseNow(FormulariObert("F_Albara"));
        QCOMPARE(Notes(), 1);
        QCOMPARE(LockHolders(5), QStringList{});
        QVERIFY(MarcFormulari(List())->isEnabled());
        QCOMPARE(Numbers(), QStringList{"4"});
    }

    // "Crear" whose lock is refused leaves no note behind; without a firm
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
        AddNote(1, DaysAgo(0), "B1", 1);
        AddNote(2, DaysAgo(0), "B2", 2);
        QVERIFY(Bloquejar_Document("AC", kFirm, "3", stations_->b()));
        QVERIFY(openList());
        if (!firm)
            EmpresaActual.clear();
        ScriptedDialogs boxes;
        Click(List(), "B_NouAlbara");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Albara"));
        QCOMPARE(Notes(), 2);
        QCOMPARE(LockHolders(3), QStringList{"EQUIP-B"});
    }

    // A double-click opens the row's note for editing under its lock, with
    // the right "C" too; closing gives the list back on that row.
    void doubleClickOpensTheEditor_data() {
        QTest::addColumn<QString>("right");
        QTest::newRow("modify") << "M";
        QTest::newRow("consult") << "C";
    }
    void doubleClickOpensTheEditor() {
        QFETCH(QString, right);
        Permis_Albarans = right;
        for (int n = 1; n <= 3; ++n) {
            AddNote(n, DaysAgo(0), "B1", n);
            AddLine(n, 1, "CLAU");
        }
        QVERIFY(openList());
        DoubleClickGridRow(List()->graella(), 1);
        QVERIFY(FormulariObert("F_Albara"));
        QCOMPARE(FormulariObert("F_Albara")->property("DocumentBloquejat").toString(),
                 QString("2"));
        QVERIFY(OpenedAs("F_Albara") == Obertura::Edicio);
        QCOMPARE(LockHolders(2), QStringList{"EQUIP-A"});
        CloseNow(FormulariObert("F_Albara"));
        QCOMPARE(LockHolders(2), QStringList{});
        QCOMPARE(Numbers(), (QStringList{"1", "2", "3"}));
        QCOMPARE(CurrentListNumber(List(), "NUMALB_AC"), 2);
    }

    // An editor whose loading fails shows its failure once and does not open;
    // the note stays, its lock goes and the list is usable again.
    void aFailingLoadKeepsTheNote() {
        AddNote(1, DaysAgo(0), "B1", 1);
        AddNote(2, DaysAgo(0), "B2", 2);
        QVERIFY(openList());
        Connexio.execute("DROP TABLE ALBARAPEU");
        ScriptedDialogs boxes;
        DoubleClickGridRow(List()->graella(), 1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Albara"));
        QCOMPARE(Notes(), 2);
        QCOMPARE(LockHolders(2), QStringList{});
        QVERIFY(MarcFormulari(List())->isEnabled());
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
    }

    // A note open on another workstation is neither opened nor deleted.
    void noteOpenElsewhere_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("text");
        QTest::newRow("delete, Catalan") << 0 << false << "1010-Document en ús!";
        QTest::newRow("delete, Spanish") << 1 << false << "1010-Documento en uso!";
        QTest::newRow("open, English") << 2 << true << "1010-Document is locked!";
    }
    void noteOpenElsewhere() {
        QFETCH(int, language);
        QFETCH(bool, open);
        QFETCH(QString, text);
        EstablirIdioma(language);
        AddNote(1, DaysAgo(0), "B1", 1);
        AddNote(2, DaysAgo(0), "B2", 2);
        AddLine(2, 1, "CLAU");
        QVERIFY(Bloquejar_Document("AC", kFirm, "2", stations_->b()));
        QVERIFY(openList());
        ScriptedDialogs boxes;
        OpenOrDeleteRow(List(), 1, open, "B_EsborrarAlbara");
        QCOMPARE(boxes.count(), open ? 1 : 2);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Albara"));
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        QCOMPARE(LockHolders(2), QStringList{"EQUIP-B"});
        QVERIFY(MarcFormulari(List())->isEnabled());
    }

    // "Eliminar" deletes the current note after the question; the row after
    // it becomes current, and a cancelled question leaves the row.
    void deleteFromTheList_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("current");
        QTest::newRow("OK") << true << QStringList{"1", "3"} << 3;
        QTest::newRow("Cancel") << false << QStringList{"1", "2", "3"} << 2;
    }
    void deleteFromTheList() {
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        QFETCH(int, current);
        for (int n = 1; n <= 3; ++n)
            AddNote(n, DaysAgo(0), "B1", n);
        AddLine(2, 1, "CLAU");
        QVERIFY(openList());
        ClickGridRow(List()->graella(), 1);
        ScriptedDialogs boxes;
        boxes.answer(ok ? dialogs::Ok : dialogs::Cancel);
        Click(List(), "B_EsborrarAlbara");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar l'Albarà 2 ?"));
        QCOMPARE(Numbers(), left);
        QCOMPARE(CurrentListNumber(List(), "NUMALB_AC"), current);
        QCOMPARE(LockHolders(2), QStringList{});
    }
};

QTEST_MAIN(TestLlistaAlbarans)
#include "tst_llistaalbarans.moc"
