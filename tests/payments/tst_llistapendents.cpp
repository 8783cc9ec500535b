// Engines: SQLite and PostgreSQL
// The pending-payments list opened from the payments search window: one
// customer or all with their totals, the list and totals brought up to date
// when a document's payments window closes, the double-click that opens the
// row's document under its lock, and its texts in each language.
#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "invoices/F_Factura.h"
#include "invoices/F_FacturesM.h"
#include "payments/F_PagDoc.h"
#include "payments/F_PagPendM.h"
#include "payments/F_PagamentsS.h"
#include "platform/db.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Cerca.h"
#include "shell/F_Principal.h"
#include "shell/OrdresPrincipal.h"
#include "support/DocumentWindows.h"
#include "support/PaymentChains.h"
#include "support/PaymentForms.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

constexpr int kPaid = 5;
constexpr int kPending = 6;

F_PagPendM* PendingList() {
    return qobject_cast<F_PagPendM*>(FormulariObert("F_PagPendM"));
}

// B_PENDENTS of the search window, as a user clicks it.
F_PagPendM* OpenPending(F_PagamentsS* search) {
    QTest::mouseClick(search->botoPendents(), Qt::LeftButton);
    return PendingList();
}

QString Label(const QWidget* window, const char* name) {
    return window->findChild<QLabel*>(name)->text();
}

// The invoiced and the pending total as the list shows them.
QStringList Totals(const QWidget* list) {
    return {Label(list, "L_IMPORT_FACTURAT"), Label(list, "L_IMPORT_PENDENT")};
}

// Each row as "kind number: total / paid / pending".
QStringList Rows(const F_PagPendM* list) {
    const platform::DataGrid* grid = list->graella();
    QStringList rows;
    const QStringList kinds = GridColumn(grid, 0);
    for (int r = 0; r < kinds.size(); ++r)
        rows << kinds[r] + GridColumn(grid, 1)[r] + ": " + GridColumn(grid, 4)[r] + " / " +
                    GridColumn(grid, kPaid)[r] + " / " + GridColumn(grid, kPending)[r];
    return rows;
}

} // namespace

