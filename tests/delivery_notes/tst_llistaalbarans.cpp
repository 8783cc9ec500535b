// Engines: SQLite and PostgreSQL
// Gestió > Albarans: "Facturar" and the row selection of the delivery-note
// list, which follow the chosen customer and the rights, and why "Facturar"
// is disabled, in the interface language. What the list shares with the
// other kinds' lists is tested over them all (sales_lines/tst_finestresllistes).
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/TraduccioFinestres.h"
#include "delivery_notes/F_AlbaransM.h"
#include "delivery_notes/F_AlbaransS.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "platform_ui/DataGrid.h"
#include "shell/F_Principal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QStatusBar>
#include <QTest>

namespace {

void AddNote(int number, const QString& date, const QString& customer, double amount) {
    AddListedDocument(TaulesAlbara, number, date, customer, amount);
}

F_AlbaransM* List() {
    return Loaded<F_AlbaransM>();
}

} // namespace

class TestLlistaAlbarans : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static F_AlbaransS* openSearch() { return OpenFromMenu<F_AlbaransS>("M_Albarans"); }
    static F_AlbaransM* openList() {
        return OpenDocumentList<F_AlbaransS, F_AlbaransM>("M_Albarans", "B_Albarans");
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddListCustomers();
        ShowMainWindow();
    }
    void cleanup() {
        CloseEditorDesk(stations_);
        EstablirIdioma(0);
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
};

QTEST_MAIN(TestLlistaAlbarans)
#include "tst_llistaalbarans.moc"
