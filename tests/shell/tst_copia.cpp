// Engines: SQLite and PostgreSQL
#include "core/Connexions.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/EditorsDocument.h"
#include "core_ui/Formulari.h"
#include "core_ui/PermisosMenus.h"
#include "platform_ui/dialogs.h"
#include "setup/Installer.h"
#include "shell/Copia.h"
#include "shell/F_Principal.h"
#include "shell/Principal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QTest>

namespace dialogs = platform::dialogs;

// Drives the backup command, Copia_Seguretat, and the separate backup program it relies on,
// copia/Arkelsat, inside a program folder installed afresh for each test and each data row. Tests
// either call the command with scripted answers to its boxes or start the program directly with
// the application's connections closed. They judge the result by the folders under CarpetaCopia,
// the text of the boxes and whether the application can go on working. Global state that a test
// changes (the language, PATH, the ini file) has to be put back by that test.
class TestCopia : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // Hidden folders are left out, so an unfinished copy, which sits in a hidden folder, does not
    // count as a backup.
    QStringList backups() const {
        return QDir(CarpetaCopia).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Every folder of copia, hidden ones included.
    QStringList everyFolder() const {
        return QDir(CarpetaCopia).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Runs the backup program as the backup command does, with the
    // connections closed; returns its exit code.
    int runBackup() {
        TancarConnexions();
        QProcess arkelsat;
        arkelsat.start(folder_->file("copia/Arkelsat"));
        // False after 60 seconds without an end, and also when the program could not be started.
        const bool ended = arkelsat.waitForFinished(60000);
        // Reopened whatever the outcome, so that the test's later queries and cleanup find the
        // connections as usual.
        ObrirConnexions();
        // A timeout, a failed start or a crash gives -1, which cannot be taken for the exit code 0
        // of a good backup.
        return ended && arkelsat.exitStatus() == QProcess::NormalExit ? arkelsat.exitCode() : -1;
    }

    // Whether each menu and each item of the main window is enabled.
    static QMap<QString, bool> menuStates() {
        QMap<QString, bool> states;
        // Unnamed actions are skipped because they would all share the empty key and overwrite
        // each other's state.
        for (QAction* item : FormulariPrincipal->findChildren<QAction*>())
            if (!item->objectName().isEmpty())
                states.insert(item->objectName(), item->isEnabled());
        // A menu's state in the menu bar is that of its menuAction(), recorded here under the
        // menu's own name.
        for (QMenu* menu : FormulariPrincipal->findChildren<QMenu*>())
            states.insert(menu->objectName(), menu->menuAction()->isEnabled());
        return states;
    }

    // Replaces the whole ini file with one line, the database in double quotes. The QFile closes
    // when the method returns, so the text is on disk before a backup program is started.
    void writeIni(const QString& mainDatabase) {
        QFile ini(FitxerIni);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("\"" + mainDatabase.toUtf8() + "\"\n");
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        setup::InstallProgramFolder(folder_->path(), qEnvironmentVariable("PELVANOR_BUILD_DIR"));
        QVERIFY(QFile::exists(folder_->file("copia/Arkelsat")));
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
        // Copia_Seguretat refuses to run while a window is open, so the log-in window must go
        // before any test starts.
        QVERIFY(TancarFinestres()); // the log-in window
    }
    void cleanup() {
        // The order matters: the application closes first, then its main window is deleted, and
        // the folder they work from goes last.
        Tancar_Aplicacio();
        delete FormulariPrincipal.data();
        folder_.reset();
    }

    void backupCopiesBothDatabases() {
        // A row the fresh database lacks, looked for later in the copy to show that it holds
        // current data.
        Connexio.execute("INSERT INTO LANGUAGES VALUES (9, 'Provençal')");
        ScriptedDialogs boxes;
        // Only the question needs an answer; the second box offers just Ok.
        boxes.answer(dialogs::Yes);
        Copia_Seguretat();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown().at(0).text,
                 QString("El programari NO hauria d'estar en ús en cap terminal per fer la còpia "
                         "correctament.\r\nEls arxius oberts no es copien.\r\nSegur d'executar la "
                         "còpia de seguretat?"));
        QCOMPARE(boxes.shown().at(0).buttons, dialogs::Yes | dialogs::No);
        QVERIFY(Connexio.isOpen());
        QVERIFY(ConnexioLocal.isOpen());
        QVERIFY(FormulariPrincipal->isEnabled());

        QCOMPARE(backups().size(), 1);
        const QDir copy(QDir(CarpetaCopia).filePath(backups().first()));
        // The last box names the dated folder that holds the copy.
        QCOMPARE(boxes.last().text,
                 "Còpia de seguretat feta a:\n" + QDir::toNativeSeparators(copy.absolutePath()));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Information);
        // The copy is opened under a connection name of its own, beside the application's open
        // connections.
        platform::Connection local("copy-local");
        local.open(copy.filePath("dadeslocals.db"));
        QVERIFY(local.scalar("SELECT COUNT(*) FROM CONFIGURACIO").toInt() > 0);
        local.close();
        // The main database is copied in a different form on each engine: a dump on the server, a
        // database file on SQLite.
        if (ProgramFolder::onServer()) {
            // The server's dump, read back with pg_restore.
            QCOMPARE(copy.entryList(QDir::Files), (QStringList{"dadeslocals.db", "pelvanor.dump"}));
            QProcess restore;
            // "--file=-" sends the restored rows to standard output. The table name is in lower
            // case because PostgreSQL folds unquoted names, and the fields of a row come separated
            // by tabs, hence "9\tProvençal" below.
            restore.start("pg_restore", {"--data-only", "--table=languages", "--file=-",
                                         copy.filePath("pelvanor.dump")});
            QVERIFY(restore.waitForFinished());
            QCOMPARE(restore.exitCode(), 0);
            QVERIFY(QString::fromUtf8(restore.readAllStandardOutput()).contains("9\tProvençal"));
            return;
        }
        platform::Connection main("copy-main");
        main.open(copy.filePath("pelvanor.db"));
        QCOMPARE(main.scalar("SELECT DESCRIPTION FROM LANGUAGES WHERE ID = 9").toString(),
                 QString("Provençal"));
        main.close();
    }

    // Without pg_dump nothing is copied, no folder is left, and the box says
    // why in the interface language.
    void serverBackupWithoutPgDump_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Catalan")
            << 0
            << "53 - La base de dades principal és en un servidor PostgreSQL i en aquest equip no "
               "hi ha pg_dump: no s'ha fet cap còpia. Instal·leu-hi el client de PostgreSQL (el "
               "paquet postgresql-client) o feu servir la còpia del mateix servidor.";
        QTest::newRow("English")
            << 2
            << "53 - The main database is on a PostgreSQL server and pg_dump is not installed "
               "here: no backup was made. Install PostgreSQL's client (the package "
               "postgresql-client), or rely on the server's own backup.";
    }
    void serverBackupWithoutPgDump() {
        QFETCH(int, language);
        QFETCH(QString, text);
        if (!ProgramFolder::onServer())
            QSKIP("needs the PostgreSQL test server");
        const QByteArray path = qgetenv("PATH");
        // With the program folder as the only place to search, pg_dump is not found even where it
        // is installed.
        qputenv("PATH", QFile::encodeName(folder_->path()));
        IdiomaActual = language;
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Yes);
        Copia_Seguretat();
        // Language and PATH are process-wide and a failed check returns at once, so both are
        // restored before the checks.
        IdiomaActual = 0;
        qputenv("PATH", path);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().title, QString("Còpia"));
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(everyFolder(), QStringList());
        QVERIFY(Connexio.isOpen());
        QVERIFY(FormulariPrincipal->isEnabled());

        // The backup program run by hand refuses the same way, leaving nothing.
        TancarConnexions();
        QProcess arkelsat;
        // Only the child process gets the narrowed PATH; the test's own stays as restored above.
        arkelsat.setProcessEnvironment([this] {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("PATH", folder_->path());
            return environment;
        }());
        arkelsat.start(folder_->file("copia/Arkelsat"));
        QVERIFY(arkelsat.waitForFinished(60000));
        ObrirConnexions();
        QCOMPARE(arkelsat.exitCode(), 1);
        QCOMPARE(everyFolder(), QStringList());
    }

    // The backup leaves every menu and item as its rules have it: the window
    // menu stays disabled with no window open and opens once one is.
    void theMenusKeepTheirRulesAfterABackup_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("locked") << false;
    }
    void theMenusKeepTheirRulesAfterABackup() {
        QFETCH(bool, loggedIn);
        if (loggedIn) {
            UsuariActual = "ADMIN";
            ActivarMenus(true);
            CarregarPermisos_Usuari("ADMIN");
            // One item is switched off by hand, so a backup that ended by simply enabling
            // everything would show up in the comparison.
            FormulariPrincipal->habilitarItem("M_Clients", false);
        }
        QMenu* windows = FormulariPrincipal->menu("M_Windows");
        QVERIFY(!windows->menuAction()->isEnabled());
        const QMap<QString, bool> before = menuStates();
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Yes);
        Copia_Seguretat();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(backups().size(), 1);
        // The maps are equal only if they have the same names with the same states, so an item
        // added or lost fails too.
        QCOMPARE(menuStates(), before);
        if (!loggedIn)
            return;
        FormulariPrincipal->show();
        auto* window = new Formulari("F_Help");
        window->Mostrar();
        // The menu's state may change only once events are processed, so the check is retried
        // while the event loop runs.
        QTRY_VERIFY(windows->menuAction()->isEnabled());
        // Emitted by hand in place of a user opening the menu; with one window open, it must then
        // hold one entry.
        emit windows->aboutToShow();
        QCOMPARE(windows->actions().size(), 1);
        QVERIFY(TancarFormulari(window));
        QTRY_VERIFY(!windows->menuAction()->isEnabled());
    }

    // The question is the only box: after No there is neither a closing message nor a folder.
    void answeredNoChangesNothing() {
        ScriptedDialogs boxes;
        boxes.answer(dialogs::No);
        Copia_Seguretat();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(backups().isEmpty());
        QVERIFY(Connexio.isOpen());
    }

    // An open window is refused before anything is asked.
    void refusedWhileAWindowIsOpen_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Catalan") << 0 << "Tanca tots els formularis oberts!";
        QTest::newRow("Spanish") << 1 << "¡Cierre los formularios que tenga abiertos!";
        QTest::newRow("English") << 2 << "Close all forms!";
    }
    void refusedWhileAWindowIsOpen() {
        QFETCH(int, language);
        QFETCH(QString, text);
        IdiomaActual = language;
        // The subwindow takes ownership of the plain widget, so deleting child at the end removes
        // both.
        auto* child = FormulariPrincipal->area()->addSubWindow(new QWidget);
        child->show();
        // No answer is scripted: the single box must be the refusal, not the question.
        ScriptedDialogs boxes;
        Copia_Seguretat();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(backups().isEmpty());
        QVERIFY(Connexio.isOpen());
        delete child;
        IdiomaActual = 0;
    }

    // The box after the copy says where it was written, in the interface
    // language.
    void theFolderWrittenIsNamed_data() {
        // Catalan, language 0, has no row here because backupCopiesBothDatabases checks its text.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Spanish") << 1 << "Copia de seguridad hecha en:\n";
        QTest::newRow("English") << 2 << "Backup written to:\n";
    }
    void theFolderWrittenIsNamed() {
        QFETCH(int, language);
        QFETCH(QString, text);
        IdiomaActual = language;
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Yes);
        Copia_Seguretat();
        IdiomaActual = 0;
        QCOMPARE(backups().size(), 1);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text,
                 text + QDir::toNativeSeparators(
                            QDir(CarpetaCopia).absoluteFilePath(backups().first())));
    }

    void missingBackupProgramIsReportedAndWorkGoesOn() {
        QFile::remove(folder_->file("copia/Arkelsat"));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Yes);
        Copia_Seguretat();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().title, QString("Còpia"));
        QVERIFY(boxes.last().text.startsWith("53 - "));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(Connexio.isOpen());
        QVERIFY(ConnexioLocal.isOpen());
        QVERIFY(FormulariPrincipal->isEnabled());
        // A real query shows that the reopened connection works, beyond reporting itself open.
        QVERIFY(Connexio.scalar("SELECT COUNT(*) FROM LANGUAGES").toInt() >= 3);
    }

    // A backup that fails after its first copy (the main database cannot be
    // read) removes what it wrote: no folder is left, hidden or dated.
    void aFailedBackupLeavesNothing() {
        // Kept so that the ini file can be given its right database again before the connections
        // reopen.
        const QString main = BaseDades;
        // On SQLite the path lies in a folder that does not exist, so the engine cannot just
        // create an empty database there.
        writeIni(ProgramFolder::onServer() ? ProgramFolder::server() + "/pelvanor_no_such_database"
                                           : folder_->file("absent/pelvanor.db"));
        TancarConnexions();
        QProcess arkelsat;
        arkelsat.start(folder_->file("copia/Arkelsat"));
        QVERIFY(arkelsat.waitForFinished(60000));
        writeIni(main);
        ObrirConnexions();
        QCOMPARE(arkelsat.exitCode(), 1);
        QVERIFY(!arkelsat.readAllStandardError().isEmpty());
        QCOMPARE(everyFolder(), QStringList());
    }

    // A backup program stopped halfway (here while it waits for the main
    // database that another program holds, the local copy already written)
    // leaves no dated folder; the next backup is whole and clears what the
    // stopped one left.
    void aBackupStoppedHalfwayLeavesNoDatedFolder() {
        if (ProgramFolder::onServer())
            QSKIP("the main database is not a file");
        // Alone on the file, as the backup command leaves it.
        TancarConnexions();
        platform::Connection holder("holder");
        holder.open(BaseDades);
        // In this mode SQLite keeps its file lock after a transaction ends; the insert below takes
        // that lock, and its row later identifies the whole backup.
        holder.scalar("PRAGMA locking_mode=EXCLUSIVE");
        holder.execute("INSERT INTO LANGUAGES VALUES (8, 'Aranès')");
        QProcess arkelsat;
        arkelsat.start(folder_->file("copia/Arkelsat"));
        QVERIFY(arkelsat.waitForStarted());
        // Searches the hidden folders too, since the unfinished copy is written in one.
        const auto localCopied = [this] {
            for (const QString& name : everyFolder())
                if (QFile::exists(QDir(CarpetaCopia).filePath(name + "/dadeslocals.db")))
                    return true;
            return false;
        };
        // Waiting for the local copy makes sure the program is stopped midway and not before it
        // wrote anything.
        QTRY_VERIFY_WITH_TIMEOUT(localCopied(), 10000);
        // A killed program gets no chance to clean up, so its hidden folder stays: no dated
        // folder, one folder in all.
        arkelsat.kill();
        QVERIFY(arkelsat.waitForFinished());
        // Frees the main database, which the application and the next backup need.
        holder.close();
        ObrirConnexions();
        QCOMPARE(backups(), QStringList());
        QCOMPARE(everyFolder().size(), 1);

        QCOMPARE(runBackup(), 0);
        // Both lists being equal means no hidden folder remains, so the stopped run's leftover is
        // gone.
        QCOMPARE(everyFolder(), backups());
        QCOMPARE(backups().size(), 1);
        platform::Connection copy("copy-main");
        copy.open(QDir(CarpetaCopia).filePath(backups().first() + "/pelvanor.db"));
        QCOMPARE(copy.scalar("SELECT DESCRIPTION FROM LANGUAGES WHERE ID = 8").toString(),
                 QString("Aranès"));
        copy.close();
    }
};

// Supplies main(), which runs each private slot as a test; a slot ending in _data provides the
// rows for the test of the same name.
QTEST_MAIN(TestCopia)
#include "tst_copia.moc"
