// Engines: SQLite and PostgreSQL
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/FuncionsFinestres.h"
#include "partners/F_Client.h"
#include "partners/F_ClientsM.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Cerca.h"
#include "shell/F_Principal.h"
#include "shell/F_Subinici.h"
#include "shell/Principal.h"
#include "support/DocumentWindows.h"
#include "support/LogIn.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/Rows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// A customer with its personal data; no birth date leaves it out of every
// birthday list.
void AddCustomer(const QString& nif, const QString& name, const QVariant& email = {},
                 const QDate& born = {}, const QString& nameInData = {}) {
    // An omitted email is passed as an empty QVariant and "" as a text, so a test can give a
    // customer either kind of missing address.
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, LOCALITAT_CLI, EMAIL_CLI) "
                     "VALUES (?, ?, 'Olot', ?)",
                     {nif, name, email});
    // The personal data is a second row under the same tax number. Its name repeats the one in
    // CLIENTS unless nameInData is given, which lets a test make the two tables disagree.
    Connexio.execute(
        "INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID, NAIXEMENT_CLID) VALUES (?, ?, ?)",
        {nif, nameInData.isEmpty() ? name : nameInData,
         born.isValid() ? QVariant(DataSQL(born)) : QVariant()});
}

// The same day and month as the date, years before.
QDate BornOn(const QDate& day) {
    // 29 February is moved to the 28th, so 2024-02-29 gives 1980-02-28; other dates keep both day
    // and month.
    return QDate(1980, day.month(), day.day() == 29 && day.month() == 2 ? 28 : day.day());
}

} // namespace

