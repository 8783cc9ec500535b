// Engines: SQLite and PostgreSQL
#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "shell/F_Subinici.h"
#include "shell/OrdresPrincipal.h"
#include "shell/Principal.h"
#include "shell/SelectorEmpresa.h"
#include "shell/rules/M_Usuaris.h"
#include "support/LogIn.h"
#include "support/ProgramFolder.h"
#include "support/Rows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace dialogs = platform::dialogs;

namespace {

// Answers the firm selector that the next action opens: the row of that code,
// or no choice when the code is empty. The selector may come only after the
// password check: looked for until it shows.
void answerSelector(const QString& code, bool* asked) {
    // The timer lives on the heap because this function returns at once, before the action that
    // opens the selector has even begun. Its ticks arrive while the selector runs its own event
    // loop inside that action.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // The flag is captured as a bare pointer, so the selector has to open while the caller's bool
    // is still in scope.
    QObject::connect(timer, &QTimer::timeout, [timer, code, asked] {
        auto* selector = qobject_cast<SelectorEmpresa*>(QApplication::activeModalWidget());
        // The cast gives null when no modal window is up and also when a different one is, so the
        // timer just tries again 5 ms later.
        if (!selector)
            return;
        // Deletion is deferred because the running lambda belongs to the timer's connection.
        // Stopping it before the selector is answered keeps a later tick from answering a second
        // one.
        timer->deleteLater();
        timer->stop();
        *asked = true;
        if (code.isEmpty()) {
            selector->reject();
            return;
        }
        // Column 0 holds the firm's code and is compared as text, leading zeros included. If no
        // row matches, the selection stays as the selector left it and the dialog is still
        // accepted.
        for (int row = 0; row < selector->llista()->rowCount(); ++row)
            if (selector->llista()->item(row, 0)->text() == code)
                selector->llista()->selectRow(row);
        selector->accept();
    });
    timer->start();
}

// The stored form of "secret", hashed once: a hash costs as long as a log-in.
const QString& storedSecret() {
    // A function-local static is built on the first call and then shared by the tests in this
    // process. Reusing one hash works because an Argon2 string carries its own salt and
    // parameters.
    static const QString stored = ResumClau_Usuari("secret");
    return stored;
}

// Gives null when the log-in window is not open, which the tests read as a log-in that went
// through.
F_Subinici* loginWindow() {
    return qobject_cast<F_Subinici*>(FormulariObert("F_Subinici"));
}

// Types both texts, clicks the button and waits for the check to finish, whether it accepts or
// refuses; the caller then looks at which it was. A QVERIFY that fails here marks the test as
// failed but leaves only this helper, so the caller's next lines still run.
void logIn(const QString& code, const QString& password) {
    F_Subinici* window = loginWindow();
    QVERIFY(window);
    window->T_USUARI->setText(code);
    window->T_CONSTRASENYA->setText(password);
    QTest::mouseClick(window->B_Inici, Qt::LeftButton);
    QVERIFY(WaitForLogIn(window));
}

} // namespace

