// Engines: SQLite and PostgreSQL
// The quote search window and the quote list: the default dates, the
// open-only button, the customer as the user picks it, the shared customer
// list under both windows, and the way back from the list and the editor.
// What the list shares with the other kinds' lists is tested over them all
// (sales_lines/tst_finestresllistes).
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/ComboClients.h"
#include "core_ui/Control_Interface.h"
#include "platform_ui/DataCombo.h"
#include "quotes/F_PressupostosM.h"
#include "quotes/F_PressupostosS.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "shell/OrdresPrincipal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

F_PressupostosM* List() {
    return Loaded<F_PressupostosM>();
}

QStringList Column(int index) {
    return GridColumn(List()->graella(), index);
}

QStringList Numbers() {
    return Column(0);
}

void DoubleClickRow(int row) {
    DoubleClickGridRow(List()->graella(), row);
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

    // The open-only button lists open quotes; "Pressup." afterwards lists the
    // closed ones again. The search window keeps the last button's choice.
    void openOnlyAndBackToAll() {
        AddQuote(1, DaysAgo(0), "B1", 10);
        AddQuote(2, DaysAgo(0), "B2", 20, true);
        QVERIFY(openList("B_PENDENTS"));
        QCOMPARE(Numbers(), QStringList{"1"});
        QVERIFY(Loaded<F_PressupostosS>()->FiltresLlista().nomesPendents);
        closeList();
        QVERIFY(openList("B_Pressupostos"));
        QCOMPARE(Numbers(), (QStringList{"1", "2"}));
        QVERIFY(!Loaded<F_PressupostosS>()->FiltresLlista().nomesPendents);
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
