// Engines: SQLite and PostgreSQL
// Gestió > Cartera: the payments search window, its defaults and "Netejar",
// and the two queries over its criteria: the payments they find, and the
// condition the flag check puts on the document headers.
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "payments/F_PagamentsS.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "support/DocumentLists.h"
#include "support/PaymentChains.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Read once, so the payments' dates and the expected ranges are counted from the same day.
const QDate kToday = QDate::currentDate();

// The ID_PAG of the rows the payments list would show over the search
// window's criteria, in its order.
QList<int> Found(const F_PagamentsS* search) {
    // The criteria travel in two parts, the text with its placeholders and the values bound to
    // them; both must come from the same call. Column 0 of the result is ID_PAG.
    const ConsultaSql query = SqlSeleccio_Pagament(search->Filtres());
    QList<int> ids;
    for (const QVariantList& row : Connexio.selectRows(query.text, query.valors))
        ids << row.at(0).toInt();
    return ids;
}

using Criteria = std::function<void(F_PagamentsS*)>;

} // namespace

// QtTest keeps the data columns as QVariant, so a std::function needs this declaration before
// addColumn and QFETCH can carry it. It has to stand outside the namespace.
Q_DECLARE_METATYPE(Criteria)

class TestCercaPagaments : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;
    // Payments by their role in the cases.
    int today_ = 0, negative_ = 0, old_ = 0, goneCustomer_ = 0;

    // Goes through the menu entry rather than the constructor, so the window needs the main window
    // and the rights that init sets up.
    static F_PagamentsS* open() { return OpenFromMenu<F_PagamentsS>("M_Cartera"); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        UsuariActual = "ADMIN";
        SetEveryRight("M");
        // C9 gets no row here, although a payment below names it: that makes the "gone customer"
        // case.
        for (const auto& [nif, name] : {std::pair{"C1", "Pons"}, {"C2", "Costa"}})
            AddListCustomer(nif, name);
        // The form "XX" is missing in the same way, which keeps payment 6 out of every list.
        for (const auto& [id, name] : {std::pair{"EF", "Efectiu"}, {"TR", "Transferència"}})
            Connexio.execute("INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES (?, ?)",
                             {id, name});
        // The ages matter: 0, 5 and 1 days lie inside the default month, while 40 days lie outside
        // it whatever the month's length. The amounts 100, -20, 600 and 300 let the amount ranges
        // tell the payments apart.
        today_ = AddPayment("P", 1, 100, "C1", kChainFirm, kToday, "EF");
        negative_ = AddPayment("A", 2, -20, "C1", kChainFirm, kToday.addDays(-5), "TR");
        old_ = AddPayment("F", 3, 600, "C2", kChainFirm, kToday.addDays(-40), "EF");
        goneCustomer_ = AddPayment("P", 5, 300, "C9", kChainFirm, kToday.addDays(-1), "EF");
        // Never listed: another firm's, and one whose payment form is gone.
        AddPayment("F", 4, 50, "C2", "0000000002", kToday.addDays(-2), "TR");
        AddPayment("P", 6, 70, "C1", kChainFirm, kToday.addDays(-3), "XX");
        ShowMainWindow();
    }
    // The windows close before the stations go, so none outlives the database it reads. The
    // language is a global that translated() changes, so it is put back for the next test.
    void cleanup() {
        ScriptedDialogs boxes;
        CloseEveryWindow();
        IdiomaActual = 0;
        stations_.reset();
    }

    // The range the document search windows start with: for 31 March from
    // the last day of February.
    void defaultsStartOneMonthBefore() {
        // February 2026 has no 31st, so going back one month stops at its last day, the 28th,
        // instead of running over into March.
        const FiltresPagament defaults = FiltresInicials_Pagament(QDate(2026, 3, 31));
        QCOMPARE(defaults.dataDesde, QDate(2026, 2, 28));
        QCOMPARE(defaults.dataFins, QDate(2026, 3, 31));
    }

    // The menu opens the window on its defaults with both combos filled;
    // "Netejar" brings the defaults back after every criterion was changed.
    void opensOnTheDefaultsAndNetejarRestoresThem() {
        F_PagamentsS* search = open();
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QString("Selecció Pagaments"));
        // Shared by both checks, after opening and after "Netejar", so the two states are held to
        // the same values.
        const auto checkDefaults = [search] {
            QCOMPARE(search->dataEntre()->date(), kToday.addMonths(-1));
            QCOMPARE(search->dataY()->date(), kToday);
            QCOMPARE(search->comboClients()->currentText(), QString());
            QCOMPARE(search->comboFormesPagament()->currentText(), QString());
            QCOMPARE(search->importEntre()->text(), QString("0"));
            QCOMPARE(search->importY()->text(), QString("999999999"));
        };
        checkDefaults();
        // Two entries each, just the rows init added: the empty default is a combo with nothing
        // chosen, not a blank entry in the list.
        QCOMPARE(search->comboClients()->count(), 2);
        QCOMPARE(search->comboFormesPagament()->count(), 2);
        // All six criteria leave their defaults, so a field that "Netejar" forgot would show up in
        // the second check.
        search->dataEntre()->clear();
        search->dataY()->setDate(kToday.addDays(-3));
        search->comboClients()->setBoundValue("C2");
        search->comboFormesPagament()->setBoundValue("TR");
        // Proves that the code was resolved to its description, so the empty text expected later
        // really is a change.
        QCOMPARE(search->comboFormesPagament()->currentText(), QString("Transferència"));
        TypeInto(search->importEntre(), "5");
        TypeInto(search->importY(), "10");
        QTest::mouseClick(search->findChild<QPushButton*>("B_NETEJAR"), Qt::LeftButton);
        checkDefaults();
        // The text alone could be empty while the bound code stayed behind; the criteria must lose
        // the customer too.
        QCOMPARE(search->Filtres().client, QString());
        // The date field is made of several widgets, and the focus may rest on the field itself,
        // its check box or its editor.
        QVERIFY(search->dataEntre()->dateEdit()->hasFocus() ||
                search->dataEntre()->checkBox()->hasFocus() || search->dataEntre()->hasFocus());
    }

    // "Comprovar" over May 2026: each chain in conflict gets a critical box
    // once the check has committed, so a writer on its own connection is not
    // held back while it shows, and what the check wrote is stored.
    void theFlagCheckTellsEachConflictAfterItsCommit() {
        // The numbers of the payments init adds are left out.
        WriteChain("P12*$ A34*<12$ P7 A10*<7>8 F8");
        F_PagamentsS* search = open();
        // The chains are dated in May 2026, so the default range, which follows today's date,
        // cannot be relied on to select them.
        search->dataEntre()->setDate(QDate(2026, 5, 1));
        search->dataY()->setDate(QDate(2026, 5, 31));
        ScriptedDialogs restored;
        QList<platform::dialogs::Message> boxes;
        bool committed = true;
        // The state has to be read while the box is up; after the click it would no longer show
        // whether the commit came first. Of the chains written, 12 and 34 both have payments and
        // end without flags, and the chain without payments leaves its flag on its invoice, hence
        // "F8". The result is gathered in a variable because QVERIFY cannot return from a lambda
        // that gives back a button.
        platform::dialogs::setResponder([&](const platform::dialogs::Message& box) {
            committed = committed && !TransaccioOberta() && Flagged() == "F8";
            boxes << box;
            return platform::dialogs::Ok;
        });
        QTest::mouseClick(search->findChild<QPushButton*>("B_CHECK_PAG"), Qt::LeftButton);
        QVERIFY(committed);
        // Needed beside the check above: the variable starts as true and would stay so if no box
        // came. The sound chain gets none.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.last().text, QString("Error, P: 12 A: 34 F: 0"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, platform::dialogs::Buttons(platform::dialogs::Ok));
        QCOMPARE(boxes.last().icon, platform::dialogs::Icon::Critical);
        // No override cursor may be left on the application once the check has ended.
        QVERIFY(!QApplication::overrideCursor());
    }

    // The payments each set of criteria finds, by date and then by code.
    void selectionFinds_data() {
        // This function runs before init has added any payment, so the rows name payments by role,
        // not by ID_PAG, and keep the criteria as functions to run later on the open window.
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QStringList>("found");
        // The negative payment is listed although the amounts read 0 to 999999999: that pair
        // counts as no condition. The old one is out by its date.
        QTest::newRow("defaults") << Criteria([](F_PagamentsS*) {})
                                  << QStringList{"negative", "gone customer", "today"};
        // Both ends of the range are inclusive: the payment of yesterday is found from yesterday,
        // and in the next row the one of five days ago is found up to that day.
        QTest::newRow("from only") << Criteria([](F_PagamentsS* s) {
            s->dataEntre()->setDate(kToday.addDays(-1));
            s->dataY()->clear();
        }) << QStringList{"gone customer", "today"};
        QTest::newRow("to only") << Criteria([](F_PagamentsS* s) {
            s->dataEntre()->clear();
            s->dataY()->setDate(kToday.addDays(-5));
        }) << QStringList{"old", "negative"};
        QTest::newRow("no dates") << Criteria([](F_PagamentsS* s) {
            s->dataEntre()->clear();
            s->dataY()->clear();
        }) << QStringList{"old", "negative", "gone customer", "today"};
        // Changing one end makes the pair a real range, so its lower end 0 now applies and -20
        // drops out; 100 and 300 stay.
        QTest::newRow("0 to 500 leaves the negative out")
            << Criteria([](F_PagamentsS* s) { s->importY()->setText("500"); })
            << QStringList{"gone customer", "today"};
        // The pair is compared as numbers, not as text: "999999999,00" still means no condition,
        // so both -20 and 600 are found.
        QTest::newRow("0 to 999999999 sets no condition") << Criteria([](F_PagamentsS* s) {
            s->dataEntre()->clear();
            s->importY()->setText("999999999,00");
        }) << QStringList{"old", "negative", "gone customer", "today"};
        // The decimal comma is read in the regional settings, and 100 lies between 99,99 and
        // 100,01.
        QTest::newRow("a range in decimals") << Criteria([](F_PagamentsS* s) {
            s->importEntre()->setText("99,99");
            s->importY()->setText("100,01");
        }) << QStringList{"today"};
        QTest::newRow("customer") << Criteria([](F_PagamentsS* s) {
            s->comboClients()->setBoundValue("C1");
        }) << QStringList{"negative", "today"};
        // Payment 4 has this form too and falls within the dates, but belongs to another firm.
        QTest::newRow("payment form")
            << Criteria([](F_PagamentsS* s) { s->comboFormesPagament()->setBoundValue("TR"); })
            << QStringList{"negative"};
        QTest::newRow("customer and form") << Criteria([](F_PagamentsS* s) {
            s->comboClients()->setBoundValue("C1");
            s->comboFormesPagament()->setBoundValue("EF");
        }) << QStringList{"today"};
        // RetallarTextos turns the blanks into empty texts, and an empty text sets no condition.
        QTest::newRow("blanks in the customer box, trimmed") << Criteria([](F_PagamentsS* s) {
            s->comboClients()->setEditText("   ");
            s->comboFormesPagament()->setEditText("  ");
            s->RetallarTextos(true);
        }) << QStringList{"negative", "gone customer", "today"};
        // A text that matches no customer still counts as a criterion and finds nothing; ignoring
        // it would list everybody's payments.
        QTest::newRow("a name no customer has")
            << Criteria([](F_PagamentsS* s) { s->comboClients()->setEditText("Ningú"); })
            << QStringList{};
    }
    void selectionFinds() {
        QFETCH(Criteria, criteria);
        QFETCH(QStringList, found);
        // Built here because the codes exist only after init. A payment that is not in the table
        // shows as its number, so a failure tells which stray row was listed.
        const QHash<int, QString> names{{today_, "today"},
                                        {negative_, "negative"},
                                        {old_, "old"},
                                        {goneCustomer_, "gone customer"}};
        F_PagamentsS* search = open();
        QVERIFY(search);
        criteria(search);
        QStringList shown;
        for (int id : Found(search))
            shown << names.value(id, QString::number(id));
        QCOMPARE(shown, found);
    }

    // The list's columns in their order; a customer that is gone lists no
    // name; the firm and every criterion reach the database as values.
    void selectionColumnsAndValues() {
        F_PagamentsS* search = open();
        // Pasted into the statement, this value would close the quote and make the condition true
        // for every row. Bound as a value it is just a code nobody has.
        search->comboClients()->setBoundValue("C9' OR '1'='1");
        search->comboClients()->setEditText("x");
        QCOMPARE(Found(search), QList<int>{});
        // Both the bound value and the text are emptied, so that the query below runs on the
        // defaults again.
        search->comboClients()->setBoundValue(QVariant());
        search->comboClients()->setEditText(QString());
        const ConsultaSql query = SqlSeleccio_Pagament(search->Filtres());
        // The firm may appear among the values alone, never in the text.
        QVERIFY(!query.text.contains(kChainFirm));
        QVERIFY(query.text.endsWith(" ORDER BY DATA_PAG, ID_PAG"));
        const QVector<QVariantList> rows = Connexio.selectRows(query.text, query.valors);
        // By date these are the negative, the gone customer's and today's payment, so index 1 is
        // the one wanted.
        QCOMPARE(rows.size(), 3);
        const QVariantList gone = rows.at(1);
        QCOMPARE(gone.size(), 10);
        QCOMPARE(gone.at(0).toInt(), goneCustomer_);
        QCOMPARE(gone.at(1).toString(), QString("P"));
        QCOMPARE(gone.at(4).toString(), QString("C9"));
        // A missing customer empties the name but keeps the row, while a missing payment form
        // drops the payment altogether.
        QVERIFY(gone.at(5).toString().isEmpty());
        QCOMPARE(gone.at(7).toString(), QString("EF"));
        QCOMPARE(gone.at(8).toString(), QString("Efectiu"));
        QCOMPARE(gone.at(9).toDouble(), 300.0);
    }

    // An amount that is no number: the query fails with error 13.
    void anAmountThatIsNoNumberFails() {
        // The amount is converted while the query is being built, so the failure comes before any
        // statement reaches the database.
        F_PagamentsS* search = open();
        search->importEntre()->setText("abc");
        try {
            SqlSeleccio_Pagament(search->Filtres());
            QFAIL("no failure");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 13);
        }
    }

    // The condition on the document headers: the firm always, the date range
    // and the customer; the payment form and the amounts play no part.
    void headerConditionOfTheFlagCheck_data() {
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QList<int>>("orders");
        QTest::newRow("defaults") << Criteria([](F_PagamentsS*) {}) << QList<int>{1, 2};
        QTest::newRow("no dates") << Criteria([](F_PagamentsS* s) {
            s->dataEntre()->clear();
            s->dataY()->clear();
        }) << QList<int>{1, 2, 3};
        // Order 2 amounts to 10, above the upper limit of 1, and is still found: only the customer
        // has narrowed the result.
        QTest::newRow("customer, form and amounts") << Criteria([](F_PagamentsS* s) {
            s->comboClients()->setBoundValue("C2");
            s->comboFormesPagament()->setBoundValue("TR");
            s->importY()->setText("1");
        }) << QList<int>{2};
    }
    void headerConditionOfTheFlagCheck() {
        QFETCH(Criteria, criteria);
        QFETCH(QList<int>, orders);
        // Order 2 lies within the default month and order 3, three months back, outside it. Order
        // 4 matches by date and customer, so only the firm can keep it out.
        AddOrder(1, 0, kChainFirm, "C1", 10.0, kToday);
        AddOrder(2, 0, kChainFirm, "C2", 10.0, kToday.addDays(-10));
        AddOrder(3, 0, kChainFirm, "C1", 10.0, kToday.addMonths(-3));
        AddOrder(4, 0, "0000000002", "C1", 10.0, kToday);
        F_PagamentsS* search = open();
        criteria(search);
        // The caller names the date, customer and firm columns, so the same condition can serve
        // headers whose columns are named differently.
        const ConsultaSql filter =
            FiltreSeleccio_Pagament(search->Filtres(), "DATA_CC", "CLIENT_CC", "EMPRESA_CC");
        // The text brings its own WHERE and leading blank, which is why it can be joined directly
        // to the table name below.
        QVERIFY(filter.text.startsWith(" WHERE EMPRESA_CC = ?"));
        QList<int> found;
        for (const QVariantList& row : Connexio.selectRows("SELECT NUMALB_CC FROM COMANDACAP" +
                                                               filter.text + " ORDER BY NUMALB_CC",
                                                           filter.valors))
            found << row.at(0).toInt();
        QCOMPARE(found, orders);
    }

    void translated_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        // The texts stand in the order in which translated() gathers them: title, form label, then
        // the four buttons.
        QTest::newRow("Catalan") << 0
                                 << QStringList{"Selecció Pagaments", "Forma Pagament", "Pagaments",
                                                "Comprovar",          "Netejar",        "Sortir"};
        QTest::newRow("Spanish") << 1 << QStringList{"Selección Pagos", "Forma Pago", "Pagos",
                                                     "Comprobar",       "Limpiar",    "Salir"};
        QTest::newRow("English") << 2 << QStringList{"Payment Selection",
                                                     "Payment Method",
                                                     "Payments",
                                                     "Check",
                                                     "Clear",
                                                     "Exit"};
    }
    void translated() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        // Set before the window opens, so that it is built in this language; cleanup sets it back
        // to 0.
        IdiomaActual = language;
        F_PagamentsS* search = open();
        // Buttons are looked up by object name, which stays the same in every language, unlike
        // their text.
        const auto button = [search](const char* name) {
            return search->findChild<QPushButton*>(name)->text();
        };
        QCOMPARE(QStringList({search->windowTitle(), search->findChild<QLabel*>("L_FP")->text(),
                              button("B_Pagaments"), button("B_CHECK_PAG"), button("B_NETEJAR"),
                              button("B_Exit")}),
                 texts);
    }
};

// The windows need a full QApplication, which this macro creates.
QTEST_MAIN(TestCercaPagaments)
#include "tst_cercapagaments.moc"
