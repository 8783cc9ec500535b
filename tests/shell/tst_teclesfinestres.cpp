// Escape and Enter in the windows as office workers expect them: Escape closes
// a window that holds nothing typed (the lists, the search and selection
// windows, the article selection, the code tables such as the stores) and
// never one that holds what was typed; Enter on a list's row opens it as a
// double-click does.
#include "core/Principal.h"
#include "core_ui/F_TaulaCodis.h"
#include "core_ui/Formulari.h"
#include "core_ui/FormulariLlista.h"
#include "partners/F_Client.h"
#include "platform_ui/DataGrid.h"
#include "quotes/F_Pressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Empresa.h"
#include "shell/F_Principal.h"
#include "stock/F_MagatzemsM.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The window a menu item opened, shown and active.
QWidget* OpenItem(const char* item) {
    QWidget* window = OpenFromMenu<Formulari>(item);
    if (window)
        (void)QTest::qWaitForWindowActive(window->window());
    return window;
}

// Escape where the keyboard is in the window.
void PressEscape(QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
    QTest::qWait(0);
}

} // namespace

class TestTeclesFinestres : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // Escape closes the window a menu item opens, wherever the keyboard is
    // in it.
    void escapeClosesAWindowThatHoldsNothingTyped_data() {
        QTest::addColumn<QString>("item");
        for (const char* item :
             {"M_Empresa", "M_Usuaris", "M_Clients", "M_Proveidors", "M_Articles_C", "M_Magatzems",
              "M_Stocks", "M_Moviments", "M_FormesPagament", "M_Venciments", "M_CP", "M_Marques",
              "M_Pressupostos", "M_Comandes", "M_Albarans", "M_Factures", "M_AlbMag", "M_Compres",
              "M_Cartera"})
            QTest::newRow(item) << QString(item);
    }
    void escapeClosesAWindowThatHoldsNothingTyped() {
        QFETCH(QString, item);
        QWidget* window = OpenItem(qPrintable(item));
        QVERIFY(window);
        const QString name = window->objectName();
        PressEscape(window);
        QTRY_VERIFY(!FormulariObert(name));
    }

    // A list opened from its search window closes with Escape, back to the
    // search window, which a second Escape closes.
    void escapeClosesAListThenItsSearch() {
        QWidget* search = OpenItem("M_Clients");
        QVERIFY(search);
        PressEscape(search);
        QWidget* quotes = OpenItem("M_Pressupostos");
        QTest::mouseClick(quotes->findChild<QPushButton*>("B_Pressupostos"), Qt::LeftButton);
        QWidget* list = FormulariObert("F_PressupostosM");
        QVERIFY(list);
        QTRY_VERIFY(QTest::qWaitForWindowActive(list->window()));
        PressEscape(list);
        QTRY_VERIFY(!FormulariObert("F_PressupostosM"));
        QTRY_VERIFY(FormulariObert("F_PressupostosS"));
        PressEscape(FormulariObert("F_PressupostosS"));
        QTRY_VERIFY(!FormulariObert("F_PressupostosS"));
    }

    // What was typed is never discarded by Escape: a record window and a
    // document stay open with it; a code table's row being typed gives up
    // its edit at the first Escape, as its grid does, and the table closes
    // at the next.
    void escapeKeepsWhatWasTyped() {
        auto* customer = OpenRecord<F_Client>(QStringLiteral("A0001"));
        QLineEdit* name = customer->caixa("TXT_RAO_SOCIAL_CLI");
        TypeInto(name, "Pons i Fills");
        PressEscape(customer);
        QVERIFY(FormulariObert("F_Client"));
        QCOMPARE(name->text(), QString("Pons i Fills"));
        CloseNow(customer);

        AddEditorHeader(TaulesPressupost, EmpresaActual, 1, "A0001");
        QWidget* quote = OpenEditor<F_Pressupost>("PR", 1, Obertura::Edicio);
        QLineEdit* remarks = quote->findChild<QLineEdit*>("TXT_OBSR_PC");
        TypeInto(remarks, "Urgent");
        PressEscape(quote);
        QVERIFY(FormulariObert("F_Pressupost"));
        QCOMPARE(remarks->text(), QString("Urgent"));
        CloseNow(quote);

        auto* stores = qobject_cast<F_MagatzemsM*>(OpenItem("M_Magatzems"));
        QVERIFY(stores);
        platform::DataGrid* grid = stores->graella();
        const int newRow = grid->recordsetModel()->newRow();
        TypeInGridCell(grid, newRow, 0, "M9");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(grid->hasPendingEdit());
        PressEscape(stores);
        QVERIFY(FormulariObert("F_MagatzemsM"));
        if (grid->hasPendingEdit())
            PressEscape(stores);
        QVERIFY(FormulariObert("F_MagatzemsM"));
        QVERIFY(!grid->hasPendingEdit());
        PressEscape(stores);
        QTRY_VERIFY(!FormulariObert("F_MagatzemsM"));
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM ALMACENES WHERE CODI_ALM = 'M9'").toInt(),
                 0);
    }

    // A stored row of a code table changed, a box ticked with the mouse or a
    // cell typed and left for the next: the first Escape gives the row back as
    // stored and the table stays open, the next closes it. A tick is given up
    // as a typed cell is, in every code table.
    void escapeGivesAChangedRowBack_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed"); // none: the cell's box ticked
        QTest::newRow("store, Existències Negatives ticked") << "M_Magatzems"
                                                             << "ALMACENES"
                                                             << "CODI_ALM" << 2 << "";
        QTest::newRow("store, description typed") << "M_Magatzems"
                                                  << "ALMACENES"
                                                  << "CODI_ALM" << 1 << "Nou";
        QTest::newRow("payment form, Compte Client ticked") << "M_FormesPagament"
                                                            << "FORMES_PAGAMENT"
                                                            << "ID_FP" << 3 << "";
        QTest::newRow("payment form, description typed") << "M_FormesPagament"
                                                         << "FORMES_PAGAMENT"
                                                         << "ID_FP" << 1 << "Nou";
        QTest::newRow("VAT type, description typed") << "M_IVA"
                                                     << "IVAS"
                                                     << "CODI_IVA" << 1 << "Nou";
    }
    void escapeGivesAChangedRowBack() {
        QFETCH(QString, item);
        QFETCH(QString, table);
        QFETCH(QString, code);
        QFETCH(int, column);
        QFETCH(QString, typed);
        Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('E1')").arg(table, code));
        auto* window = qobject_cast<F_TaulaCodis*>(OpenItem(qPrintable(item)));
        QVERIFY(window);
        const QString name = window->objectName();
        platform::DataGrid* grid = window->graella();
        QAbstractItemModel* model = grid->model();
        int row = 0;
        while (row < model->rowCount() && model->index(row, 0).data().toString() != "E1")
            ++row;
        const QModelIndex cell = model->index(row, column);
        const QString field = grid->recordsetModel()->column(column).field;
        if (typed.isEmpty()) {
            ClickThroughWindow(grid->viewport(), grid->visualRect(cell).center());
            QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        } else {
            TypeGridCell(grid, row, column, typed);
            QCOMPARE(cell.data().toString(), typed);
        }
        QVERIFY(grid->hasPendingEdit());
        PressEscape(window);
        QVERIFY(FormulariObert(name));
        if (grid->hasPendingEdit())
            PressEscape(window);
        QVERIFY(FormulariObert(name));
        QVERIFY(!grid->hasPendingEdit());
        if (typed.isEmpty())
            QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        else
            QCOMPARE(cell.data().toString(), QString());
        PressEscape(window);
        QTRY_VERIFY(!FormulariObert(name));
        const QVariant stored = Connexio.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'E1'").arg(field, table, code));
        QCOMPARE(stored.isNull() ? QString() : stored.toString(),
                 QString(typed.isEmpty() ? "0" : ""));
    }

    // A menu item's Ctrl key opens its window from wherever the keyboard is:
    // the customer list's filter box, a quote's remarks, a cell being typed
    // in a code table; what was typed stays as it was.
    void aMenuKeyReachesItsItemFromATextBox_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::newRow("customer list's filter, Ctrl+A") << "filter"
                                                        << "Ctrl+A"
                                                        << "M_Articles_C";
        QTest::newRow("quote's remarks, Ctrl+Z") << "remarks"
                                                 << "Ctrl+Z"
                                                 << "M_AlbMag";
        QTest::newRow("quote's remarks, Ctrl+A") << "remarks"
                                                 << "Ctrl+A"
                                                 << "M_Articles_C";
        QTest::newRow("store table's cell, Ctrl+L") << "cell"
                                                    << "Ctrl+L"
                                                    << "M_Clients";
        QTest::newRow("store table's cell, Ctrl+A") << "cell"
                                                    << "Ctrl+A"
                                                    << "M_Articles_C";
    }
    void aMenuKeyReachesItsItemFromATextBox() {
        QFETCH(QString, where);
        QFETCH(QString, key);
        QFETCH(QString, item);
        if (where == "filter") {
            QVERIFY(OpenItem("M_Clients"));
            QTest::keyClicks(QApplication::focusWidget(), "Pons");
        } else if (where == "remarks") {
            AddEditorHeader(TaulesPressupost, EmpresaActual, 1, "A0001");
            QWidget* quote = OpenEditor<F_Pressupost>("PR", 1, Obertura::Edicio);
            TypeInto(quote->findChild<QLineEdit*>("TXT_OBSR_PC"), "Pons");
        } else {
            auto* stores = qobject_cast<F_MagatzemsM*>(OpenItem("M_Magatzems"));
            QVERIFY(stores);
            platform::DataGrid* grid = stores->graella();
            TypeInGridCell(grid, grid->recordsetModel()->newRow(), 0, "Pons");
        }
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box);
        QCOMPARE(box->text(), QString("Pons"));
        QTest::keySequence(box, QKeySequence(key));
        QTRY_VERIFY(FormulariObert(FinestraDeItem(item)));
        QCOMPARE(box->text(), QString("Pons"));
        QVERIFY(!box->hasSelectedText());
    }

    // Closing a window gives the keyboard to the window that comes forward,
    // on the control it had: the invoice selection closed over the payments
    // list leaves the list's grid with the keyboard, and Escape closes the
    // list in turn.
    void closingAWindowGivesTheKeyboardToTheOneBeneath_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("its Sortir button") << "Sortir";
        QTest::newRow("Formularis > Tancar Formulari") << "M_CloseForm";
    }
    void closingAWindowGivesTheKeyboardToTheOneBeneath() {
        QFETCH(QString, how);
        QWidget* search = OpenItem("M_Cartera");
        QVERIFY(search);
        QTest::mouseClick(search->findChild<QPushButton*>("B_Pagaments"), Qt::LeftButton);
        QTRY_VERIFY(FormulariObert("F_PagamentsM"));
        auto* payments = qobject_cast<FormulariLlista*>(FormulariObert("F_PagamentsM"));
        QTRY_VERIFY(payments->isAncestorOf(QApplication::focusWidget()));
        QWidget* had = QApplication::focusWidget();
        QWidget* invoices = OpenItem("M_Factures");
        QVERIFY(invoices);
        QTRY_VERIFY(invoices->isAncestorOf(QApplication::focusWidget()));
        if (how == "Escape")
            PressEscape(invoices);
        else if (how == "Sortir")
            QTest::mouseClick(invoices->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        else
            ExecutarOrdre(how);
        QTRY_VERIFY(!FormulariObert("F_FacturesS"));
        QTRY_COMPARE(QApplication::focusWidget(), had);
        QCOMPARE(FormulariActiu(), payments);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!FormulariObert("F_PagamentsM"));
    }

    // A document editor that comes forward again, once a window a menu key
    // opened over it has closed, keeps the keyboard on the control that had
    // it: the remarks being typed, not the number or the article box it
    // started in.
    void anEditorComesBackOnTheControlItHad_data() {
        QTest::addColumn<int>("opened");
        QTest::newRow("opened new") << int(Obertura::Nou);
        QTest::newRow("opened for editing") << int(Obertura::Edicio);
    }
    void anEditorComesBackOnTheControlItHad() {
        QFETCH(int, opened);
        AddEditorHeader(TaulesPressupost, EmpresaActual, 1, "A0001");
        QWidget* quote = OpenEditor<F_Pressupost>("PR", 1, Obertura(opened));
        auto* remarks = quote->findChild<QLineEdit*>("TXT_OBSR_PC");
        TypeInto(remarks, "Urgent");
        QCOMPARE(QApplication::focusWidget(), remarks);
        QTest::keySequence(remarks, QKeySequence("Ctrl+Z"));
        QTRY_VERIFY(FormulariObert(FinestraDeItem("M_AlbMag")));
        QWidget* notes = FormulariObert(FinestraDeItem("M_AlbMag"));
        QTRY_VERIFY(notes->isAncestorOf(QApplication::focusWidget()));
        PressEscape(notes);
        QTRY_VERIFY(!FormulariObert(FinestraDeItem("M_AlbMag")));
        QTRY_COMPARE(QApplication::focusWidget(), remarks);
        QTest::keyClicks(remarks, " dilluns");
        QCOMPARE(remarks->text(), QString("Urgent dilluns"));
    }

    // Enter on a list's row opens it as a double-click does: the record of
    // that row in its window.
    void enterOnARowOpensIt_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shows");
        QTest::newRow("customers") << "M_Clients"
                                   << "F_Client"
                                   << "TXT_NIF_CLI"
                                   << "B0002";
        QTest::newRow("firms") << "M_Empresa"
                               << "F_Empresa"
                               << "TXT_NIF_EMP"
                               << "0000000001";
    }
    void enterOnARowOpensIt() {
        QFETCH(QString, item);
        QFETCH(QString, opened);
        QFETCH(QString, box);
        QFETCH(QString, shows);
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP) VALUES (?, 'Fusteria "
                         "Pons')",
                         {EmpresaActual});
        auto* list = qobject_cast<FormulariLlista*>(OpenItem(qPrintable(item)));
        QVERIFY(list);
        platform::Recordset* rs = list->RecordsetLlista();
        int row = 0;
        while (row < rs->recordCount() && rs->valueAt(row, 0).toString() != shows)
            ++row;
        QVERIFY(row < rs->recordCount());
        ClickGridRow(list->graella(), row);
        QTest::keyClick(list->graella(), Qt::Key_Return);
        QTRY_VERIFY(FormulariObert(opened));
        QCOMPARE(FormulariObert(opened)->findChild<QLineEdit*>(box)->text(), shows);
    }
};

QTEST_MAIN(TestTeclesFinestres)
#include "tst_teclesfinestres.moc"