class TestLlistaPendents : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    // Carrying documents of the firm: invoice 7 of Mas partly paid, note 6
    // of Vidal and order 8 of Mas unpaid, order 5 of Mas paid in full; a
    // note of Mas that does not carry its chain's payments and another
    // firm's invoice are never listed nor counted.
    void addDocuments() {
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI) VALUES ('C1', 'Mas'), "
                         "('C2', 'Vidal')");
        Connexio.execute("INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES "
                         "('EF', 'Efectiu')");
        AddOrder(5, -1, kChainFirm, "C1", 80.0, QDate(2026, 5, 10));
        AddPayment("P", 5, 80, "C1");
        AddInvoice(7, -1, kChainFirm, "C1", 100.0, QDate(2026, 5, 11));
        AddPayment("F", 7, 30, "C1");
        AddNote(6, -1, {}, kChainFirm, "C2", 50.0, QDate(2026, 5, 12));
        AddOrder(8, -1, kChainFirm, "C1", 20.0, QDate(2026, 5, 12));
        AddNote(9, 0, {}, kChainFirm, "C1", 500.0, QDate(2026, 5, 12));
        AddInvoice(7, -1, QStringLiteral("0000000002"), "C1", 900.0, QDate(2026, 5, 11));
        // Names as the headers keep them.
        Connexio.execute("UPDATE COMANDACAP SET CLIENT_DESC_CC = 'Mas'");
        Connexio.execute("UPDATE ALBARACAP SET CLIENT_DESC_AC = CASE CLIENT_AC WHEN 'C2' "
                         "THEN 'Vidal' ELSE 'Mas' END");
        Connexio.execute("UPDATE FACTURACAP SET CLIENT_DESC_FC = 'Mas'");
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        EmpresaActual = kChainFirm;
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
        addDocuments();
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // The customer box of the search window chooses whose documents and
    // totals the list shows; the box's text is trimmed, the payment form's
    // is not. The search window waits disabled until the list closes.
    void oneCustomerOrAll_data() {
        QTest::addColumn<QString>("customer"); // chosen in the box; "" none
        QTest::addColumn<QString>("text");     // typed over it; null: left as chosen
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("totals");
        const QStringList every{"F7: 100,00 / 30,00 / 70,00", "A6: 50,00 / 0,00 / 50,00",
                                "P8: 20,00 / 0,00 / 20,00"};
        QTest::newRow("every customer")
            << "" << QString() << "" << every << QStringList{"250,00", "140,00"};
        QTest::newRow("blanks, trimmed") << ""
                                         << "   "
                                         << "" << every << QStringList{"250,00", "140,00"};
        QTest::newRow("Mas") << "C1" << QString() << "C1"
                             << QStringList{"F7: 100,00 / 30,00 / 70,00",
                                            "P8: 20,00 / 0,00 / 20,00"}
                             << QStringList{"200,00", "90,00"};
        QTest::newRow("Vidal") << "C2" << QString() << "C2"
                               << QStringList{"A6: 50,00 / 0,00 / 50,00"}
                               << QStringList{"50,00", "50,00"};
    }
    void oneCustomerOrAll() {
        QFETCH(QString, customer);
        QFETCH(QString, text);
        F_PagamentsS* search = OpenFromMenu<F_PagamentsS>("M_Cartera");
        if (!customer.isEmpty())
            search->comboClients()->setBoundValue(customer);
        if (!text.isNull())
            search->comboClients()->setEditText(text);
        search->comboFormesPagament()->setEditText("  ");
        ScriptedDialogs boxes;
        F_PagPendM* list = OpenPending(search);
        QVERIFY(list);
        QCOMPARE(boxes.count(), 0);
        QTEST(list->Client(), "filter");
        QTEST(Rows(list), "rows");
        QTEST(Totals(list), "totals");
        QCOMPARE(search->comboClients()->currentText(),
                 search->comboClients()->currentText().trimmed());
        QCOMPARE(search->comboFormesPagament()->currentText(), QString("  "));
        QVERIFY(!MarcFormulari(search)->isEnabled());
        CloseNow(list);
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    // A payment typed into the payments window of a document opened from the
    // list: closing the payments window refills the list with its totals;
    // closing the document gives the list back on the row it stood on. A
    // document paid in full drops out.
    void refreshedWhenThePaymentsWindowCloses_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("pending");
        QTest::newRow("partly paid")
            << "40"
            << QStringList{"F7: 100,00 / 70,00 / 30,00", "A6: 50,00 / 0,00 / 50,00",
                           "P8: 20,00 / 0,00 / 20,00"}
            << "100,00";
        QTest::newRow("paid in full")
            << "70" << QStringList{"A6: 50,00 / 0,00 / 50,00", "P8: 20,00 / 0,00 / 20,00"}
            << "70,00";
    }
    void refreshedWhenThePaymentsWindowCloses() {
        QFETCH(QString, amount);
        F_PagPendM* list = OpenPending(OpenFromMenu<F_PagamentsS>("M_Cartera"));
        ScriptedDialogs boxes;
        DoubleClickGridRow(list->graella(), 0);
        QWidget* invoice = FormulariObert("F_Factura");
        QVERIFY(invoice);
        QCOMPARE(FormulariObert("F_Factura")->property("DocumentBloquejat").toString(),
                 QString("7"));
        QVERIFY(OpenedAs("F_Factura") == Obertura::Edicio);
        QCOMPARE(LockHolders("F", kChainFirm, 7), QStringList{"EQUIP-A"});
        QVERIFY(!MarcFormulari(list)->isEnabled());
        QTest::mouseClick(invoice->findChild<QPushButton*>("B_Pagaments"), Qt::LeftButton);
        auto* payments = qobject_cast<F_PagDoc*>(FormulariObert("F_PagDoc"));
        QVERIFY(payments);
        ActivarFormulari(payments);
        PickPaymentForm(payments->graella(), payments->graella()->recordsetModel()->newRow(),
                        "Efectiu");
        TypeGridCell(payments->graella(), payments->graella()->recordsetModel()->newRow(), 7,
                     amount);
        CloseNow(payments);
        QTEST(Rows(list), "rows");
        QFETCH(QString, pending);
        QCOMPARE(Totals(list), QStringList({"250,00", pending}));
        CloseNow(invoice);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(MarcFormulari(list)->isEnabled());
        QCOMPARE(LockHolders("F", kChainFirm, 7), QStringList{});
        QTEST(Rows(list), "rows");
        QCOMPARE(Totals(list), QStringList({"250,00", pending}));
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), 1);
    }

    // Each kind's row opens its document in its own window; closing it
    // refills the list on the same row, a payment added meanwhile shown.
    void aRowOpensItsDocument_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("pending");
        QTest::newRow("invoice") << 0 << "F_Factura"
                                 << "F" << 7 << "65,00";
        QTest::newRow("delivery note") << 1 << "F_Albara"
                                       << "AC" << 6 << "45,00";
        QTest::newRow("order") << 2 << "F_Comanda"
                               << "P" << 8 << "15,00";
    }
    void aRowOpensItsDocument() {
        QFETCH(int, row);
        QFETCH(QString, window);
        QFETCH(QString, lock);
        QFETCH(int, number);
        F_PagPendM* list = OpenPending(OpenFromMenu<F_PagamentsS>("M_Cartera"));
        ScriptedDialogs boxes;
        DoubleClickGridRow(list->graella(), row);
        QVERIFY(FormulariObert(window));
        QVERIFY(OpenedAs(qPrintable(window)) == Obertura::Edicio);
        QCOMPARE(LockHolders(lock, kChainFirm, number), QStringList{"EQUIP-A"});
        QVERIFY(!MarcFormulari(list)->isEnabled());
        const QString kind = GridColumn(list->graella(), 0)[row];
        AddPayment(kind, number, 5, kind == "A" ? "C2" : "C1");
        CloseNow(FormulariObert(window));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(LockHolders(lock, kChainFirm, number), QStringList{});
        QVERIFY(MarcFormulari(list)->isEnabled());
        QTEST(GridColumn(list->graella(), kPending)[row], "pending");
        QCOMPARE(Totals(list), QStringList({"250,00", "135,00"}));
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), row + 1);
    }

    // A document held by another workstation, or of a kind the user has no
    // access to: the lock box or the rights' box in the user's language,
    // nothing opened and no lock of this workstation, the list still enabled.
    void aRefusedDocumentOpensNothing_data() {
        QTest::addColumn<bool>("locked"); // false: the invoices right is "X"
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("locked, Catalan") << true << 0 << "1010-Document en ús!";
        QTest::newRow("locked, Spanish") << true << 1 << "1010-Documento en uso!";
        QTest::newRow("locked, English") << true << 2 << "1010-Document is locked!";
        QTest::newRow("no right, Catalan")
            << false << 0 << "No tens permís per obrir aquest document!";
        QTest::newRow("no right, Spanish")
            << false << 1 << "No tiene permiso para abrir este documento!";
        QTest::newRow("no right, English")
            << false << 2 << "You have no right to open this document!";
    }
    void aRefusedDocumentOpensNothing() {
        QFETCH(bool, locked);
        QFETCH(int, language);
        IdiomaActual = language;
        if (locked)
            QVERIFY(Bloquejar_Document("F", kChainFirm, "7", stations_->b()));
        else
            Permis_Factures = "X";
        F_PagPendM* list = OpenPending(OpenFromMenu<F_PagamentsS>("M_Cartera"));
        ScriptedDialogs boxes;
        DoubleClickGridRow(list->graella(), 0);
        QCOMPARE(boxes.count(), 1);
        QTEST(boxes.last().text, "text");
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Factura"));
        QCOMPARE(LockHolders("F", kChainFirm, 7), locked ? QStringList{"EQUIP-B"} : QStringList{});
        QVERIFY(MarcFormulari(list)->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // With the invoice list open, an invoice opened from this list covers
    // that list: closing it re-reads that list and leaves this one as it
    // was, enabled all along.
    void theDocumentsOwnListIsRefreshedInstead() {
        F_PagPendM* list = OpenPending(OpenFromMenu<F_PagamentsS>("M_Cartera"));
        auto* invoices = ObrirFormulari<F_FacturesM>(nullptr);
        ScriptedDialogs boxes;
        DoubleClickGridRow(list->graella(), 0);
        QVERIFY(FormulariObert("F_Factura"));
        QVERIFY(!MarcFormulari(invoices)->isEnabled());
        QVERIFY(MarcFormulari(list)->isEnabled());
        AddPayment("F", 7, 5, "C1");
        CloseNow(FormulariObert("F_Factura"));
        QCOMPARE(boxes.count(), 0);
        QVERIFY(MarcFormulari(list)->isEnabled());
        QCOMPARE(GridColumn(list->graella(), kPending)[0], QString("70,00"));
        QCOMPARE(Totals(list), QStringList({"250,00", "140,00"}));
    }

    // An invoice opened from its own list while the pending list is open:
    // the pending list's rows and its own totals follow the payment typed,
    // whatever window the invoice came from.
    void totalsFollowADocumentOpenedElsewhere() {
        F_PagPendM* list = OpenPending(OpenFromMenu<F_PagamentsS>("M_Cartera"));
        auto* invoices = ObrirFormulari<F_FacturesM>(nullptr);
        ScriptedDialogs boxes;
        DoubleClickGridRow(invoices->graella(), 0);
        QWidget* invoice = FormulariObert("F_Factura");
        QVERIFY(invoice);
        QCOMPARE(FormulariObert("F_Factura")->property("DocumentBloquejat").toString(),
                 QString("7"));
        QTest::mouseClick(invoice->findChild<QPushButton*>("B_Pagaments"), Qt::LeftButton);
        auto* payments = qobject_cast<F_PagDoc*>(FormulariObert("F_PagDoc"));
        QVERIFY(payments);
        ActivarFormulari(payments);
        PickPaymentForm(payments->graella(), payments->graella()->recordsetModel()->newRow(),
                        "Efectiu");
        TypeGridCell(payments->graella(), payments->graella()->recordsetModel()->newRow(), 7, "40");
        CloseNow(payments);
        QCOMPARE(GridColumn(list->graella(), kPending)[0], QString("30,00"));
        QCOMPARE(Totals(list), QStringList({"250,00", "100,00"}));
        CloseNow(invoice);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Totals(list), QStringList({"250,00", "100,00"}));
    }

    // An invoice deleted from the invoice list while the pending list is
    // open: once the deletion is stored the pending list reads again, on the
    // row it was on, without the invoice, its totals with it.
    void anInvoiceDeletedElsewhereLeavesTheList() {
        AddInvoice(2, -1, kChainFirm, "C1", 66.25, QDate(2026, 5, 13));
        Connexio.execute("UPDATE FACTURACAP SET CLIENT_DESC_FC = 'Mas'");
        F_PagPendM* list = OpenPending(OpenFromMenu<F_PagamentsS>("M_Cartera"));
        QCOMPARE(Rows(list), (QStringList{"F7: 100,00 / 30,00 / 70,00", "A6: 50,00 / 0,00 / 50,00",
                                          "P8: 20,00 / 0,00 / 20,00", "F2: 66,25 / 0,00 / 66,25"}));
        QCOMPARE(Totals(list), QStringList({"316,25", "206,25"}));
        list->RecordsetLlista()->setAbsolutePosition(2);
        auto* invoices = ObrirFormulari<F_FacturesM>(nullptr);
        platform::Recordset* rows = invoices->RecordsetLlista();
        for (rows->moveFirst(); rows->value("NUMALB_FC").toInt() != 2; rows->moveNext())
            QVERIFY(!rows->eof());
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(invoices->findChild<QPushButton*>("B_EsborrarFactura"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar la Factura 2 ?"));
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM FACTURACAP WHERE NUMALB_FC = 2").toInt(), 0);
        QCOMPARE(Rows(list), (QStringList{"F7: 100,00 / 30,00 / 70,00", "A6: 50,00 / 0,00 / 50,00",
                                          "P8: 20,00 / 0,00 / 20,00"}));
        QCOMPARE(Totals(list), QStringList({"250,00", "140,00"}));
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), 2);
        QCOMPARE(list->RecordsetLlista()->value("NUMALB").toInt(), 6);
    }

    // A click on a column header leaves the order of date, kind and number.
    void aHeaderClickDoesNotSort() {
        F_PagPendM* list = OpenPending(OpenFromMenu<F_PagamentsS>("M_Cartera"));
        const QString query = list->Consulta().text;
        ClickGridHeader(list->graella(), 6);
        ClickGridHeader(list->graella(), 3);
        QCOMPARE(list->Consulta().text, query);
        QCOMPARE(GridColumn(list->graella(), 1), QStringList({"7", "6", "8"}));
    }

    // The main window's search command offers the kind and the customer's
    // name and keeps the rows that match; closing it gives every row back.
    // Enter on a row opens its document, as a double-click does.
    void searchedAndKeys() {
        F_PagPendM* list = OpenPending(OpenFromMenu<F_PagamentsS>("M_Cartera"));
        list->graella()->setFocus();
        list->graella()->setCurrentIndex(list->graella()->model()->index(0, 0));
        QTest::keyClick(list->graella(), Qt::Key_Return);
        const auto opened = [] {
            for (const char* editor : {"F_Comanda", "F_Albara", "F_Factura"})
                if (QWidget* window = FormulariObert(editor))
                    return window;
            return static_cast<QWidget*>(nullptr);
        };
        QTRY_VERIFY(opened());
        CloseNow(opened());
        ActivarFormulari(list);
        ExecutarOrdre("M_Search");
        auto* search = qobject_cast<F_Cerca*>(FormulariObert("F_Cerca"));
        QVERIFY(search);
        QStringList offered; // by the fields the entries stand for
        for (int i = 0; i < search->camps()->count(); ++i)
            offered << search->camps()->itemData(i).toString().toUpper();
        QCOMPARE(offered, QStringList({"DOCUMENT", "CLIENT"}));
        search->camps()->setCurrentIndex(1);
        search->text()->setText("vid");
        QTest::mouseClick(search->botoCerca(), Qt::LeftButton);
        QCOMPARE(Rows(list), QStringList{"A6: 50,00 / 0,00 / 50,00"});
        CloseNow(search);
        QCOMPARE(GridColumn(list->graella(), 1), QStringList({"7", "6", "8"}));
        QVERIFY(MarcFormulari(list)->isEnabled());
    }

    // A work table that cannot be filled: the failure shown once, no list,
    // the search window still enabled.
    void aListThatCannotBeFilledDoesNotOpen() {
        ConnexioLocal.execute("DROP TABLE PAGAMENTS_CLIENT");
        F_PagamentsS* search = OpenFromMenu<F_PagamentsS>("M_Cartera");
        ScriptedDialogs boxes;
        QTest::mouseClick(search->botoPendents(), Qt::LeftButton);
        QVERIFY(!PendingList());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(
            boxes.last().text.startsWith(QString::number(platform::err::DatabaseFailure) + " - "),
            qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    void texts_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("Catalan") << 0
                                 << QStringList{"Pagaments Pendents", "Sortir",
                                                "Total Facturat : ", "Total Pendent : "}
                                 << QStringList{"Doc",    "Número", "Data",   "Client",
                                                "Import", "Pagat",  "Pendent"};
        QTest::newRow("Spanish") << 1
                                 << QStringList{"Pagos Pendientes", "Salir",
                                                "Total Facturado : ", "Total Pendiente : "}
                                 << QStringList{"Doc",     "Número", "Fecha",    "Cliente",
                                                "Importe", "Pagado", "Pendiente"};
        QTest::newRow("English") << 2
                                 << QStringList{"Pending Payments", "Exit",
                                                "Total Invoiced : ", "Total Pending : "}
                                 << QStringList{"Doc",    "Number", "Date",   "Customer",
                                                "Amount", "Paid",   "Pending"};
    }
    // The captions of the language; the totals written as the list loaded
    // stay, and the dates read day first.
    void texts() {
        QFETCH(int, language);
        IdiomaActual = language;
        F_PagPendM* list = OpenPending(OpenFromMenu<F_PagamentsS>("M_Cartera"));
        QTEST(QStringList({list->windowTitle(), list->findChild<QPushButton*>("B_Exit")->text(),
                           Label(list, "L_FACTURAT"), Label(list, "L_PENDENT")}),
              "texts");
        QStringList captions;
        for (int c = 0; c < 7; ++c)
            captions << list->graella()->columnCaption(c);
        QTEST(captions, "captions");
        QCOMPARE(Totals(list), QStringList({"250,00", "140,00"}));
        QCOMPARE(GridColumn(list->graella(), 2),
                 QStringList({"11/05/2026", "12/05/2026", "12/05/2026"}));
        QCOMPARE(GridColumn(list->graella(), 3), QStringList({"Mas", "Vidal", "Mas"}));
    }
};

QTEST_MAIN(TestLlistaPendents)
#include "tst_llistapendents.moc"
