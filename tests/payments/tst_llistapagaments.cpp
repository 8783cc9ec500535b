// Engines: SQLite and PostgreSQL
// The payments list: its columns in each language, "Excel" by the customers
// right, the sort by a clicked column, and the double-click that opens the
// payment's order, delivery note or invoice under its lock.
#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "invoices/F_Factura.h"
#include "invoices/F_FacturesM.h"
#include "payments/F_PagamentsM.h"
#include "payments/F_PagamentsS.h"
#include "platform/db.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/PaymentChains.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

F_PagamentsM* OpenList() {
    auto* list = ObrirFormulari<F_PagamentsM>(PaymentsList(QDate(2026, 5, 1), QDate(2026, 5, 31)),
                                              CriterisPagaments{});
    (void)QTest::qWaitForWindowExposed(list);
    return list;
}

// The captions of the shown columns, left to right.
QStringList ShownCaptions(const platform::DataGrid* grid) {
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    return captions;
}

} // namespace

class TestLlistaPagaments : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    // A delivery note 6, an invoice 7 and an order 5, each with one payment
    // of May, in this order by date; each column sorts them another way.
    void addDocuments() {
        Connexio.execute("INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES "
                         "('EF', 'Efectiu'), ('TR', 'Transferència'), ('XQ', 'Xec')");
        AddListCustomer("C1", "Mas");
        AddListCustomer("C2", "Vidal");
        AddListCustomer("C3", "Abril");
        AddOrder(5, -1);
        AddNote(6, -1);
        AddInvoice(7, -1);
        AddPayment("A", 6, 10, "C2", kChainFirm, QDate(2026, 5, 1), "TR");
        AddPayment("F", 7, 30, "C3", kChainFirm, QDate(2026, 5, 2), "XQ");
        AddPayment("P", 5, 20, "C1", kChainFirm, QDate(2026, 5, 3), "EF");
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        EmpresaActual = kChainFirm;
        UsuariActual = "ADMIN";
        IdiomaActual = 0;
        SetEveryRight("M");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() {
        ScriptedDialogs boxes;
        CloseEveryWindow();
        stations_.reset();
    }

    void columnsInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("Catalan") << 0 << "Pagaments"
                                 << QStringList{
                                        "Doc",   "Número", "Client", "Data", "Forma de Pagament",
                                        "Import"};
        QTest::newRow("Spanish") << 1 << "Pagos"
                                 << QStringList{"Doc",   "Número",        "Cliente",
                                                "Fecha", "Forma de Pago", "Importe"};
        QTest::newRow("English") << 2 << "Payments"
                                 << QStringList{"Doc",  "Number",         "Customer",
                                                "Date", "Payment Method", "Amount"};
    }
    void columnsInEachLanguage() {
        QFETCH(int, language);
        IdiomaActual = language;
        addDocuments();
        F_PagamentsM* list = OpenList();
        QTEST(list->windowTitle(), "title");
        QTEST(ShownCaptions(list->graella()), "captions");
        // By date, then by number: the note, the invoice, the order.
        QCOMPARE(GridColumn(list->graella(), 1), QStringList({"A", "F", "P"}));
        QCOMPARE(GridColumn(list->graella(), 5), QStringList({"Vidal", "Abril", "Mas"}));
        QCOMPARE(GridColumn(list->graella(), 6),
                 QStringList({"01/05/2026", "02/05/2026", "03/05/2026"}));
        QCOMPARE(GridColumn(list->graella(), 9), QStringList({"10,00", "30,00", "20,00"}));
    }

    // "Excel" only for a user who may change customers; the documents open
    // for everyone.
    void excelFollowsTheCustomersRight_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("modify") << "M" << true;
        QTest::newRow("consult") << "C" << false;
    }
    void excelFollowsTheCustomersRight() {
        QFETCH(QString, right);
        addDocuments();
        Permis_Clients = right;
        F_PagamentsM* list = OpenList();
        QTEST(list->botoExcel()->isEnabled(), "enabled");
        DoubleClickGridRow(list->graella(), 0);
        QVERIFY(FormulariObert("F_Albara"));
    }

    // A clicked header sorts by its own field: "Client" by the customer's
    // name, "Forma de Pagament" by the description, "Import" by the amount.
    void sortByAClickedColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("customer") << 5 << "RAO_SOCIAL_CLI" << QStringList{"7", "5", "6"};
        QTest::newRow("payment form") << 8 << "DESCRIPCIO_FP" << QStringList{"5", "6", "7"};
        QTest::newRow("amount") << 9 << "IMPORT_PAG" << QStringList{"6", "5", "7"};
    }
    void sortByAClickedColumn() {
        QFETCH(int, column);
        QFETCH(QString, order);
        addDocuments();
        F_PagamentsM* list = OpenList();
        const QVariantList values = list->Consulta().valors;
        ClickGridHeader(list->graella(), column);
        // Rows equal in the column stay in the list's own order.
        QVERIFY2(list->Consulta().text.endsWith(" ORDER BY " + order + ", DATA_PAG, ID_PAG"),
                 qPrintable(list->Consulta().text));
        QCOMPARE(list->Consulta().valors, values);
        QTEST(GridColumn(list->graella(), 2), "numbers");
    }

    // Each row opens its document in its own window under its lock, this
    // list disabled meanwhile; closing the window gives the list back,
    // re-read on its row.
    void aRowOpensItsDocument_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("number");
        QTest::newRow("delivery note") << 0 << "F_Albara"
                                       << "AC" << 6;
        QTest::newRow("invoice") << 1 << "F_Factura"
                                 << "F" << 7;
        QTest::newRow("order") << 2 << "F_Comanda"
                               << "P" << 5;
    }
    void aRowOpensItsDocument() {
        QFETCH(int, row);
        QFETCH(QString, window);
        QFETCH(QString, lock);
        QFETCH(int, number);
        addDocuments();
        F_PagamentsM* list = OpenList();
        ScriptedDialogs boxes;
        DoubleClickGridRow(list->graella(), row);
        QVERIFY(FormulariObert(window));
        QVERIFY(OpenedAs(qPrintable(window)) == Obertura::Edicio);
        QCOMPARE(LockHolders(lock, kChainFirm, number), QStringList{"EQUIP-A"});
        QVERIFY(!MarcFormulari(list)->isEnabled());
        // A payment of the list's selection added meanwhile shows afterwards.
        AddPayment("F", 7, 40, "C1", kChainFirm, QDate(2026, 5, 4), "EF");
        CloseNow(FormulariObert(window));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(LockHolders(lock, kChainFirm, number), QStringList{});
        QVERIFY(MarcFormulari(list)->isEnabled());
        QCOMPARE(GridColumn(list->graella(), 2), QStringList({"6", "7", "5", "7"}));
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), row + 1);
    }

    // With the invoice list open, an invoice opened from it covers that list
    // and leaves this one enabled: a second invoice's row says the editor
    // holds another document and brings it forward on its own invoice,
    // taking no lock.
    void anOpenEditorIsBroughtForward() {
        addDocuments();
        AddInvoice(8, -1);
        AddPayment("F", 8, 5, "C1", kChainFirm, QDate(2026, 5, 5), "EF");
        F_PagamentsM* list = OpenList();
        ObrirFormulari<F_FacturesM>(nullptr);
        Editar_Factura(7);
        QVERIFY(MarcFormulari(list)->isEnabled());
        ScriptedDialogs boxes;
        DoubleClickGridRow(list->graella(), 3);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("La finestra ja té obert un altre document: tanca'l "
                                            "abans d'obrir-ne un altre."));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(FormulariObert("F_Factura")->property("DocumentBloquejat").toString(),
                 QString("7"));
        QVERIFY(OpenedAs("F_Factura") == Obertura::Edicio);
        QCOMPARE(LockHolders("F", kChainFirm, 8), QStringList{});
        QCOMPARE(LockHolders("F", kChainFirm, 7), QStringList{"EQUIP-A"});
        QCOMPARE(FormulariActiu(), FormulariObert("F_Factura"));
    }

    // "Pagaments" trims the combos' texts and lists the payments of the
    // criteria, the search window disabled until the list closes; the list
    // keeps the criteria as the window shows them for its export.
    void theSearchWindowOpensTheList() {
        addDocuments();
        F_PagamentsS* search = OpenFromMenu<F_PagamentsS>("M_Cartera");
        search->dataEntre()->setDate(QDate(2026, 5, 2));
        search->dataY()->setDate(QDate(2026, 5, 31));
        search->comboClients()->setEditText("   ");
        search->importEntre()->setText("15");
        search->importY()->setText("35");
        ScriptedDialogs boxes;
        search->botoPagaments()->click();
        auto* list = qobject_cast<F_PagamentsM*>(FormulariObert("F_PagamentsM"));
        QVERIFY(list);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(GridColumn(list->graella(), 2), QStringList({"7", "5"}));
        QVERIFY(!MarcFormulari(search)->isEnabled());
        QCOMPARE(search->comboClients()->currentText(), QString());
        const CriterisPagaments& criteria = list->Criteris();
        QCOMPARE(criteria.desde, QDate(2026, 5, 2));
        QCOMPARE(criteria.fins, QDate(2026, 5, 31));
        QCOMPARE(criteria.client, QString());
        QCOMPARE(criteria.importEntre, QString("15"));
        QCOMPARE(criteria.importY, QString("35"));
        CloseNow(list);
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    // An amount that is no number: the error box, no list, the search window
    // still enabled.
    void aListThatCannotBeReadDoesNotOpen() {
        addDocuments();
        F_PagamentsS* search = OpenFromMenu<F_PagamentsS>("M_Cartera");
        search->importY()->setText("molt");
        ScriptedDialogs boxes;
        search->botoPagaments()->click();
        QVERIFY(!FormulariObert("F_PagamentsM"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QCOMPARE(boxes.last().icon, platform::dialogs::Icon::Critical);
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    // "Comprovar" rebuilds the flags of the documents of the window's dates;
    // a failure is rolled back and shown in the critical box.
    void checkTheFlagsOfTheSelection_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("checked") << false;
        QTest::newRow("refused") << true;
    }
    void checkTheFlagsOfTheSelection() {
        QFETCH(bool, refused);
        WriteChain("P5* A10*<5>3 F3 P6*!");
        if (refused)
            RefuseNoteFlagWrites();
        F_PagamentsS* search = OpenFromMenu<F_PagamentsS>("M_Cartera");
        search->dataEntre()->setDate(QDate(2026, 5, 1));
        search->dataY()->setDate(QDate(2026, 5, 31));
        ScriptedDialogs boxes;
        search->botoComprovar()->click();
        QVERIFY(!TransaccioOberta());
        QCOMPARE(Flagged(), refused ? QString("P5 P6 A10") : QString("P6 F3"));
        QCOMPARE(boxes.count(), refused ? 1 : 0);
        if (refused) {
            QVERIFY2(boxes.last().text.startsWith(QString::number(platform::err::DatabaseFailure) +
                                                  " - "),
                     qPrintable(boxes.last().text));
            QCOMPARE(boxes.last().icon, platform::dialogs::Icon::Critical);
            QCOMPARE(boxes.last().title, QString("Pelvanor"));
        }
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    // A document locked elsewhere: the lock box and nothing opens.
    void aLockedDocumentIsRefused() {
        addDocuments();
        QVERIFY(Bloquejar_Document("F", kChainFirm, "7", stations_->b()));
        F_PagamentsM* list = OpenList();
        ScriptedDialogs boxes;
        DoubleClickGridRow(list->graella(), 1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, platform::dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Factura"));
        QCOMPARE(LockHolders("F", kChainFirm, 7), QStringList{"EQUIP-B"});
        QVERIFY(MarcFormulari(list)->isEnabled());
    }

    // A document opened from the list obeys its kind's right as from its own
    // list: without access the rights' box, no window and no lock; a
    // read-only right opens it read-only.
    void aRowObeysItsKindsRight_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("letter");
        const struct {
            const char* name;
            int row;
            const char* window;
            const char* lock;
            int number;
        } kinds[] = {{"delivery note", 0, "F_Albara", "AC", 6},
                     {"invoice", 1, "F_Factura", "F", 7},
                     {"order", 2, "F_Comanda", "P", 5}};
        for (const auto& k : kinds)
            for (const char* letter : {"X", "C"})
                QTest::addRow("%s %s", k.name, letter)
                    << k.row << k.window << k.lock << k.number << letter;
    }
    void aRowObeysItsKindsRight() {
        QFETCH(int, row);
        QFETCH(QString, window);
        QFETCH(QString, lock);
        QFETCH(int, number);
        QFETCH(QString, letter);
        addDocuments();
        (lock == "AC" ? Permis_Albarans : lock == "F" ? Permis_Factures : Permis_Comandes) = letter;
        F_PagamentsM* list = OpenList();
        ScriptedDialogs boxes;
        DoubleClickGridRow(list->graella(), row);
        if (letter == "X") {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, QString("No tens permís per obrir aquest document!"));
            QCOMPARE(boxes.last().icon, platform::dialogs::Icon::Critical);
            QVERIFY(!FormulariObert(window));
            QCOMPARE(LockHolders(lock, kChainFirm, number), QStringList{});
            QVERIFY(MarcFormulari(list)->isEnabled());
            return;
        }
        QCOMPARE(boxes.count(), 0);
        QWidget* editor = FormulariObert(window);
        QVERIFY(editor);
        const QString suffix = lock == "AC" ? "AC" : lock == "F" ? "FC" : "CC";
        QVERIFY(!editor->findChild<QWidget*>("CHK_IVA_" + suffix)->isEnabled());
        QVERIFY(!editor->findChild<QWidget*>("FR_NOVA")->isVisible());
        QCOMPARE(LockHolders(lock, kChainFirm, number), QStringList{"EQUIP-A"});
    }

    // A payment of a kind that takes none opens nothing and says nothing.
    void anUnknownKindOpensNothing() {
        addDocuments();
        Connexio.execute("UPDATE PAGAMENTS SET DOCUMENT_PAG = 'X' WHERE NUMALB_PAG = 7");
        F_PagamentsM* list = OpenList();
        ScriptedDialogs boxes;
        const int windows = FormularisCarregats().size();
        DoubleClickGridRow(list->graella(), 1);
        QCOMPARE(FormularisCarregats().size(), windows);
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(TestLlistaPagaments)
#include "tst_llistapagaments.moc"
