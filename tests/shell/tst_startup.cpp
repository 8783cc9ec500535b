// Engines: SQLite and PostgreSQL
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "shell/Principal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

namespace {

// A child window that records its closing and may refuse it.
class Child : public QWidget {
public:
    Child(QStringList* log, QString name, bool refuse = false) : log_(log), refuse_(refuse) {
        setObjectName(name);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (refuse_) {
            e->ignore();
            return;
        }
        *log_ << objectName();
        e->accept();
    }

private:
    QStringList* log_;
    bool refuse_;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

QMdiSubWindow* addChild(QWidget* child) {
    QMdiSubWindow* sub = FormulariPrincipal->area()->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    return sub;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    void expectFailedStart(const QString& errorText,
                           const QString& prefix = "Avui no estàs de sort !!!, ") {
        ScriptedDialogs dialogs;
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Acabat);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().text, prefix + "\r\n" + errorText);
        QCOMPARE(dialogs.last().title, QString("Pelvanor"));
        QCOMPARE(dialogs.last().buttons, int(platform::dialogs::Ok));
        QCOMPARE(dialogs.last().icon, platform::dialogs::Icon::None);
        QVERIFY(FormulariPrincipal.isNull());
        QVERIFY(!Connexio.isOpen());
        QVERIFY(!ConnexioLocal.isOpen());
    }

private slots:
    void cleanup() {
        IdiomaActual = 0;
        if (FormulariPrincipal)
            Tancar_Aplicacio();
        delete FormulariPrincipal.data();
    }

