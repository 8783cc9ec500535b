// Engines: SQLite and PostgreSQL
#include "core/Principal.h"
#include "shell/F_Principal.h"
#include "shell/Principal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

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

QMdiSubWindow* addChild(QWidget* child) {
    QMdiSubWindow* sub = FormulariPrincipal->area()->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    return sub;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    void expectFailedStart(const QString& errorText) {
        ScriptedDialogs dialogs;
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Acabat);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().text, "Avui no estàs de sort !!!, \r\n" + errorText);
        QCOMPARE(dialogs.last().title, QString("Pelvanor"));
        QCOMPARE(dialogs.last().buttons, int(platform::dialogs::Ok));
        QCOMPARE(dialogs.last().icon, platform::dialogs::Icon::None);
        QVERIFY(FormulariPrincipal.isNull());
        QVERIFY(!Connexio.isOpen());
        QVERIFY(!ConnexioLocal.isOpen());
    }

private slots:
    void cleanup() {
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
        QVERIFY(Connexio.isOpen());
        QVERIFY(ConnexioLocal.isOpen());
        QCOMPARE(BaseDades, folder.mainDatabase());
        QCOMPARE(Parametre("M_Pressupostos_Visible"), QString("True"));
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

    void missingIniEndsStartUp() {
        ProgramFolder folder;
        QFile::remove(folder.file("Pelvanor.ini"));
        expectFailedStart("-2147467259/Could not find file ''.");
    }

    void missingMainDatabaseEndsStartUp() {
        if (ProgramFolder::onServer())
            QSKIP("a file of its own");
        ProgramFolder folder;
        QFile::remove(folder.mainDatabase());
        expectFailedStart("-2147467259/Could not find file '" + folder.mainDatabase() + "'.");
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
        stubborn->widget()->deleteLater();
        stubborn->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
