// Engines: SQLite and PostgreSQL
// The customer window's payments tab as the document editors meet it: a row
// opens its order, delivery note or invoice under the document's lock, and
// an editor that closes refreshes the tab when it shows.
#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Formulari.h"
#include "invoices/F_Factura.h"
#include "orders/F_Comanda.h"
#include "partners/F_Client.h"
#include "payments/ObrirDocument.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentWindows.h"
#include "support/PaymentChains.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

F_Client* customer() {
    return qobject_cast<F_Client*>(FormulariObert("F_Client"));
}

// The customer window on A0001, on its payments tab.
F_Client* openPayments() {
    auto* window = ObrirFormulari<F_Client>(QStringLiteral("A0001"));
    window->pestanyes()->setCurrentIndex(2);
    QTest::qWait(0);
    return window;
}

QTableView* grid() {
    return customer()->findChild<QTableView*>("G_PagCli");
}

QStringList numbers() {
    return GridColumn(grid(), 1);
}

QStringList totals() {
    return {customer()->findChild<QLabel*>("L_IMPORT_FACTURAT")->text(),
            customer()->findChild<QLabel*>("L_IMPORT_PENDENT")->text()};
}

// An order of A0001 that carries its payments, with a line.
void addOrder(int number) {
    AddOrder(number, -1, kFirm, "A0001", 100, QDate(2026, 5, 14));
    Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                     "UNITATS_CL, SERVIDES_CL, PVP_CL, DTE_CL) VALUES (?, ?, 1, 'VAR', 4, 1, "
                     "25, 0)",
                     {number, kFirm});
}

} // namespace

class TestPestanyaPagaments : public SalesDeskTest {
    Q_OBJECT

private slots:
    // Nothing owed: an empty grid and both totals 0 with two decimals.
    void noDocuments() {
        openPayments();
        QCOMPARE(numbers(), QStringList());
        QCOMPARE(totals(), (QStringList{"0,00", "0,00"}));
    }