// Each test starts the application afresh in its own program folder, with two firms and the user
// ADMIN, whose password is "secret" and whose firm is 0000000001. Log-ins are driven through the
// real window, and their outcome is read from the session globals, the main window's menus and the
// database.
class TestSubinici : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // Works for single menu commands. A whole submenu has to be asked through its menuAction(), as
    // the change of user test does.
    bool enabled(const char* item) const {
        return FormulariPrincipal->item(QString::fromLatin1(item))->isEnabled();
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        // These globals outlive a test, since the slots run in one process. Without the reset, the
        // language, user or firm of the test before would still be set when the application
        // starts.
        IdiomaActual = 0;
        UsuariActual.clear();
        EmpresaActual.clear();
        NomEmpresaActual.clear();
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
        AddFirm("0000000001", "Fusteria Pons");
        AddFirm("0000000002", "Ferreteria Puig");
        // This is an UPDATE, so it relies on start-up having already created the ADMIN row. The
        // firm given is one added just above, so ADMIN logs in without being asked for a firm.
        Connexio.execute("UPDATE USUARIS SET CLAU_USU = ?, EMPRESA_USU = '0000000001' WHERE "
                         "CODI_USU = 'ADMIN'",
                         {storedSecret()});
    }
    void cleanup() {
        // Goes in the reverse order of init: the application and its windows are closed before the
        // folder they work in is released.
        Tancar_Aplicacio();
        CloseEveryWindow();
        folder_.reset();
    }

    void startUpShowsTheLogInWindow() {
        F_Subinici* window = loginWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Posa el teu nom"));
        QCOMPARE(window->T_CONSTRASENYA->echoMode(), QLineEdit::Password);
        // A null override cursor means that start-up has left no wait cursor behind.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!enabled("M_Clients"));
    }

    void theAdministratorTypedInLowerCaseIsAccepted() {
        logIn("admin", "secret");
        QVERIFY(!loginWindow());
        // The code typed was "admin", so the session takes the code as the USUARIS row has it, not
        // as it was typed.
        QCOMPARE(UsuariActual, QString("ADMIN"));
        QCOMPARE(NomUsuariActual, QString("Administrador"));
        QCOMPARE(EmpresaActual, QString("0000000001"));
        QCOMPARE(NomEmpresaActual, QString("Fusteria Pons"));
        QVERIFY(enabled("M_Clients"));
        QVERIFY(enabled("M_IVA"));
        QVERIFY(enabled("M_Catalan"));
        QVERIFY(FormulariPrincipal->item("M_Catalan")->isChecked());
        QCOMPARE(FormulariPrincipal->item("M_CanviUsuari")->text(),
                 QString("Usuari: Administrador"));
        QCOMPARE(FormulariPrincipal->item("M_Sel_Empresa")->text(),
                 QString("Empresa: Fusteria Pons"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void refusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "ADMIN"
                                        << "Secret";
        QTest::newRow("unknown code") << "NOBODY"
                                      << "secret";
        // OFF is given the right password, so the "N" in its row is the one thing that can refuse
        // it.
        QTest::newRow("inactive user") << "OFF"
                                       << "secret";
        QTest::newRow("no password typed") << "ADMIN"
                                           << "";
        // The stored text is "clau": a password kept as plain text is compared with regard to
        // case, unlike the user code.
        QTest::newRow("plain text of another case") << "PLAIN"
                                                    << "CLAU";
        QTest::newRow("text typed for a user without password") << "NOPWD"
                                                                << "x";
    }
    void refusals() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        // The three users are added for every row of the table, so the check on PLAIN at the end
        // has a row to read whichever code was tried.
        AddUser("OFF", "Inactiu", storedSecret(), "N");
        AddUser("PLAIN", "Pla", "clau");
        AddUser("NOPWD", "Sense", QVariant());
        // Has to exist before the log-in, so that it answers and records the message box the
        // refusal shows.
        ScriptedDialogs boxes;
        logIn(code, password);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Incorrecte !!!"));
        QCOMPARE(boxes.last().title, QString("Usuari"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        F_Subinici* window = loginWindow();
        QVERIFY(window);
        // The window stays open with both boxes as typed. The code is not turned into capitals or
        // cleared.
        QCOMPARE(window->T_USUARI->text(), code);
        QCOMPARE(window->T_CONSTRASENYA->text(), password);
        // init() emptied this global, so finding it still empty shows that the refused code was
        // never taken as the current user.
        QVERIFY(UsuariActual.isEmpty());
        QVERIFY(!enabled("M_Clients"));
        // A refusal leaves a password stored as plain text as it was.
        QCOMPARE(
            Connexio.scalar("SELECT CLAU_USU FROM USUARIS WHERE CODI_USU = 'PLAIN'").toString(),
            QString("clau"));
    }

    // The first log-in that a password stored as plain text opens stores its
    // hash instead; the same password opens it from then on.
    void aRefusalThenTheRightPasswordLogsIn() {
        AddUser("PLAIN", "Pla", "clau", "S", 0, "0000000002");
        ScriptedDialogs boxes;
        logIn("PLAIN", "Clau");
        // The count adds up over the whole test: "Clau" brings it to 1, and its staying at 1 after
        // each later log-in shows that no further refusal appeared.
        QCOMPARE(boxes.count(), 1);
        logIn("PLAIN", "clau");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(UsuariActual, QString("PLAIN"));
        QVERIFY(enabled("M_Clients"));
        // PLAIN gets the customers but not M_IVA, which ADMIN does get: the log-in opens commands
        // one by one according to the user.
        QVERIFY(!enabled("M_IVA"));
        const QString stored =
            Connexio.scalar("SELECT CLAU_USU FROM USUARIS WHERE CODI_USU = 'PLAIN'").toString();
        // This prefix opens the standard encoded form of an Argon2id hash. On a failure the
        // message prints what was stored instead.
        QVERIFY2(stored.startsWith("$argon2id$"), qPrintable(stored));
        // The hash is salted, so it cannot be compared with a fixed text. It is checked by
        // verifying the right password and one that differs only in case.
        QVERIFY(ComprovarClau_Usuari("clau", stored));
        QVERIFY(!ComprovarClau_Usuari("Clau", stored));
        // Brings the log-in window back, so the next log-in is checked against the hash just
        // stored and no longer against plain text.
        ExecutarOrdre("M_CanviUsuari");
        logIn("PLAIN", "clau");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(UsuariActual, QString("PLAIN"));
    }

    // By keyboard alone: Enter moves from box to box, and Enter on the
    // focused button logs in.
    void enterOnTheButtonLogsIn() {
        F_Subinici* window = loginWindow();
        QVERIFY(window);
        // A widget has keyboard focus only in the active window, so the hasFocus() checks below
        // would fail without this activation.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->T_USUARI->setFocus();
        QTest::keyClicks(window->T_USUARI, "admin");
        QTest::keyClick(window->T_USUARI, Qt::Key_Return);
        QVERIFY(window->T_CONSTRASENYA->hasFocus());
        QTest::keyClicks(window->T_CONSTRASENYA, "secret");
        QTest::keyClick(window->T_CONSTRASENYA, Qt::Key_Return);
        QVERIFY(window->B_Inici->hasFocus());
        QTest::keyClick(window->B_Inici, Qt::Key_Return);
        QVERIFY(WaitForLogIn(window));
        QCOMPARE(UsuariActual, QString("ADMIN"));
        QVERIFY(!loginWindow());
    }

    // After a refusal the focus goes on from the button as Enter would take
    // it: to the code, its text selected; Enter takes it to the password,
    // whose text is selected too, so the typing replaces what was refused.
    void aRefusalTakesTheKeyboardBackToTheCode_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("Enter on the button") << false;
        QTest::newRow("a click on the button") << true;
    }
    void aRefusalTakesTheKeyboardBackToTheCode() {
        QFETCH(bool, byMouse);
        F_Subinici* window = loginWindow();
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        ScriptedDialogs boxes;
        window->T_USUARI->setFocus();
        QTest::keyClicks(window->T_USUARI, "admin");
        QTest::keyClick(window->T_USUARI, Qt::Key_Return);
        // The refused text is longer than the right one and begins with it. If it were not
        // selected later, typing "secret" would leave something like "secretosecret" in place of
        // "secret".
        QTest::keyClicks(window->T_CONSTRASENYA, "secreto");
        if (byMouse) {
            QTest::mouseClick(window->B_Inici, Qt::LeftButton);
        } else {
            QTest::keyClick(window->T_CONSTRASENYA, Qt::Key_Return);
            QTest::keyClick(window->B_Inici, Qt::Key_Return);
        }
        QVERIFY(WaitForLogIn(window));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Incorrecte !!!"));
        // Holds for the mouse row too: the click put the focus on the button, and the refusal
        // still moves it to the code.
        QVERIFY(window->T_USUARI->hasFocus());
        QCOMPARE(window->T_USUARI->selectedText(), QString("admin"));
        QCOMPARE(window->T_CONSTRASENYA->text(), QString("secreto"));
        QTest::keyClick(window->T_USUARI, Qt::Key_Return);
        QVERIFY(window->T_CONSTRASENYA->hasFocus());
        QTest::keyClicks(window->T_CONSTRASENYA, "secret");
        QCOMPARE(window->T_CONSTRASENYA->text(), QString("secret"));
        QTest::keyClick(window->T_CONSTRASENYA, Qt::Key_Return);
        QTest::keyClick(window->B_Inici, Qt::Key_Return);
        QVERIFY(WaitForLogIn(window));
        // Still the one box of the first attempt, so the second was accepted without a message.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(UsuariActual, QString("ADMIN"));
    }

    // The check takes its time: meanwhile the window shows it is busy and a
    // second Enter or a key typed lands nowhere, not in what opens next.
    void keysTypedDuringTheCheckLandNowhere() {
        F_Subinici* window = loginWindow();
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        ScriptedDialogs boxes;
        window->T_USUARI->setText("admin");
        window->T_CONSTRASENYA->setText("secreto");
        window->B_Inici->setFocus();
        QTest::keyClick(window->B_Inici, Qt::Key_Return);
        // The key press only starts the check and returns while it is under way. The busy state
        // has to be looked at here, before WaitForLogIn lets the events run that end it.
        QVERIFY(window->Comprovant());
        QVERIFY(!window->T_USUARI->isEnabled());
        QVERIFY(!window->T_CONSTRASENYA->isEnabled());
        QVERIFY(!window->B_Inici->isEnabled());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Button and box are disabled by now. If this Enter counted, a second box would appear
        // below; if the "x" did, the code would no longer read "admin".
        QTest::keyClick(window->B_Inici, Qt::Key_Return);
        QTest::keyClicks(window->T_USUARI, "x");
        QVERIFY(WaitForLogIn(window));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Incorrecte !!!"));
        QCOMPARE(window->T_USUARI->text(), QString("admin"));
        // Once refused, the window must be usable again: fields enabled and the wait cursor taken
        // off.
        QVERIFY(window->T_USUARI->isEnabled() && window->B_Inici->isEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void aUserWithoutPasswordOpensWithAnEmptyBox() {
        AddUser("NOPWD", "Sense", QVariant(), "S", 0, "0000000002");
        // An empty box matches a NULL password, whereas any text typed for such a user is refused,
        // as the "x" row of refusals shows.
        logIn("nopwd", "");
        QCOMPARE(UsuariActual, QString("NOPWD"));
    }

    void aFirmThatIsGoneIsAskedFor() {
        // Firm 0000000099 is not one of the two that init() adds, so the log-in has to ask.
        // Language 2 is English, which the menu texts below confirm.
        AddUser("U1", "Usuari U", QVariant(), "S", 2, "0000000099");
        bool asked = false;
        // Armed before the log-in, because the selector opens while logIn() is still waiting and
        // nothing after that call could answer it.
        answerSelector("0000000002", &asked);
        logIn("U1", "");
        QVERIFY(asked);
        QCOMPARE(EmpresaActual, QString("0000000002"));
        // The firm chosen replaces 0000000099 in the user's own row, so it is kept beyond this
        // session.
        QCOMPARE(
            Connexio.scalar("SELECT EMPRESA_USU FROM USUARIS WHERE CODI_USU = 'U1'").toString(),
            QString("0000000002"));
        QCOMPARE(FormulariPrincipal->item("M_Sel_Empresa")->text(),
                 QString("Company: Ferreteria Puig"));
        QCOMPARE(FormulariPrincipal->item("M_CanviUsuari")->text(), QString("User: Usuari U"));
        QVERIFY(FormulariPrincipal->item("M_English")->isChecked());
        QVERIFY(!FormulariPrincipal->item("M_Catalan")->isChecked());
        QCOMPARE(FormulariPrincipal->menu("M_Mestres")->title(), QString("Masters"));
    }

    void noFirmChosenShowsTheBoxAndGoesOn() {
        // Here the user has no firm at all, and language 1 makes the message and the menus
        // Spanish.
        AddUser("U1", "Usuari U", QVariant(), "S", 1, "");
        bool asked = false;
        answerSelector({}, &asked);
        ScriptedDialogs boxes;
        logIn("U1", "");
        QVERIFY(asked);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("¡Debe seleccionar una Empresa!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        // Refusing to choose does not undo the log-in: the firm stays empty, its menu label ends
        // after the colon, and the commands are enabled all the same.
        QCOMPARE(EmpresaActual, QString());
        QCOMPARE(FormulariPrincipal->item("M_Sel_Empresa")->text(), QString("Empresa: "));
        QCOMPARE(FormulariPrincipal->item("M_CanviUsuari")->text(), QString("Usuario: Usuari U"));
        QVERIFY(FormulariPrincipal->item("M_Spanish")->isChecked());
        QVERIFY(enabled("M_Clients"));
    }

    void logInClearsOnlyThisWorkstationsLocks() {
        // A second connection to the same database plays another workstation, under the name
        // ALTRE.
        platform::Connection other("other");
        other.open(BaseDades);
        QVERIFY(Bloquejar_Document("PR", "0000000001", "1"));
        QVERIFY(Bloquejar_Document("PR", "0000000001", "2", Estacio{&other, "ALTRE"}));
        logIn("ADMIN", "secret");
        // There were two locks, on documents 1 and 2. The log-in removes the one taken by this
        // workstation and leaves the one of ALTRE.
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM LOCKS").toInt(), 1);
        QCOMPARE(Connexio.scalar("SELECT EQUIP_LCK FROM LOCKS").toString(), QString("ALTRE"));
        other.close();
    }

    void changeOfUserLocksTheMenusAndShowsTheLogIn() {
        // Written before the log-in, which reads the language from the user's row.
        Connexio.execute("UPDATE USUARIS SET IDIOMA_USU = 2 WHERE CODI_USU = 'ADMIN'");
        logIn("ADMIN", "secret");
        QVERIFY(enabled("M_Clients"));
        ExecutarOrdre("M_CanviUsuari");
        QVERIFY(loginWindow());
        QCOMPARE(loginWindow()->windowTitle(), QString("Enter your name")); // the user's language
        QVERIFY(!enabled("M_Clients"));
        QVERIFY(!FormulariPrincipal->menu("M_Gestio")->menuAction()->isEnabled());
        QCOMPARE(UsuariActual, QString("ADMIN")); // stays until the next log-in
    }

    void languageCommandsTickAndStore() {
        logIn("ADMIN", "secret");
        ExecutarOrdre("M_English");
        QCOMPARE(IdiomaActual, 2);
        QVERIFY(FormulariPrincipal->item("M_English")->isChecked());
        QVERIFY(!FormulariPrincipal->item("M_Catalan")->isChecked());
        QCOMPARE(FormulariPrincipal->item("M_Exit")->text(), QString("Exit"));
        QCOMPARE(FormulariPrincipal->item("M_Sel_Empresa")->text(),
                 QString("Company: Fusteria Pons"));
        // The command writes the language to the user's row as well as to the session, so the next
        // log-in starts with it.
        QCOMPARE(Connexio.scalar("SELECT IDIOMA_USU FROM USUARIS WHERE CODI_USU = 'ADMIN'").toInt(),
                 2);
    }

    // Catalan, English and Catalan again: the menus, an open window and its
    // grid header follow each change, as do the toolkit's own buttons.
    void theLanguageGoesBackToCatalan() {
        logIn("ADMIN", "secret");
        QVERIFY(OpenFromMenu<Formulari>("M_Usuaris"));
        QWidget* list = FormulariObert("F_UsuarisM");
        auto* grid = list->findChild<QAbstractItemView*>("G_UsuarisM");
        // Reads the six texts afresh at each call, so one lambda serves before and after each
        // change. The message box is a temporary built on the spot, since its Cancel button takes
        // its text from the translation in force at that moment.
        const auto state = [&] {
            return QStringList{FormulariPrincipal->item("M_Exit")->text(),
                               FormulariPrincipal->menu("M_Languages")->title(),
                               list->windowTitle(),
                               grid->model()->headerData(3, Qt::Horizontal).toString(),
                               list->findChild<QPushButton*>("B_Exit")->text(),
                               QMessageBox().addButton(QMessageBox::Cancel)->text()};
        };
        // Same order as in state(): Exit command, languages menu, list title, grid header of
        // column 3, the list's exit button, the toolkit's Cancel.
        const QStringList catalan{"Sortir", "Idiomes", "Usuaris", "Idioma", "Sortir", "Cancel·la"};
        QCOMPARE(state(), catalan);
        ExecutarOrdre("M_English");
        QCOMPARE(state(),
                 (QStringList{"Exit", "Languages", "Users", "Language", "Exit", "Cancel"}));
        ExecutarOrdre("M_Catalan");
        QCOMPARE(state(), catalan);
        QCOMPARE(FormulariPrincipal->item("M_CanviUsuari")->text(),
                 QString("Usuari: Administrador"));
    }

    // A Catalan user logging in after an English one sees Catalan menus.
    void aCatalanUserAfterAnEnglishOne() {
        Connexio.execute("UPDATE USUARIS SET IDIOMA_USU = 2 WHERE CODI_USU = 'ADMIN'");
        // The user's code equals a firm's code. They are in different tables, and language 0 is
        // what makes this user Catalan.
        AddUser("0000000001", "Jordi", QVariant(), "S", 0, "0000000001");
        logIn("ADMIN", "secret");
        QCOMPARE(FormulariPrincipal->item("M_Exit")->text(), QString("Exit"));
        ExecutarOrdre("M_CanviUsuari");
        // Until someone logs in, the window keeps the language of the user who left. It is the
        // log-in of the next one that brings Catalan back.
        QCOMPARE(loginWindow()->windowTitle(), QString("Enter your name"));
        logIn("0000000001", "");
        QCOMPARE(IdiomaActual, 0);
        QCOMPARE(FormulariPrincipal->item("M_Exit")->text(), QString("Sortir"));
        QCOMPARE(FormulariPrincipal->menu("M_Languages")->title(), QString("Idiomes"));
        QCOMPARE(FormulariPrincipal->item("M_CanviUsuari")->text(), QString("Usuari: Jordi"));
    }

    // The password shows a "*" for each character.
    void thePasswordShowsStars() {
        TypeInto(loginWindow()->T_CONSTRASENYA, "secret");
        // displayText() is what the box paints, while text() would still give the password: six
        // characters typed, six stars shown.
        QCOMPARE(loginWindow()->T_CONSTRASENYA->displayText(), QString("******"));
    }

    void changeOfFirmClosesWindowsAndStoresTheChoice() {
        logIn("ADMIN", "secret");
        bool asked = false;
        answerSelector("0000000002", &asked);
        ExecutarOrdre("M_Sel_Empresa");
        QVERIFY(asked);
        QCOMPARE(EmpresaActual, QString("0000000002"));
        QCOMPARE(FormulariPrincipal->item("M_Sel_Empresa")->text(),
                 QString("Empresa: Ferreteria Puig"));
        ScriptedDialogs boxes;
        // The second time no firm is chosen: the message appears and the firm of the first change,
        // 0000000002, stays current.
        answerSelector({}, &asked);
        ExecutarOrdre("M_Sel_Empresa");
        QCOMPARE(boxes.last().text, QString("Has de seleccionar una Empresa!"));
        QCOMPARE(EmpresaActual, QString("0000000002"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestSubinici)
#include "tst_subinici.moc"
