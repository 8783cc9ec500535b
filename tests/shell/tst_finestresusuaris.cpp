// Engines: SQLite and PostgreSQL
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FormulariLlista.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Usuari.h"
#include "shell/F_UsuarisM.h"
#include "shell/OrdresPrincipal.h"
#include "shell/rules/M_Usuaris.h"
#include "support/HeldWrite.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace dialogs = platform::dialogs;

// Drives the user list and the user window with clicks and keys, and checks the outcome in the
// widgets, in the message boxes and in the USUARIS table. The user window checks letters as the
// focus leaves a field and saves when it closes or when its language is changed, so many tests
// turn on where the focus is and on letting the event loop run. The session globals decide what is
// allowed and are set before the window under test opens. Before each test init prepares the
// folder and three users beside ADMIN, and cleanup closes the windows before it drops the folder.
class TestFinestresUsuaris : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    static F_UsuarisM* openList() { return OpenFromMenu<F_UsuarisM>("M_Usuaris"); }
    // Null when no user window is open, which tests also use to show that none was opened or that
    // it has gone.
    static F_Usuari* userWindow() { return qobject_cast<F_Usuari*>(FormulariObert("F_Usuari")); }
    // Returns -1 for a code the list does not show. createOpensTheNewUser relies on this to see
    // that a new row is not listed yet.
    static int rowOf(F_UsuarisM* list, const QString& code) {
        QAbstractItemModel* model = list->graella()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == code)
                return row;
        return -1;
    }
    static QStringList column(F_UsuarisM* list, int column) {
        QStringList values;
        QAbstractItemModel* model = list->graella()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, column).data().toString();
        return values;
    }
    static void clickRow(F_UsuarisM* list, int row) {
        platform::DataGrid* grid = list->graella();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    // Opens the user window on the row of that code, as a double-click does.
    static F_Usuari* openUser(F_UsuarisM* list, const QString& code) {
        // The first click makes the row current and the double-click opens it. The code must be
        // listed, or rowOf gives -1 and there is no cell to aim at.
        platform::DataGrid* grid = list->graella();
        const QPoint at = grid->visualRect(grid->model()->index(rowOf(list, code), 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        F_Usuari* window = userWindow();
        // Focus changes and key presses need an active window. A wait that runs out is ignored
        // here and left to the checks of the test.
        if (window) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
        }
        return window;
    }
    // Opens the list from the menu first. A test that already has the list open passes it to the
    // other overload instead.
    static F_Usuari* openUser(const QString& code) {
        F_UsuarisM* list = openList();
        return list ? openUser(list, code) : nullptr;
    }
    static QLineEdit* box(QWidget* window, const char* name) {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // As a string, Null and an empty text look the same. Use storedValue where the difference
    // matters, as it does for a password that was never set.
    static QString stored(const QString& column, const QString& code) {
        return Connexio
            .scalar(QStringLiteral("SELECT %1 FROM USUARIS WHERE CODI_USU = ?").arg(column), {code})
            .toString();
    }
    static QVariant storedValue(const QString& column, const QString& code) {
        return Connexio.scalar(
            QStringLiteral("SELECT %1 FROM USUARIS WHERE CODI_USU = ?").arg(column), {code});
    }
    static int users() { return Connexio.scalar("SELECT COUNT(*) FROM USUARIS").toInt(); }

private slots:
    void init() {
        folder_ = StartRecordDesk();
        // The three users get "S" as active flag and "C" in each right, so an "M", "X" or "N"
        // found later in their rows was put there by the test. ADMIN is not inserted here but is
        // already in the table, which is why users() gives 4.
        const QString insert =
            "INSERT INTO USUARIS (CODI_USU, DESCRIPCIO_USU, CLAU_USU, ACTIU_USU, "
            "IDIOMA_USU, P_CLIENTS, P_PROVEIDORS, P_ARTICLES, P_USUARIS, P_CP, "
            "P_VENCIMENTS, P_PRESSUPOSTOS, P_COMANDES, P_ALBARANS, P_FACTURES) "
            "VALUES (?, ?, ?, 'S', ?, 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C', "
            "'C', 'C')";
        // Berta has a password stored as plain text and language 2, Carles no password and
        // language 1, Dolors no password and language 0. The list shows these languages as
        // English, Español and Català.
        Connexio.execute(insert, {"0000000001", "Berta", "Vella", 2});
        Connexio.execute(insert, {"0000000002", "Carles", QVariant(), 1});
        Connexio.execute(insert, {"0000000003", "Dolors", QVariant(), 0});
    }
    void cleanup() {
        // Closing a user window can save its row, so this comes before the folder is released.
        CloseEveryWindow();
        folder_.reset();
    }

    // A refused letter shows its box and keeps the focus, with its text
    // selected; an allowed one is taken and stored when the window closes.
    void lettersAreCheckedWhenTheFieldIsLeft_data() {
        // "typed" is the refused entry, "enter" picks Return or Tab to leave the field, "text" is
        // the box expected in that language, and "allowed" is a letter accepted afterwards. It
        // differs from the stored one, so the last check proves a save.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("lower-case m") << "TXT_P_CLIENTS"
                                      << "m" << 0 << false << "Valors Autoritzats: M/C/X"
                                      << "M";
        QTest::newRow("m left by Enter") << "TXT_P_CP"
                                         << "m" << 0 << true << "Valors Autoritzats: M/C/X"
                                         << "X";
        // "S" is a good active flag but not a good right, so the two kinds of field need their own
        // lists of letters.
        QTest::newRow("S in a right") << "TXT_P_FACTURES"
                                      << "S" << 1 << false << "Valores Autorizados: M/C/X"
                                      << "M";
        QTest::newRow("empty active flag") << "TXT_ACTIU_USU"
                                           << "" << 2 << false << "Allowed Values: S/N"
                                           << "N";
        QTest::newRow("lower-case s") << "TXT_ACTIU_USU"
                                      << "s" << 0 << false << "Valors Autoritzats: S/N"
                                      << "N";
    }
    void lettersAreCheckedWhenTheFieldIsLeft() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, language);
        QFETCH(bool, enter);
        QFETCH(QString, text);
        QFETCH(QString, allowed);
        IdiomaActual = language;
        ScriptedDialogs boxes;
        F_Usuari* window = openUser("0000000001");
        QVERIFY(window);
        QLineEdit* edit = box(window, field.toLatin1());
        TypeInto(edit, typed);
        QTest::keyClick(edit, enter ? Qt::Key_Return : Qt::Key_Tab);
        // Waits for the box instead of expecting it at once, since the check may run only after
        // the key press has been handled.
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().buttons, dialogs::Buttons(dialogs::Ok));
        QCOMPARE(QApplication::focusWidget(), edit);
        // With the whole text selected, the next key typed replaces the refused letter.
        QCOMPARE(edit->selectedText(), edit->text());

        TypeInto(edit, allowed);
        QTest::keyClick(edit, Qt::Key_Tab);
        // Gives a late box the chance to appear; otherwise the count below could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(QApplication::focusWidget() != edit);
        CloseNow(window);
        // Drops the four characters of "TXT_" to get the column: "TXT_P_CLIENTS" becomes
        // "P_CLIENTS".
        QCOMPARE(stored(field.mid(4), "0000000001"), allowed);
    }

    // A click elsewhere with a refused letter does not land: "Sortir" is not
    // pressed. Closing the window otherwise is refused too, so that nothing
    // refused is stored.
    void aRefusedLetterKeepsTheWindowOpen() {
        ScriptedDialogs boxes;
        // A QPointer turns null when the window is deleted, so the test can ask whether it still
        // exists without touching freed memory.
        QPointer<F_Usuari> window = openUser("0000000002");
        QLineEdit* edit = box(window, "TXT_P_ARTICLES");
        TypeInto(edit, "m");
        // Pressing the button takes the focus from the field, which starts the check. The box and
        // the returned focus must keep that same click from closing the window.
        QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Valors Autoritzats: M/C/X"));
        QVERIFY(window);
        QCOMPARE(QApplication::focusWidget(), edit);

        // Closes from code, with no focus change to start the check, so the close has to check the
        // letter itself. That gives the second box.
        TancarFormulari(window);
        QCOMPARE(boxes.count(), 2);
        QVERIFY(FormulariObert("F_Usuari"));
        QVERIFY(!MarcFormulari(FormulariObert("F_UsuarisM"))->isEnabled());
        QCOMPARE(stored("P_ARTICLES", "0000000002"), QString("C"));

        TypeInto(edit, "X");
        QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        // The window is deleted some time after the click, so this waits for the pointer to turn
        // null.
        QTRY_VERIFY(!window);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(stored("P_ARTICLES", "0000000002"), QString("X"));
    }

    // A letter of older rows that the check refuses ("S" in a right) does not
    // keep the window open while the user leaves it alone.
    void anOlderLetterLeftAloneClosesTheWindow() {
        // Written straight to the table, before the window opens, because the window itself would
        // refuse the letter.
        Connexio.execute("UPDATE USUARIS SET P_CP = 'S' WHERE CODI_USU = '0000000003'");
        ScriptedDialogs boxes;
        QPointer<F_Usuari> window = openUser("0000000003");
        // Changes another field so that the close has something to save. The save must go through
        // with no box and leave the "S" as it was.
        TypeInto(box(window, "TXT_DESCRIPCIO_USU"), "Dolors Pla");
        CloseNow(window);
        QVERIFY(!window);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(stored("P_CP", "0000000003"), QString("S"));
        QCOMPARE(stored("DESCRIPCIO_USU", "0000000003"), QString("Dolors Pla"));
    }

    // The stored password is never shown; typing stores its hash, emptying
    // the typed text removes it, leaving the box alone keeps it.
    void passwordRoundTrip() {
        F_Usuari* window = openUser("0000000001");
        QLineEdit* clau = box(window, "TXT_CLAU_USU");
        // The box opens empty although "Vella" is stored, so an empty box cannot by itself mean
        // "no password". The window has to know whether the user typed in it.
        QCOMPARE(clau->text(), QString());
        QCOMPARE(clau->echoMode(), QLineEdit::Password);
        CloseNow(window);
        QCOMPARE(stored("CLAU_USU", "0000000001"), QString("Vella"));

        // The list is still open from the first openUser, so it is looked up and reused.
        window = openUser(qobject_cast<F_UsuarisM*>(FormulariObert("F_UsuarisM")), "0000000001");
        TypeInto(box(window, "TXT_CLAU_USU"), "Secret1");
        CloseNow(window);
        const QString hash = stored("CLAU_USU", "0000000001");
        // This prefix opens the standard encoded form of an Argon2id hash. That form carries its
        // own salt and parameters, so the check needs no more than the typed password and the
        // stored text.
        QVERIFY(hash.startsWith("$argon2id$"));
        QVERIFY(ComprovarClau_Usuari("Secret1", hash));
        QVERIFY(!ComprovarClau_Usuari("secret1", hash));

        window = openUser(qobject_cast<F_UsuarisM*>(FormulariObert("F_UsuarisM")), "0000000001");
        QCOMPARE(box(window, "TXT_CLAU_USU")->text(), QString());
        CloseNow(window);
        // The stored text must be the same to the letter. Hashing again with a new salt would give
        // another text even for the same password.
        QCOMPARE(stored("CLAU_USU", "0000000001"), hash);

        window = openUser(qobject_cast<F_UsuarisM*>(FormulariObert("F_UsuarisM")), "0000000001");
        // Typing and then emptying leaves the box looking just as it did when untouched, but here
        // the password must go. An empty password is then accepted against what is stored.
        TypeInto(box(window, "TXT_CLAU_USU"), "x");
        TypeInto(box(window, "TXT_CLAU_USU"), "");
        CloseNow(window);
        QCOMPARE(stored("CLAU_USU", "0000000001"), QString(""));
        QVERIFY(ComprovarClau_Usuari("", storedValue("CLAU_USU", "0000000001")));
    }

    // Nobody changes the administrator's code, active flag or rights, even
    // with the controls forced open; its name changes.
    void theAdministratorsRowKeepsItsRights() {
        F_Usuari* window = openUser("ADMIN");
        for (const char* name : {"TXT_CODI_USU", "TXT_ACTIU_USU", "TXT_P_CLIENTS", "TXT_P_USUARIS"})
            QVERIFY2(!box(window, name)->isEnabled(), name);
        for (const char* name : {"TXT_DESCRIPCIO_USU", "TXT_CLAU_USU"})
            QVERIFY2(box(window, name)->isEnabled(), name);
        QVERIFY(window->findChild<QComboBox*>("CMB_IDIOMA_USU")->isEnabled());

        for (const char* name : {"TXT_CODI_USU", "TXT_ACTIU_USU", "TXT_P_CLIENTS", "TXT_P_USUARIS"})
            box(window, name)->setEnabled(true);
        // setText fills the boxes without keys. "N", "X" and "C" are allowed letters in their
        // fields, so the letter check is not what keeps them out; the save must leave these
        // columns alone on this row.
        box(window, "TXT_CODI_USU")->setText("ROOT");
        box(window, "TXT_ACTIU_USU")->setText("N");
        box(window, "TXT_P_CLIENTS")->setText("X");
        box(window, "TXT_P_USUARIS")->setText("C");
        TypeInto(box(window, "TXT_DESCRIPCIO_USU"), "Cap");
        CloseNow(window);
        // Finding the new name under "ADMIN" also shows that the code did not become "ROOT".
        QCOMPARE(stored("DESCRIPCIO_USU", "ADMIN"), QString("Cap"));
        QCOMPARE(stored("ACTIU_USU", "ADMIN"), QString("S"));
        QCOMPARE(stored("P_CLIENTS", "ADMIN"), QString("M"));
        QCOMPARE(stored("P_USUARIS", "ADMIN"), QString("M"));
        QCOMPARE(users(), 4);
    }

    // Only the administrator sets the administrator's password: another user
    // with the users right "M" cannot take the account over.
    void onlyTheAdministratorSetsItsPassword() {
        UsuariActual = "0000000001";
        F_Usuari* window = openUser("ADMIN");
        QLineEdit* clau = box(window, "TXT_CLAU_USU");
        QVERIFY(!clau->isEnabled());
        QVERIFY(box(window, "TXT_DESCRIPCIO_USU")->isEnabled());
        // Forces the box open, so that typing works and the save has to drop the password by
        // itself. ADMIN starts with none, so the column must still be Null.
        clau->setEnabled(true);
        TypeInto(clau, "presa");
        CloseNow(window);
        QVERIFY(storedValue("CLAU_USU", "ADMIN").isNull());

        // The same list stays open while the session user changes back. The next user window must
        // go by the user of that moment, not by the one who opened the list.
        UsuariActual = "ADMIN";
        window = openUser(qobject_cast<F_UsuarisM*>(FormulariObert("F_UsuarisM")), "ADMIN");
        TypeInto(box(window, "TXT_CLAU_USU"), "Meva");
        CloseNow(window);
        QVERIFY(ComprovarClau_Usuari("Meva", storedValue("CLAU_USU", "ADMIN")));
    }

    void theAdministratorIsNotDeleted() {
        ScriptedDialogs boxes;
        F_UsuarisM* list = openList();
        clickRow(list, rowOf(list, "ADMIN"));
        // Taken after the click, so it is the position of ADMIN's row, and the refused delete must
        // leave the list there.
        const int position = list->RecordsetLlista()->absolutePosition();
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(list->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown()[0].text, QString("Segur d'esborrar l'usuari Administrador ?"));
        QCOMPARE(boxes.shown()[0].buttons, dialogs::Buttons(dialogs::Ok | dialogs::Cancel));
        QCOMPARE(boxes.shown()[1].text,
                 QString("No es pot esborrar ni l'Administrador ni l'usuari Actual."));
        QCOMPARE(users(), 4);
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), position);
    }

    // After a delete the list stands on the row that took the deleted one's place.
    void deletingStaysInPlace() {
        ScriptedDialogs boxes;
        F_UsuarisM* list = openList();
        // Sorts by code, where digits come before letters, so ADMIN is last and row 1 is Carles.
        list->Reordenar(0);
        QCOMPARE(column(list, 0), QStringList({"0000000001", "0000000002", "0000000003", "ADMIN"}));
        clickRow(list, 1);
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(list->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar l'usuari Carles ?"));
        QCOMPARE(column(list, 0), QStringList({"0000000001", "0000000003", "ADMIN"}));
        // Dolors moves up into row 1. The recordset counts from 1 and the grid from 0, so position
        // 2 and row 1 are the same place and must agree.
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), 2);
        QCOMPARE(list->graella()->currentIndex().row(), 1);
    }

    // With the users right "C" the list hides its buttons and the window
    // locks every field; neither writes when a control is forced open.
    void consultOnlyWritesNothing() {
        Permis_Usuaris = "C";
        ScriptedDialogs boxes;
        F_UsuarisM* list = openList();
        // isHidden looks at the button's own state. A check with isVisible would also depend on
        // whether its window is shown.
        QVERIFY(list->botoCrear()->isHidden());
        QVERIFY(list->botoEsborrar()->isHidden());
        for (QPushButton* button : {list->botoCrear(), list->botoEsborrar()}) {
            button->show();
            button->setEnabled(true);
        }
        // Picks an ordinary user, not ADMIN, so that the refusal kept for the administrator's row
        // cannot be what stops the delete.
        clickRow(list, rowOf(list, "0000000002"));
        QTest::mouseClick(list->botoCrear(), Qt::LeftButton);
        QTest::mouseClick(list->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(users(), 4);
        QVERIFY(!userWindow());

        F_Usuari* window = openUser(list, "0000000002");
        const QList<QLineEdit*> boxes_ = window->findChildren<QLineEdit*>();
        for (QLineEdit* edit : boxes_)
            QVERIFY2(!edit->isEnabled(), qPrintable(edit->objectName()));
        // Enabled again, the boxes take the typing below, so the name, the right and the password
        // have to be held back by the save.
        for (QLineEdit* edit : boxes_)
            edit->setEnabled(true);
        TypeInto(box(window, "TXT_DESCRIPCIO_USU"), "Altre");
        TypeInto(box(window, "TXT_P_CLIENTS"), "M");
        TypeInto(box(window, "TXT_CLAU_USU"), "clau");
        CloseNow(window);
        QCOMPARE(stored("DESCRIPCIO_USU", "0000000002"), QString("Carles"));
        QCOMPARE(stored("P_CLIENTS", "0000000002"), QString("C"));
        QVERIFY(storedValue("CLAU_USU", "0000000002").isNull());
    }

    // A header click sorts by that column's field, always ascending; closing
    // the user window re-reads the list on the same row.
    void sortByHeaderAndComeBackToTheRow() {
        F_UsuarisM* list = openList();
        QHeaderView* header = list->graella()->horizontalHeader();
        // Aims a few pixels inside the section, in the header viewport's coordinates, which is
        // where the header takes its clicks.
        auto clickHeader = [header](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + 5, 5));
        };
        clickHeader(3);
        // The order follows the name shown, not the number stored: by number, Español (1) would
        // come before English (2).
        QCOMPARE(column(list, 3), QStringList({"Català", "Català", "English", "Español"}));
        clickHeader(1);
        QCOMPARE(column(list, 1), QStringList({"Administrador", "Berta", "Carles", "Dolors"}));
        // A second click on the same header must not turn the order round.
        clickHeader(1);
        QCOMPARE(column(list, 1), QStringList({"Administrador", "Berta", "Carles", "Dolors"}));
        QCOMPARE(list->RecordsetLlista()->sql().count("ORDER BY"), 1);
        QVERIFY(list->RecordsetLlista()->sql().endsWith("ORDER BY DESCRIPCIO_USU"));

        F_Usuari* window = openUser(list, "0000000002");
        QVERIFY(!MarcFormulari(list)->isEnabled());
        // "Carla" still sorts between Berta and Dolors, so after the re-read the user must be at
        // grid row 2 and recordset position 3.
        TypeInto(box(window, "TXT_DESCRIPCIO_USU"), "Carla");
        CloseNow(window);
        QVERIFY(MarcFormulari(list)->isEnabled());
        QCOMPARE(column(list, 1), QStringList({"Administrador", "Berta", "Carla", "Dolors"}));
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), 3);
        QCOMPARE(list->graella()->currentIndex().row(), 2);
    }

    void theLoggedInUsersRowIsGreen() {
        UsuariActual = "0000000003";
        F_UsuarisM* list = openList();
        QAbstractItemModel* model = list->graella()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < 4; ++column) {
                // Looks at four cells of each row: the colour must cover the logged-in user's row,
                // and the others must have no background of their own, which is an invalid
                // QVariant.
                const QVariant background = model->index(row, column).data(Qt::BackgroundRole);
                if (model->index(row, 0).data().toString() == "0000000003")
                    QCOMPARE(background.value<QColor>(), QColor(0xC0, 0xFF, 0xC0));
                else
                    QVERIFY(!background.isValid());
            }
    }

    // Leaving the language changed saves the row at once and shows the
    // language's name.
    void changingTheLanguageSavesAtOnce() {
        F_Usuari* window = openUser("0000000001");
        auto* combo = window->findChild<QComboBox*>("CMB_IDIOMA_USU");
        // The combo shows the language number, and TXT_DESCRIPTION beside it shows the name.
        QCOMPARE(combo->currentText(), QString("2"));
        QCOMPARE(box(window, "TXT_DESCRIPTION")->text(), QString("English"));
        TypeInto(box(window, "TXT_DESCRIPCIO_USU"), "Berta Puig");
        combo->setFocus();
        // Up moves the combo from 2 to 1, but the table must still hold 2, because the save waits
        // until the focus leaves.
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentText(), QString("1"));
        QCOMPARE(stored("IDIOMA_USU", "0000000001"), QString("2"));
        QTest::keyClick(combo, Qt::Key_Tab);
        // Lets the event loop run once, so that work queued by the focus change is done before the
        // table is read.
        QTest::qWait(0);
        QCOMPARE(stored("IDIOMA_USU", "0000000001"), QString("1"));
        // The save takes the whole row, so the name typed before the language change is stored
        // with it.
        QCOMPARE(stored("DESCRIPCIO_USU", "0000000001"), QString("Berta Puig"));
        QCOMPARE(box(window, "TXT_DESCRIPTION")->text(), QString("Español"));
    }

    // A save that fails after the code was changed and stored is tried again
    // on the row of the new code, with what was typed since.
    void aFailedSaveAfterACodeChangeKeepsTheNewRow() {
        F_Usuari* window = openUser("0000000001");
        ScriptedDialogs boxes;
        TypeInto(box(window, "TXT_CODI_USU"), "JOAN");
        auto* combo = window->findChild<QComboBox*>("CMB_IDIOMA_USU");
        combo->setFocus();
        // Going from 2 to 1 and leaving the combo makes the window save early, which moves the row
        // from 0000000001 to JOAN while the window stays open.
        QTest::keyClick(combo, Qt::Key_Up);
        QTest::keyClick(combo, Qt::Key_Tab);
        QTest::qWait(0);
        QCOMPARE(stored("IDIOMA_USU", "JOAN"), QString("1"));
        {
            // Sets a field to itself: nothing changes, but JOAN's row is locked until the end of
            // this block. The language change from 1 to 0 inside it must therefore fail with one
            // box.
            HeldWrite held("UPDATE USUARIS SET ACTIU_USU = ACTIU_USU WHERE CODI_USU = 'JOAN'");
            TypeInto(box(window, "TXT_DESCRIPCIO_USU"), "Joan Puig");
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Up);
            QTest::keyClick(combo, Qt::Key_Tab);
            QTest::qWait(0);
            QCOMPARE(boxes.count(), 1);
        }
        // The lock is gone, so the close saves. It must look for the row under JOAN, the code last
        // stored; under 0000000001, the code read at opening, it would find nothing to update.
        QVERIFY(TancarFormulari(window));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(stored("DESCRIPCIO_USU", "JOAN"), QString("Joan Puig"));
        QCOMPARE(stored("IDIOMA_USU", "JOAN"), QString("0"));
        // Still 4, so the rename changed the row and did not add another.
        QCOMPARE(users(), 4);
    }

    // The logged-in user renames their own code: the session follows the
    // code stored, whether the window saved as it closed or as the language
    // was changed, so that "Eliminar" on the renamed row is refused and the
    // row stays.
    void theSessionFollowsItsOwnCode_data() {
        QTest::addColumn<bool>("byLanguage");
        QTest::newRow("saved by Sortir") << false;
        QTest::newRow("saved by a change of language") << true;
    }
    void theSessionFollowsItsOwnCode() {
        QFETCH(bool, byLanguage);
        // Makes the session user the same as the row being renamed.
        UsuariActual = "0000000001";
        F_Usuari* window = openUser("0000000001");
        QVERIFY(window);
        ScriptedDialogs boxes;
        TypeInto(box(window, "TXT_CODI_USU"), "JOAN");
        if (byLanguage) {
            auto* combo = window->findChild<QComboBox*>("CMB_IDIOMA_USU");
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Up);
            QTest::keyClick(combo, Qt::Key_Tab);
            QTest::qWait(0);
            QCOMPARE(stored("CODI_USU", "JOAN"), QString("JOAN"));
            // On this path the session must already follow while the window is still open, not
            // just after it closes.
            QCOMPARE(UsuariActual, QString("JOAN"));
        }
        QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QTRY_VERIFY(!userWindow());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(UsuariActual, QString("JOAN"));

        F_UsuarisM* list = openList();
        list->Reordenar(0);
        clickRow(list, rowOf(list, "JOAN"));
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(list->botoEsborrar(), Qt::LeftButton);
        // The question is answered with Ok and the refusal follows. Had UsuariActual stayed at
        // 0000000001, JOAN would look like any other user and the row would be deleted.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown()[1].text,
                 QString("No es pot esborrar ni l'Administrador ni l'usuari Actual."));
        QCOMPARE(stored("CODI_USU", "JOAN"), QString("JOAN"));
        QCOMPARE(users(), 4);
    }

    // Closing the user window brings its list back to the front, on the row
    // of the user, not the window opened before the list.
    void theListComesBackWhenTheUserWindowCloses() {
        ShowMainWindow();
        // Opens the firm list first, so there is another window that could wrongly come to the
        // front when the user window closes.
        QVERIFY(OpenFromMenu<Formulari>("M_Empresa"));
        F_UsuarisM* list = openList();
        F_Usuari* window = openUser(list, "0000000002");
        QVERIFY(window);
        QCOMPARE(FormulariActiu(), window);
        QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QTRY_COMPARE(FormulariActiu(), list);
        QVERIFY(MarcFormulari(list)->isEnabled());
        QCOMPARE(list->graella()->currentIndex().row(), rowOf(list, "0000000002"));
    }

    // A real box, shown and closed, leaves the window taking the keyboard: the
    // same refused letter is refused again, and the language combo still saves.
    void aBoxDoesNotSwallowTheNextCheck() {
        ShowMainWindow();
        F_Usuari* window = openUser("0000000001");
        QVERIFY(window);
        QStringList shown;
        QTimer closer;
        // Real boxes are used here, with no ScriptedDialogs. A modal box runs its own event loop
        // and may hold up the key press that caused it, so a repeating timer, which fires inside
        // that loop too, notes the text and closes the box.
        connect(&closer, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->done(0);
            }
        });
        closer.start(20);
        QLineEdit* edit = box(window, "TXT_P_CLIENTS");
        // The second round is the point of the test: after one real box has closed, the same
        // letter must bring up another.
        for (int i = 1; i <= 2; ++i) {
            TypeInto(edit, "m");
            // Sends the key to whatever has the focus, as a keyboard would. If the box had left
            // the focus elsewhere, the field would not get it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(shown.size(), i);
            // Waits for the focus to return, since the next round types into this field again.
            QTRY_COMPARE(QApplication::focusWidget(), edit);
            QVERIFY(window->isActiveWindow());
        }
        QCOMPARE(shown.last(), QString("Valors Autoritzats: M/C/X"));

        TypeInto(edit, "M");
        auto* combo = window->findChild<QComboBox*>("CMB_IDIOMA_USU");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Up);
        QTest::keyClick(combo, Qt::Key_Tab);
        QTRY_COMPARE(stored("IDIOMA_USU", "0000000001"), QString("1"));
        QCOMPARE(stored("P_CLIENTS", "0000000001"), QString("M"));
    }

    // Every character of a password box shows as "*".
    void thePasswordShowsStars() {
        F_Usuari* window = openUser("0000000001");
        QLineEdit* password = box(window, "TXT_CLAU_USU");
        TypeInto(password, "Clau1");
        // displayText gives what the box draws, whereas text() would give the password itself: the
        // five characters of "Clau1" become five stars.
        QCOMPARE(password->displayText(), QString("*****"));
    }

    // "Crear" adds a user with no rights and opens it; the list shows it once
    // the window closes.
    void createOpensTheNewUser() {
        // Set before "Crear" because the new user takes over the session's language, as the combo
        // shows below.
        IdiomaActual = 2;
        F_UsuarisM* list = openList();
        QTest::mouseClick(list->botoCrear(), Qt::LeftButton);
        F_Usuari* window = userWindow();
        QVERIFY(window);
        // The code follows 0000000003; ADMIN, which is not a number, does not get in the way.
        QCOMPARE(box(window, "TXT_CODI_USU")->text(), QString("0000000004"));
        QCOMPARE(box(window, "TXT_P_FACTURES")->text(), QString("X"));
        QCOMPARE(window->findChild<QComboBox*>("CMB_IDIOMA_USU")->currentText(), QString("2"));
        // The row is added by "Crear", but the list is not re-read while the user window is open.
        QCOMPARE(rowOf(list, "0000000004"), -1);
        CloseNow(window);
        QVERIFY(rowOf(list, "0000000004") >= 0);
    }

    // The window and the list translate through the interface texts.
    void translated() {
        IdiomaActual = 2;
        F_UsuarisM* list = openList();
        QCOMPARE(list->windowTitle(), QString("Users"));
        QCOMPARE(list->graella()->columnCaption(3), QString("Language"));
        // Sorting re-reads the list, and the translated caption must outlive that.
        list->Reordenar(3);
        QCOMPARE(list->graella()->columnCaption(3), QString("Language"));
        F_Usuari* window = openUser(list, "0000000001");
        QCOMPARE(window->windowTitle(), QString("User"));
        QCOMPARE(window->findChild<QLabel*>("LBL_P_CP")->text(), QString("Postal Codes Right"));
    }
};

// Supplies a main with a QApplication for the widgets; the .moc below it is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFinestresUsuaris)
#include "tst_finestresusuaris.moc"