    // An invoice editor that closes refreshes the tab while it shows, and
    // leaves it alone on another tab.
    void closingAnInvoiceRefreshes_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("payments tab") << 2 << QStringList{};
        QTest::newRow("general tab") << 0 << QStringList{"7"};
    }
    void closingAnInvoiceRefreshes() {
        QFETCH(int, tab);
        QFETCH(QStringList, shown);
        AddInvoice(7, -1, kFirm, "A0001", 100);
        openPayments();
        QCOMPARE(numbers(), QStringList{"7"});
        customer()->pestanyes()->setCurrentIndex(tab);
        AddPayment("F", 7, 100, "A0001", kFirm);
        Editar_Factura(7);
        QVERIFY(FormulariObert("F_Factura"));
        CloseNow(FormulariObert("F_Factura"));
        QCOMPARE(numbers(), shown);
        if (tab == 2)
            QCOMPARE(totals(), (QStringList{"100,00", "0,00"}));
    }

    // A row opens the document it shows, under its lock, for editing from
    // the customer window, which stays enabled; the orders served in part
    // open the same way.
    void aRowOpensItsDocument_data() {
        QTest::addColumn<bool>("served");
        QTest::newRow("pending payments") << false;
        QTest::newRow("orders served in part") << true;
    }
    void aRowOpensItsDocument() {
        QFETCH(bool, served);
        addOrder(3);
        addOrder(4);
        Connexio.execute("UPDATE COMANDACAP SET PAGAMENT_CC = 0 WHERE NUMALB_CC = 4");
        openPayments();
        if (served)
            QTest::mouseClick(customer()->findChild<QPushButton*>("B_COM_SERV"), Qt::LeftButton);
        QCOMPARE(numbers(), QStringList{served ? "4" : "3"});
        QCOMPARE(GridColumn(grid(), 2), QStringList{"14/05/2026"});
        ScriptedDialogs boxes;
        DoubleClickGridRow(grid(), 0);
        QTest::qWait(0);
        QCOMPARE(boxes.count(), 0);
        auto* order = qobject_cast<FinestraDocument*>(FormulariObert("F_Comanda"));
        QVERIFY(order);
        QCOMPARE(order->findChild<QLineEdit*>("TXT_NUMALB_CC")->text(),
                 QString(served ? "4" : "3"));
        QVERIFY(order->ModeObertura() == Obertura::Edicio);
        QCOMPARE(LockHolders("P", kFirm, served ? 4 : 3), QStringList{IdEquip});
        QVERIFY(MarcFormulari(customer())->isEnabled());
        CloseNow(order);
        QCOMPARE(LockHolders("P", kFirm, served ? 4 : 3), QStringList());
    }

    // Open on another workstation: the lock box, and nothing opens.
    void lockedElsewhere() {
        addOrder(3);
        QVERIFY(Bloquejar_Document("P", kFirm, "3", desk().stations().b()));
        openPayments();
        ScriptedDialogs boxes;
        DoubleClickGridRow(grid(), 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Comanda"));
    }

    // A user without access to orders: the rights' box, nothing opens and no
    // lock is taken.
    void withoutTheOrdersRight() {
        addOrder(3);
        Permis_Comandes = "X";
        openPayments();
        ScriptedDialogs boxes;
        DoubleClickGridRow(grid(), 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("No tens permís per obrir aquest document!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert("F_Comanda"));
        QCOMPARE(LockHolders("P", kFirm, 3), QStringList());
    }

    // Already open here: no second lock, the editor comes to the front.
    void openHere() {
        addOrder(3);
        openPayments();
        Editar_Comanda(3);
        QWidget* order = FormulariObert("F_Comanda");
        QVERIFY(order);
        ActivarFormulari(customer());
        ScriptedDialogs boxes;
        DoubleClickGridRow(grid(), 0);
        QTest::qWait(0);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(FormulariActiu(), order);
        QCOMPARE(LockHolders("P", kFirm, 3), QStringList{IdEquip});
    }

    // A row whose kind's editor is open on another document: a box says so,
    // the editor keeps its document and comes to the front, and the row's
    // document takes no lock; one open on another workstation gives the
    // lock box. Over the three kinds that carry payments.
    void aRowOfAKindOpenElsewhere_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("window");
        QTest::newRow("order") << "P"
                               << "P"
                               << "F_Comanda";
        QTest::newRow("delivery note") << "A"
                                       << "AC"
                                       << "F_Albara";
        QTest::newRow("invoice") << "F"
                                 << "F"
                                 << "F_Factura";
    }
    void aRowOfAKindOpenElsewhere() {
        QFETCH(QString, kind);
        QFETCH(QString, lock);
        QFETCH(QString, window);
        for (int n : {3, 4, 5}) {
            if (kind == "P")
                addOrder(n);
            else if (kind == "A")
                AddNote(n, -1, {}, kFirm, "A0001", 100);
            else
                AddInvoice(n, -1, kFirm, "A0001", 100);
        }
        QVERIFY(Bloquejar_Document(lock, kFirm, "5", desk().stations().b()));
        ObrirDocument_Pagament(kind, 4);
        auto* editor = qobject_cast<FinestraDocument*>(FormulariObert(window));
        QVERIFY(editor);
        openPayments();
        QCOMPARE(numbers(), (QStringList{"3", "4", "5"}));
        ActivarFormulari(customer());
        ScriptedDialogs boxes;
        DoubleClickGridRow(grid(), numbers().indexOf("3"));
        QTest::qWait(0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("La finestra ja té obert un altre document: tanca'l "
                                            "abans d'obrir-ne un altre."));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(editor->NumeroDesat(), 4);
        QCOMPARE(FormulariActiu(), editor);
        QCOMPARE(LockHolders(lock, kFirm, 3), QStringList());
        QCOMPARE(LockHolders(lock, kFirm, 4), QStringList{IdEquip});
        CloseNow(editor);
        ActivarFormulari(customer());
        boxes.clear();
        DoubleClickGridRow(grid(), numbers().indexOf("5"));
        QTest::qWait(0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!FormulariObert(window));
    }

    // A double-click on an empty grid opens nothing and says nothing.
    void emptyGrid() {
        openPayments();
        ScriptedDialogs boxes;
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!FormulariObert("F_Comanda"));
    }
};

QTEST_MAIN(TestPestanyaPagaments)
#include "tst_pestanyapagaments.moc"