    void startsWithTheMainWindowMaximised() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
        QCOMPARE(dialogs.count(), 0);
        QVERIFY(FormulariPrincipal);
        QCOMPARE(FormulariPrincipal->windowTitle(), QString("Pelvanor 1.27.04"));
        QVERIFY(FormulariPrincipal->isMaximized());
        QVERIFY(FormulariPrincipal->frameGeometry().contains(
            QGuiApplication::primaryScreen()->availableGeometry()));
        // The log-in window in the middle of the main window's area.
        QWidget* login = MarcFormulari(FormulariObert("F_Subinici"));
        const QRect area = FormulariPrincipal->area()->viewport()->rect();
        QVERIFY(area.contains(login->geometry()));
        QVERIFY(qAbs(login->x() - (area.width() - login->geometry().right() - 1)) <= 1);
        QVERIFY(Connexio.isOpen());
        QVERIFY(ConnexioLocal.isOpen());
        QCOMPARE(BaseDades, folder.mainDatabase());
        QCOMPARE(Parametre("M_Pressupostos_Visible"), QString("True"));
        QCOMPARE(IdEquip, ConnexioLocal.scalar("SELECT Identificador FROM EQUIP").toString());
        QVERIFY(!IdEquip.isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void translatesTheMainWindowLast() {
        ProgramFolder folder;
        {
            platform::Connection local("texts");
            local.open(folder.file("dadeslocals.db"));
            local.execute(
                "INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, F_TEXT) "
                "VALUES ('F_PRINCIPAL', 0, 'F_Principal', 'CAPTION', 'Pelvanor (prova)')");
            local.close();
        }
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
        QCOMPARE(FormulariPrincipal->windowTitle(), QString("Pelvanor (prova)"));
    }

    // No INI file: the box says where start-up looked for the main
    // database's name.
    void noIniFileEndsStartUp() {
        ProgramFolder folder;
        QVERIFY(QFile::remove(folder.file("Pelvanor.ini")));
        expectFailedStart("-2147467259/Main database: Could not find file ''. The INI file " +
                          folder.file("Pelvanor.ini") + ", which names it, was not found.");
    }

    // An INI file that names no main database (nothing in it, blank lines, an
    // empty item): the box names the file and says so in the interface
    // language.
    void anIniFileNamingNoDatabaseEndsStartUp_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("said");
        const QString ca = "Avui no estàs de sort !!!, ";
        const QString caSaid = " no indica cap base de dades.";
        QTest::newRow("an empty file") << QByteArray() << 0 << ca << caSaid;
        QTest::newRow("blank lines") << QByteArray("\r\n  \r\n\t\n") << 0 << ca << caSaid;
        QTest::newRow("an empty item") << QByteArray("\"\"\n") << 0 << ca << caSaid;
        QTest::newRow("an empty file, Spanish")
            << QByteArray() << 1 << "¡¡¡ Hoy no estás de suerte !!!, "
            << " no indica ninguna base de datos.";
        QTest::newRow("an empty file, English") << QByteArray() << 2 << "Not lucky !!!, "
                                                << " names no database.";
    }
    void anIniFileNamingNoDatabaseEndsStartUp() {
        QFETCH(QByteArray, ini);
        QFETCH(int, language);
        QFETCH(QString, prefix);
        QFETCH(QString, said);
        ProgramFolder folder;
        QFile file(folder.file("Pelvanor.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini);
        file.close();
        IdiomaActual = language;
        const QString ca = "-2147467259/El fitxer INI ";
        const QString es = "-2147467259/El fichero INI ";
        const QString en = "-2147467259/The INI file ";
        const QString start = language == 0 ? ca : language == 1 ? es : en;
        expectFailedStart(start + folder.file("Pelvanor.ini") + said, prefix);
    }

    void missingMainDatabaseEndsStartUp() {
        if (ProgramFolder::onServer())
            QSKIP("a file of its own");
        ProgramFolder folder;
        QFile::remove(folder.mainDatabase());
        expectFailedStart("-2147467259/Main database " + folder.mainDatabase() +
                          ": Could not find file '" + folder.mainDatabase() + "'.");
        QVERIFY(!QFile::exists(folder.mainDatabase()));
    }

    // The INI names a server database that cannot be opened: the box shows
    // the driver's text, never a password.
    void serverProblemsEndStartUp_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("password in the INI")
            << "postgresql://pelvanor:S3cret@127.0.0.1:1/pelvanor"
            << "The database address must not carry a password: the server's own means (a "
               "~/.pgpass file or peer authentication) supply it.";
        QTest::newRow("unreachable server")
            << "postgresql://pelvanor@127.0.0.1:1/pelvanor"
            << "connection to server at \"127.0.0.1\", port 1 failed: Connection refused";
        if (ProgramFolder::onServer())
            QTest::newRow("wrong database")
                << ProgramFolder::server() + "/pelvanor_no_such_database"
                << "failed: FATAL:  database \"pelvanor_no_such_database\" does not exist";
    }
    void serverProblemsEndStartUp() {
        QFETCH(QString, address);
        QFETCH(QString, text);
        ProgramFolder folder;
        QFile ini(folder.file("Pelvanor.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(address.toUtf8() + "\n");
        ini.close();
        ScriptedDialogs dialogs;
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Acabat);
        QCOMPARE(dialogs.count(), 1);
        const QString shown = dialogs.last().text;
        QVERIFY2(shown.startsWith("Avui no estàs de sort !!!, \r\n-2147467259/"),
                 qPrintable(shown));
        QVERIFY2(shown.contains(text), qPrintable(shown));
        QVERIFY(!shown.contains("S3cret"));
        QVERIFY(FormulariPrincipal.isNull());
        QVERIFY(!Connexio.isOpen());
        QVERIFY(!ConnexioLocal.isOpen());
    }

    // A file that is not a database the program can work on ends start-up
    // before anything is written to it: the box says which database, where it
    // is and what is wrong, and the file stays byte for byte as it was.
    void badDatabaseFileEndsStartUpUntouched_data() {
        QTest::addColumn<bool>("main");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("text");
        const QString empty = "The file is empty: it is not a database.";
        const QString readOnly = "The file is read-only: it cannot be written.";
        QTest::newRow("empty main") << true << "empty" << empty;
        QTest::newRow("another program's main")
            << true << "foreign"
            << "The table USUARIS is missing: it is not the database expected.";
        QTest::newRow("read-only main") << true << "read-only" << readOnly;
        QTest::newRow("empty local") << false << "empty" << empty;
        QTest::newRow("another program's local")
            << false << "foreign"
            << "The table CONFIGURACIO is missing: it is not the database expected.";
        QTest::newRow("read-only local") << false << "read-only" << readOnly;
    }
    void badDatabaseFileEndsStartUpUntouched() {
        QFETCH(bool, main);
        QFETCH(QString, fault);
        QFETCH(QString, text);
        if (main && ProgramFolder::onServer())
            QSKIP("the main database is not a file");
        ProgramFolder folder;
        const QString file = main ? folder.mainDatabase() : folder.file("dadeslocals.db");
        if (fault == "empty") {
            QFile(file).resize(0);
        } else if (fault == "foreign") {
            QFile::remove(file);
            platform::Connection other("other");
            other.open(file, platform::Connection::Mode::CreateIfMissing);
            other.scalar("PRAGMA journal_mode=DELETE");
            other.execute("CREATE TABLE AGENDA (NOM TEXT)");
            other.execute("INSERT INTO AGENDA VALUES ('Marta')");
            other.close();
        } else {
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
        }
        const QByteArray before = contents(file);
        expectFailedStart("-2147467259/" + QString(main ? "Main" : "Local") + " database " + file +
                          ": " + text);
        QCOMPARE(contents(file), before);
        QVERIFY(!QFile::exists(file + "-wal"));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }

    // The INI file is read up to its first line that is not blank; a relative
    // path is taken against the program folder, whatever the current folder.
    void iniFileVariants_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("relative path") << QByteArray("pelvanor.db\r\n");
        QTest::newRow("relative path in a subfolder") << QByteArray("\"./dades/../pelvanor.db\"\n");
        QTest::newRow("blank lines first") << QByteArray("\n   \n\"%1\"\n");
        QTest::newRow("10 MB after the first line")
            << QByteArray("\"%1\"\n") + QByteArray(10 * 1024 * 1024, 'x');
    }
    void iniFileVariants() {
        QFETCH(QByteArray, ini);
        if (ProgramFolder::onServer())
            QSKIP("the main database is not a file");
        ProgramFolder folder;
        QFile file(folder.file("Pelvanor.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini.replace("%1", folder.mainDatabase().toUtf8()));
        file.close();
        const QString current = QDir::currentPath();
        QDir::setCurrent(QDir::tempPath());
        ScriptedDialogs dialogs;
        const ResultatInici result = Iniciar_Aplicacio();
        QDir::setCurrent(current);
        QCOMPARE(result, ResultatInici::Funcionant);
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(BaseDades, folder.mainDatabase());
    }

    void duplicateSettingsKeyEndsStartUp() {
        ProgramFolder folder;
        {
            platform::Connection local("dup");
            local.open(folder.file("dadeslocals.db"));
            local.execute("DROP TABLE CONFIGURACIO");
            local.execute("CREATE TABLE CONFIGURACIO (Parametre TEXT, Valor TEXT)");
            local.execute("INSERT INTO CONFIGURACIO VALUES ('P_Comandes', 'X'), "
                          "('p_comandes', 'X'), ('P_Comandes', 'M')");
            local.close();
        }
        expectFailedStart("457/This key is already associated with an element of this collection");
    }

    void shutDownClosesEveryWindowThenTheConnections() {
        ProgramFolder folder;
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
        QStringList closed;
        addChild(new Child(&closed, "A"));
        addChild(new Child(&closed, "B"));
        auto* c = addChild(new Child(&closed, "C"));
        FormulariPrincipal->area()->setActiveSubWindow(c);
        RsComboIdiomes = std::make_unique<platform::Recordset>(Connexio, "SELECT * FROM LANGUAGES");
        RsComboIdiomes->open();

        QVERIFY(Tancar_Aplicacio());
        QCOMPARE(closed.size(), 3);
        QCOMPARE(closed.first(), QString("C")); // the active one first
        QVERIFY(FormulariPrincipal->area()->subWindowList().isEmpty());
        QVERIFY(!RsComboIdiomes);
        QCOMPARE(platform::registry::count(), 0);
        QVERIFY(!Connexio.isOpen());
        QVERIFY(!ConnexioLocal.isOpen());
    }

    void closingTheMainWindowShutsDown() {
        ProgramFolder folder;
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
        QStringList closed;
        addChild(new Child(&closed, "A"));
        QVERIFY(FormulariPrincipal->close());
        QCOMPARE(closed, QStringList{"A"});
        QVERIFY(!Connexio.isOpen());
    }

    void aWindowThatRefusesStopsShutDown() {
        ProgramFolder folder;
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
        QStringList closed;
        addChild(new Child(&closed, "A"));
        auto* stubborn = addChild(new Child(&closed, "B", true));
        FormulariPrincipal->area()->setActiveSubWindow(stubborn);
        QVERIFY(!Tancar_Aplicacio());
        QVERIFY(!FormulariPrincipal->close());
        QVERIFY(Connexio.isOpen());
        QVERIFY(FormulariPrincipal->isVisible());
        QVERIFY(closed.isEmpty());
        stubborn->widget()->deleteLater();
        stubborn->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without the refusing window the shut-down goes through, and A writes
        // its closing while its log still exists.
        QVERIFY(Tancar_Aplicacio());
        QCOMPARE(closed, QStringList{"A"});
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
