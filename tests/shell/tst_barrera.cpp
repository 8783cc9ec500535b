// Engines: SQLite and PostgreSQL
#include "core/Principal.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "shell/F_Subinici.h"
#include "shell/F_Usuari.h"
#include "shell/Principal.h"
#include "shell/rules/M_Usuaris.h"
#include "support/LogIn.h"
#include "support/ProgramFolder.h"
#include "support/Rows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

// No failure ends the program: each command below fails, shows one box, and
// the main window goes on.
class TestBarrera : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // A failed QVERIFY returns from this helper alone: the test is marked as failed, but the
    // caller goes on to its next statement.
    static void logInAsAdministrator() {
        auto* window = qobject_cast<F_Subinici*>(FormulariObert("F_Subinici"));
        QVERIFY(window);
        window->T_USUARI->setText("ADMIN");
        QTest::mouseClick(window->B_Inici, Qt::LeftButton);
        QVERIFY(WaitForLogIn(window));
        QCOMPARE(UsuariActual, QString("ADMIN"));
    }

private slots:
    // Takes the program's real start-up path, which leaves the log-in window open. The firm and
    // its link to ADMIN are written between start-up, which opens Connexio, and the log-in, so
    // that the session begins with the firm in place.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        IdiomaActual = 0;
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
        AddFirm("0000000001", "Fusteria Pons");
        Connexio.execute("UPDATE USUARIS SET EMPRESA_USU = '0000000001' WHERE CODI_USU = 'ADMIN'");
        logInAsAdministrator();
    }
    void cleanup() {
        // A test may have stopped the database, so closing down can fail too; a box shown then
        // goes to the script and does not wait for a click.
        ScriptedDialogs boxes;
        Tancar_Aplicacio();
        CloseEveryWindow();
        folder_.reset();
    }

    // Two causes of failure: the server is stopped, or a row in TEXTS names a property, TEXT, that
    // the menu item lacks. That row is for language 1, so it is met on choosing Castellà and not
    // at start-up, which runs in 0.
    void aFailingMenuCommandShowsOneBox_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("databaseGone");
        QTest::newRow("Castellà, database gone") << "M_Spanish" << true;
        QTest::newRow("Canviar d'usuari, database gone") << "M_CanviUsuari" << true;
        QTest::newRow("Castellà, a text for a property the item lacks") << "M_Spanish" << false;
    }
    void aFailingMenuCommandShowsOneBox() {
        QFETCH(QString, item);
        QFETCH(bool, databaseGone);
        if (databaseGone)
            folder_->stopMainDatabase();
        else
            ConnexioLocal.execute("INSERT INTO TEXTS VALUES ('F_PRINCIPAL', 1, 'M_Exit', 'TEXT', "
                                  "'Salir')");

        ScriptedDialogs boxes;
        FormulariPrincipal->item(item)->trigger();
        if (item == "M_CanviUsuari") {
            // The log-in window comes back; logging in meets the failure.
            auto* login = qobject_cast<F_Subinici*>(FormulariObert("F_Subinici"));
            QVERIFY(login);
            login->T_USUARI->setText("ADMIN");
            QTest::mouseClick(login->B_Inici, Qt::LeftButton);
            QVERIFY(WaitForLogIn(login));
        }
        // The count covers the command and, for M_CanviUsuari, the log-in after it: one failure
        // must not be reported at both levels.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QVERIFY(FormulariPrincipal);
        QVERIFY(FormulariPrincipal->isVisible());
        if (!databaseGone) {
            // The language that failed to load is not the one marked.
            QCOMPARE(boxes.last().text, QString("438 - Object doesn't support this property or "
                                                "method"));
        }
        // Compares the mark with the language in force and not with a fixed value, so it holds
        // whether or not the change of language took effect. If IdiomaActual stays 0, Castellà
        // must be unmarked.
        QCOMPARE(FormulariPrincipal->item("M_Spanish")->isChecked(), IdiomaActual == 1);

        if (item == "M_CanviUsuari") {
            // The log-in window waits for the next try.
            QVERIFY(FormulariObert("F_Subinici"));
            return;
        }
        // The next command runs as usual.
        boxes.clear();
        FormulariPrincipal->item("M_Help")->trigger();
        QVERIFY(FormulariObert("F_HELP"));
        QCOMPARE(boxes.count(), 0);
    }

    // The server goes away while a user is being edited: closing the window
    // shows the failed save once and the program stays.
    void aDatabaseGoneUnderTheUserWindowShowsOneBox() {
        // The user is created and its window opened while the database still answers. The typed
        // name then gives the window something to save when it closes.
        const QString code = Crear_Usuari();
        auto* window = ObrirFormulari<F_Usuari>(code);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TypeInto(window->findChild<QLineEdit*>("TXT_DESCRIPCIO_USU"), "Marta");
        folder_->stopMainDatabase();

        ScriptedDialogs boxes;
        QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        // Deletes windows waiting for deleteLater while boxes is still in place, so a second box
        // raised by their destruction would be counted.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(boxes.count(), 1);
        // Only the number at the front is compared; the wording after it is left open.
        QVERIFY2(boxes.last().text.startsWith("-2147467259 - "), qPrintable(boxes.last().text));
        QVERIFY(FormulariPrincipal);
        QVERIFY(FormulariPrincipal->isVisible());
    }
};

QTEST_MAIN(TestBarrera)
#include "tst_barrera.moc"