// Drives the customer list as a user does, by clicks on its buttons and rows, then reads back the
// grid, the boxes, the clipboard and the tables. Each test gets its own program folder and main
// window from init(), so the customers it adds are gone by the next one. The static helpers keep
// no window pointer: they go through list(), which looks the window up again on each call.
class TestLlistaClients : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // Null when no list is open, which the log-in test relies on to tell that none was opened.
    static F_ClientsM* list() { return qobject_cast<F_ClientsM*>(FormulariObert("F_ClientsM")); }
    static F_ClientsM* openList() {
        // The click helpers need a window that is on screen. The result of the wait is dropped, so
        // a timeout does not fail the test at this point.
        auto* window = ObrirFormulari<F_ClientsM>();
        (void)QTest::qWaitForWindowExposed(window);
        return window;
    }
    static bool openFromTheMenu() {
        // trigger() runs the menu action before it returns, so the list can be looked up at once;
        // the && skips the wait when no window came up.
        FormulariPrincipal->item("M_Clients")->trigger();
        return list() && QTest::qWaitForWindowExposed(list());
    }
    // The list must be open and have a button of that object name, as neither pointer is checked
    // before use.
    static void click(const char* button) {
        QTest::mouseClick(list()->findChild<QPushButton*>(button), Qt::LeftButton);
        // A window closed with deleteLater() lives on until its deferred delete is delivered.
        // Delivering it here keeps later look-ups from finding a window that is on its way out.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The values of a column of the list, top to bottom.
    static QStringList column(int index) { return GridColumn(list()->graella(), index); }
    // The centre of the name cell, column 1, in viewport coordinates; clicks that use it must
    // therefore go to grid->viewport() and not to the grid.
    static QPoint cell(int row) {
        auto* grid = list()->graella();
        return grid->visualRect(grid->model()->index(row, 1)).center();
    }
    static void doubleClick(int row) { DoubleClickGridRow(list()->graella(), row); }
    static bool birthdayLayout() {
        // The birthday list shows column 3, the birth date, in place of column 2. Both conditions
        // must hold, so a false result means that at least one of the two columns is as in the
        // plain list.
        QHeaderView* header = list()->graella()->horizontalHeader();
        return header->isSectionHidden(2) && !header->isSectionHidden(3);
    }

private slots:
    // Runs once before all tests, so that the locale of the machine does not decide how values are
    // written or read.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = StartRecordDesk();
        // A global that keeps its value from one test to the next: without this reset a test would
        // inherit the 365 days of a birthday row.
        AvisAniversarisDies = 0;
        ShowMainWindow();
    }
    void cleanup() {
        // Windows go first, so that none of them is still open when the folder under it is
        // released.
        CloseEveryWindow();
        folder_.reset();
    }

    void emails_data() {
        QTest::addColumn<QStringList>("selected"); // names, in the order they are clicked
        QTest::addColumn<QString>("addresses");    // empty: no box
        // The expected text follows the tax numbers and not the screen: Pons is A0001 and Costa
        // A0003, though the grid, sorted by name, shows Costa above Pons. Each address ends in a
        // semicolon, the last one too.
        QTest::newRow("no selection: every address, by tax number")
            << QStringList{} << "pons@mail.cat;costa@mail.cat;";
        // Pons is in row 3 and Costa in row 1, so the clicks go up the list; the addresses still
        // come out with Pons first.
        QTest::newRow("two rows selected in reverse order")
            << QStringList{"Pons", "Costa"} << "pons@mail.cat;costa@mail.cat;";
        QTest::newRow("one row") << QStringList{"Costa"} << "costa@mail.cat;";
        // Abad was added with no email and Duran with an empty text; neither may leave a stray
        // semicolon or bring up a box.
        QTest::newRow("customers without an address") << QStringList{"Abad", "Duran"} << "";
    }
    void emails() {
        QFETCH(QStringList, selected);
        QFETCH(QString, addresses);
        AddCustomer("A0001", "Pons", "pons@mail.cat");
        AddCustomer("A0002", "Abad");
        AddCustomer("A0003", "Costa", "costa@mail.cat");
        AddCustomer("A0004", "Duran", "");
        openList();
        QCOMPARE(column(1), (QStringList{"Abad", "Costa", "Duran", "Pons"}));
        auto* grid = list()->graella();
        // A row already selected on opening would count as part of the selection, and a Ctrl+click
        // on it would deselect it instead of adding it.
        grid->clearSelection();
        for (const QString& name : selected)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              cell(int(column(1).indexOf(name))));
        // Shows that each click reached its row, so that a wrong address list further down cannot
        // be blamed on a missed click.
        QCOMPARE(grid->selectionModel()->selectedRows().size(), selected.size());
        // A known text in the clipboard makes it visible whether the button wrote to it: with no
        // address to copy, "before" must still be there.
        QApplication::clipboard()->setText("before");
        ScriptedDialogs boxes;
        click("B_EMAILS");
        if (addresses.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(QApplication::clipboard()->text(), QString("before"));
            return;
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, addresses);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Information);
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        // The clipboard gets the very text that the box shows.
        QCOMPARE(QApplication::clipboard()->text(), addresses);
    }

    void birthdays_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("byLogIn");
        QTest::addColumn<QStringList>("names");
        const QStringList today{"Avui"};
        QTest::newRow("0 days, by the button") << 0 << false << today;
        QTest::newRow("1 day, by the button") << 1 << false << QStringList{"Avui", "Dema"};
        // The log-in rows call MostrarAniversaris() directly instead of pressing the button; the
        // same days must give the same customers by either way.
        QTest::newRow("1 day, after the log-in") << 1 << true << QStringList{"Avui", "Dema"};
        // Yesterday's birthday comes again within the next 365 days, in the next year.
        QTest::newRow("over the year end") << 365 << false << QStringList{"Avui", "Dema", "Ahir"};
    }
    // Six customers, of which three can appear: with 1 day the range runs from today to tomorrow
    // and gives Avui and Dema, while Ahir needs the range of 365 days. The other three are there
    // to be left out of the birthday list and counted in the plain one.
    void birthdays() {
        QFETCH(int, days);
        QFETCH(bool, byLogIn);
        QFETCH(QStringList, names);
        const QDate today = QDate::currentDate();
        AddCustomer("A0001", "Avui", {}, BornOn(today));
        AddCustomer("A0002", "Dema", {}, BornOn(today.addDays(1)));
        AddCustomer("A0003", "Ahir", {}, BornOn(today.addDays(-1)));
        // Born today and yet in none of the expected lists, because its name in CLIENTS_DADES
        // differs from the one in CLIENTS.
        AddCustomer("A0004", "Nom Copiat", {}, BornOn(today), "Un Altre Nom");
        AddCustomer("A0005", "Sense Data");
        // This customer has no row in CLIENTS_DADES at all; the plain list must show it all the
        // same, which makes the count 6.
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI) VALUES ('A0006', 'Sols')");
        AvisAniversarisDies = days;
        openList();
        if (byLogIn)
            list()->MostrarAniversaris();
        // After MostrarAniversaris() the list is already in the birthday layout, so the plain
        // state can be checked only on the way by the button.
        if (!byLogIn) {
            QCOMPARE(column(1).size(), 6);
            QVERIFY(!birthdayLayout());
            click("B_FILTRE_ANIVERSARIS");
        }
        QVERIFY(birthdayLayout());
        // Compared as sets, since the order of the rows is not part of this check.
        QStringList shown = column(1);
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()),
                 QSet<QString>(names.begin(), names.end()));
        QCOMPARE(list()->graella()->model()->headerData(3, Qt::Horizontal).toString(),
                 QString("Naixement"));
        // A double-click in the birthday list opens the customer.
        doubleClick(0);
        auto* customer = qobject_cast<F_Client*>(FormulariObert("F_Client"));
        QVERIFY(customer);
        // Which customer is in row 0 is not fixed here, so the window is compared with the current
        // record of the list.
        QCOMPARE(customer->caixa("TXT_NIF_CLI")->text(),
                 list()->RecordsetLlista()->value("NIF_CLI").toString());
        // The list is blocked while the customer opened from it is on screen, and freed when that
        // window closes.
        QVERIFY(!MarcFormulari(list())->isEnabled());
        CloseNow(customer);
        QVERIFY(MarcFormulari(list())->isEnabled());
        CloseNow(list());
        // Opened again from the menu, the list is the plain one.
        QVERIFY(openFromTheMenu());
        QVERIFY(!birthdayLayout());
        QCOMPARE(column(1).size(), 6);
    }

    void theLogInOpensTheBirthdayList_data() {
        QTest::addColumn<QString>("setting"); // empty: no setting
        QTest::addColumn<bool>("opened");
        QTest::newRow("3 days, a birthday tomorrow") << "3" << true;
        // The birthday is tomorrow, one day ahead: within the 3 days of the row above, but outside
        // a range of 0 days.
        QTest::newRow("0 days") << "0" << false;
        QTest::newRow("no setting") << "" << false;
    }
    void theLogInOpensTheBirthdayList() {
        QFETCH(QString, setting);
        QFETCH(bool, opened);
        // init() has opened the main window directly; this test needs the program started from its
        // log-in window instead.
        CloseEveryWindow();
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
        // Set between the start and the log-in, so that the log-in finds exactly the setting of
        // this row, or none when the row is empty.
        Parametres.remove("P_Avis_Aniversaris_Dies");
        if (!setting.isEmpty())
            Parametres.insert("P_Avis_Aniversaris_Dies", setting);
        AddCustomer("A0001", "Dema", {}, BornOn(QDate::currentDate().addDays(1)));
        AddCustomer("A0002", "Sense Data");
        AddFirm("0000000001", "Fusteria Pons");
        // Ties the existing user ADMIN to the firm just added; the statement creates no user.
        Connexio.execute("UPDATE USUARIS SET EMPRESA_USU = '0000000001' WHERE CODI_USU = 'ADMIN'");
        auto* login = qobject_cast<F_Subinici*>(FormulariObert("F_Subinici"));
        QVERIFY(login);
        login->T_USUARI->setText("ADMIN");
        QTest::mouseClick(login->B_Inici, Qt::LeftButton);
        QVERIFY(WaitForLogIn(login));
        QCOMPARE(list() != nullptr, opened);
        if (opened) {
            QVERIFY(birthdayLayout());
            QCOMPARE(column(1), QStringList{"Dema"});
            // The birthday list is closed first, so that the menu has to open a new one, which
            // must be plain.
            CloseNow(list());
        }
        QVERIFY(openFromTheMenu());
        QVERIFY(!birthdayLayout());
        QCOMPARE(column(1), (QStringList{"Dema", "Sense Data"}));
        Tancar_Aplicacio();
    }

    // The name filter and the birthday range work together: the birthday button also applies the
    // name typed in the box, and each button decides the layout. The days stay at 0 from init(),
    // so only customers born on today's date count.
    void theNameFilterInBothModes() {
        const QDate today = QDate::currentDate();
        AddCustomer("A0001", "Costa Avui", {}, BornOn(today));
        AddCustomer("A0002", "Pons Avui", {}, BornOn(today));
        AddCustomer("A0003", "Costa Sense Data");
        openList();
        auto* filter = list()->findChild<QLineEdit*>("CLIENT_DESC");
        // Lower case on purpose: "costa" must find "Costa Avui".
        filter->setText("costa");
        click("B_Filtre");
        QCOMPARE(column(1), (QStringList{"Costa Avui", "Costa Sense Data"}));
        QVERIFY(!birthdayLayout());
        click("B_FILTRE_ANIVERSARIS");
        // Pons Avui is dropped by the name and Costa Sense Data by its missing birth date.
        QCOMPARE(column(1), QStringList{"Costa Avui"});
        QVERIFY(list()->ModeAniversaris());
        QVERIFY(birthdayLayout());
        // Emptying the box changes nothing until a button is pressed; then both of today's
        // birthdays are back.
        filter->setText("");
        click("B_FILTRE_ANIVERSARIS");
        QCOMPARE(column(1), (QStringList{"Costa Avui", "Pons Avui"}));
        // The plain filter always comes back to the plain layout.
        click("B_Filtre");
        QCOMPARE(column(1).size(), 3);
        QVERIFY(!birthdayLayout());
        QVERIFY(!list()->ModeAniversaris());
        // "Sense" stands in the middle of "Costa Sense Data", so the filter must match anywhere in
        // the name and not just at its start.
        filter->setText("Sense");
        click("B_Filtre");
        QCOMPARE(column(1), QStringList{"Costa Sense Data"});
    }

    void deleteOnTheLastRow() {
        AddCustomer("A0001", "Abad");
        AddCustomer("A0002", "Costa");
        AddCustomer("A0003", "Pons");
        AddCustomer("A0004", "Puig");
        AddReferringRow("REBUTS", "CLIENT_RE", "A0004");
        openList();
        ScriptedDialogs boxes;
        // Queued before the click, because the question comes up while the click is still being
        // handled.
        boxes.answer(dialogs::Ok);
        // The button acts on the current record of the list's recordset, so moving that record
        // chooses the customer: here A0004, which the receipt names.
        list()->RecordsetLlista()->moveLast();
        click("B_EsborrarClient");
        // In use: kept, the box says why, and it stays the current row.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown().first().text, QString("Segur d'esborrar el Client A0004 ?"));
        QCOMPARE(boxes.last().text, QString("El client està en ús: no es pot esborrar."));
        QCOMPARE(column(1), (QStringList{"Abad", "Costa", "Pons", "Puig"}));
        QCOMPARE(list()->RecordsetLlista()->value("NIF_CLI").toString(), QString("A0004"));
        // Goes from A0004 back to A0003, Pons, which nothing refers to. Once it is deleted, the
        // row that followed it, A0004, must become the current one.
        list()->RecordsetLlista()->movePrevious();
        boxes.answer(dialogs::Ok);
        click("B_EsborrarClient");
        // The count runs on from the first attempt: two boxes then, and now just the question.
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(column(1), (QStringList{"Abad", "Costa", "Puig"}));
        QCOMPARE(list()->RecordsetLlista()->value("NIF_CLI").toString(), QString("A0004"));
        // Neither the refused deletion nor the completed one may leave a wait cursor behind.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // "Eliminar" and OK on a customer that a document names: the customer
    // stays and a box says it is in use, whichever kind of document names it
    // and in whichever firm.
    void deleteACustomerInUse_data() {
        // Each row names a document table and the column in it that holds the customer's tax
        // number; AddReferringRow puts A0001 there.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("refers");
        QTest::newRow("quote") << "PRESSUPOSTCAP"
                               << "CLIENT_PC";
        QTest::newRow("order") << "COMANDACAP"
                               << "CLIENT_CC";
        QTest::newRow("delivery note") << "ALBARACAP"
                                       << "CLIENT_AC";
        QTest::newRow("invoice") << "FACTURACAP"
                                 << "CLIENT_FC";
        QTest::newRow("receipt") << "REBUTS"
                                 << "CLIENT_RE";
        QTest::newRow("payment") << "PAGAMENTS"
                                 << "CLIENT_PAG";
    }
    void deleteACustomerInUse() {
        QFETCH(QString, table);
        QFETCH(QString, refers);
        AddCustomer("A0001", "Maria Puig");
        AddReferringRow(table, refers, "A0001");
        openList();
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        click("B_EsborrarClient");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("El client està en ús: no es pot esborrar."));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(column(1), QStringList{"Maria Puig"});
        // The customer is spread over two tables, so a refused deletion must leave the personal
        // data as well as the row in the list.
        QCOMPARE(
            Connexio.scalar("SELECT COUNT(*) FROM CLIENTS_DADES WHERE NIF_CLID = 'A0001'").toInt(),
            1);
    }

    // Closing a search gives its list back even under the customer window
    // opened from it. Another customer picked there brings the open window
    // forward, which goes on showing and storing the customer it was opened on.
    void anOpenCustomerKeepsItsRecordWhenTheListPicksAnother() {
        AddCustomer("A0001", "Abad");
        AddCustomer("A0002", "Pons");
        openList();
        // The search is opened before the customer, so two windows depend on the list when the
        // search is closed.
        CercarGraella(list());
        doubleClick(0);
        auto* customer = qobject_cast<F_Client*>(FormulariObert("F_Client"));
        QVERIFY(customer);
        auto* search = qobject_cast<F_Cerca*>(FormulariObert("F_Cerca"));
        QVERIFY(search);
        QTest::mouseClick(search->botoEndarrera(), Qt::LeftButton);
        // Lets the closed search window really go before the state of the list is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(MarcFormulari(list())->isEnabled());

        ScriptedDialogs boxes;
        doubleClick(1);
        // The same pointer as before: the second double-click must not create another customer
        // window.
        QCOMPARE(qobject_cast<F_Client*>(FormulariObert("F_Client")), customer);
        QCOMPARE(customer->caixa("TXT_NIF_CLI")->text(), QString("A0001"));
        QCOMPARE(customer->caixa("TXT_RAO_SOCIAL_CLI")->text(), QString("Abad"));
        TypeInto(customer->caixa("TXT_TELEFON_CLI"), "972 11 22 33");
        // Closing the window stores the phone without asking, as the count of boxes confirms.
        QVERIFY(TancarFormulari(customer));
        QCOMPARE(boxes.count(), 0);
        const QString phone = "SELECT TELEFON_CLI FROM CLIENTS WHERE NIF_CLI = ?";
        QCOMPARE(Connexio.scalar(phone, {"A0001"}).toString(), QString("972 11 22 33"));
        // QString() equals an empty text as well as a NULL read as text, so this holds for either
        // way of having no phone.
        QCOMPARE(Connexio.scalar(phone, {"A0002"}).toString(), QString());
    }

    void createOpensTheNewCustomer() {
        openList();
        click("B_NouClient");
        auto* customer = qobject_cast<F_Client*>(FormulariObert("F_Client"));
        QVERIFY(customer);
        // With no customers in the table the first key is number 1, padded with zeros to ten
        // digits, and the provisional name is "Client" followed by that key.
        QCOMPARE(customer->caixa("TXT_NIF_CLI")->text(), QString("0000000001"));
        QCOMPARE(column(0), QStringList{"0000000001"});
        QCOMPARE(customer->caixa("TXT_RAO_SOCIAL_CLI")->text(), QString("Client0000000001"));
        QVERIFY(!MarcFormulari(list())->isEnabled());
    }

    // "Crear" pressed by a click keeps the keyboard when the record it opened
    // is left: the list comes back with the button marked as the control
    // that has it, so an Enter there is not pressed blind.
    void theButtonThatKeepsTheKeyboardShowsIt() {
        // A widget has the focus only in the active window, so without this wait hasFocus() could
        // fail for reasons outside the list.
        QVERIFY(QTest::qWaitForWindowActive(openList()->window()));
        auto* crear = list()->findChild<QPushButton*>("B_NouClient");
        click("B_NouClient");
        auto* customer = qobject_cast<F_Client*>(FormulariObert("F_Client"));
        QVERIFY(customer);
        QVERIFY(TancarFormulari(customer));
        // Focus comes back through window events after the customer closes, so the check is
        // repeated until it holds or times out.
        QTRY_VERIFY(crear->hasFocus());
        // Two pictures of the same button, with and without the focus, must differ; nothing but
        // the focus is changed between them.
        const QImage marked = crear->grab().toImage();
        list()->findChild<QLineEdit*>()->setFocus();
        QVERIFY(!crear->hasFocus());
        QVERIFY(crear->grab().toImage() != marked);
    }

    void rights_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("M") << "M" << true;
        QTest::newRow("C") << "C" << false;
    }
    void rights() {
        QFETCH(QString, letter);
        QFETCH(bool, enabled);
        // Set before the list is opened, so that the window is built under this right. With "C"
        // the three buttons are all disabled, Emails included.
        Permis_Clients = letter;
        AddCustomer("A0001", "Pons");
        openList();
        for (const char* button : {"B_NouClient", "B_EsborrarClient", "B_EMAILS"})
            QCOMPARE(list()->findChild<QPushButton*>(button)->isEnabled(), enabled);
    }

    void languages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // caption, Emails, first and fourth column
        QTest::newRow("Catalan") << 0 << QStringList{"Clients", "Emails", "NIF", "Naixement"};
        QTest::newRow("Spanish") << 1 << QStringList{"Clientes", "Emails", "NIF", "Nacimiento"};
        QTest::newRow("English") << 2
                                 << QStringList{"Customers", "Emails", "Tax No.", "Birth Date"};
    }
    void languages() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        // The language must be chosen before the window is created, since its texts are read right
        // after opening.
        IdiomaActual = language;
        openList();
        auto* grid = list()->graella();
        QCOMPARE(list()->windowTitle(), texts[0]);
        QCOMPARE(list()->findChild<QPushButton*>("B_EMAILS")->text(), texts[1]);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), texts[2]);
        // Column 3 is hidden in the plain list, but its heading can still be read from the model.
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), texts[3]);
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The .moc include below it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLlistaClients)
#include "tst_llistaclients.moc"
