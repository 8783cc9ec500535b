// Engines: SQLite and PostgreSQL
#include "platform/db.h"
#include "setup/Installer.h"
#include "support/ProgramFolder.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The address the installer is given for the folder's main database: none for a file.
QString mainServer(const ProgramFolder& folder) {
    return ProgramFolder::onServer() ? folder.mainDatabase() : QString();
}

QString iniText(const QString& folder) {
    QFile ini(folder + "/Pelvanor.ini");
    if (!ini.open(QIODevice::ReadOnly))
        return "no INI file";
    return QString::fromUtf8(ini.readAll()).trimmed();
}

} // namespace

class TestInstaller : public QObject {
    Q_OBJECT
private slots:
    void laysOutTheProgramFolder() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("pelvanor");
        setup::InstallProgramFolder(folder);
        QVERIFY(QFileInfo(folder + "/copia").isDir());
        QVERIFY(QFileInfo(folder + "/Temp").isDir());
        QVERIFY(QFileInfo(folder + "/dadeslocals.db").isFile());
        QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(iniText(folder), "\"" + QDir(folder).absoluteFilePath("pelvanor.db") + "\"");
    }

    void aSecondInstallKeepsRowsAndAddsMissingTables() {
        ProgramFolder folder;
        platform::Connection main("main");
        main.open(folder.mainDatabase());
        main.execute("INSERT INTO LANGUAGES VALUES (7, 'Occità')");
        main.execute("DROP TABLE LANGUAGES");
        main.execute("CREATE TABLE LANGUAGES (ID INTEGER PRIMARY KEY, DESCRIPTION TEXT)");
        main.execute("INSERT INTO LANGUAGES VALUES (7, 'Occità')");
        main.execute("INSERT INTO USUARIS (CODI_USU) VALUES ('0000000001')");
        main.execute("DROP TABLE LOCKS");
        main.close();
        platform::Connection local("local");
        local.open(folder.file("dadeslocals.db"));
        local.execute("UPDATE CONFIGURACIO SET Valor = 'False' WHERE Parametre = "
                      "'M_Comandes_Visible'");
        local.execute("DROP TABLE CONFIGURACIO");
        local.close();

        // ./run lays out the folder again without naming the main database:
        // the INI file names it.
        setup::InstallProgramFolder(folder.path());

        QCOMPARE(QFile::exists(folder.file("pelvanor.db")), !ProgramFolder::onServer());
        main.open(folder.mainDatabase());
        QCOMPARE(main.scalar("SELECT COUNT(*) FROM LANGUAGES").toInt(), 1); // kept as it was
        QCOMPARE(main.scalar("SELECT COUNT(*) FROM USUARIS").toInt(), 2);
        QVERIFY(main.hasTable("LOCKS"));
        main.close();
        // Naming the same server again changes nothing more.
        setup::InstallProgramFolder(folder.path(), {}, mainServer(folder));
        main.open(folder.mainDatabase());
        QCOMPARE(main.scalar("SELECT COUNT(*) FROM USUARIS").toInt(), 2);
        main.close();
        local.open(folder.file("dadeslocals.db"));
        QCOMPARE(local
                     .scalar("SELECT Valor FROM CONFIGURACIO WHERE Parametre = "
                             "'M_Comandes_Visible'")
                     .toString(),
                 QString("True")); // the missing table came back with its rows
        local.close();
    }

    // The mail sender's settings are written once; the firm's own are kept.
    void mailSettingsWrittenOnlyWhenMissing() {
        QTemporaryDir dir;
        setup::InstallProgramFolder(dir.path());
        QFile ini(dir.filePath("correu.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(ini.readAll()),
                 QString("Pelvanor\nDocument adjunt\n[cos]\nBenvolgut client:\n\nUs adjuntem el "
                         "document en format PDF.\n\nSalutacions cordials.\n[/cos]\n"));
        ini.close();
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("Perfil\nFactura\n[cos]\n[/cos]\n");
        ini.close();
        setup::InstallProgramFolder(dir.path());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), QByteArray("Perfil\nFactura\n[cos]\n[/cos]\n"));
    }

    void everyInstallLoadsTheTextsOfItsVersion() {
        QTemporaryDir dir;
        setup::InstallProgramFolder(dir.path());
        platform::Connection local("local");
        local.open(dir.filePath("dadeslocals.db"));
        const int texts = local.scalar("SELECT COUNT(*) FROM TEXTS").toInt();
        QVERIFY(texts > 0);
        local.execute("DELETE FROM TEXTS WHERE F_CONTROL = 'M_Exit'");
        local.execute("INSERT INTO TEXTS VALUES ('F_OLD', 1, 'X', 'CAPTION', 'gone')");
        local.close();
        setup::InstallProgramFolder(dir.path());
        local.open(dir.filePath("dadeslocals.db"));
        QCOMPARE(local.scalar("SELECT COUNT(*) FROM TEXTS").toInt(), texts);
        QCOMPARE(local
                     .scalar("SELECT F_TEXT FROM TEXTS WHERE F_OBJECT = 'F_PRINCIPAL' AND "
                             "F_LANGUAGE = 2 AND F_CONTROL = 'M_Exit'")
                     .toString(),
                 QString("Exit"));
        local.close();
    }

    void freshMainDatabaseHasTheFirstRows() {
        ProgramFolder folder;
        platform::Connection main("main");
        main.open(folder.mainDatabase());
        QCOMPARE(main.scalar("SELECT DESCRIPTION FROM LANGUAGES WHERE ID = 2").toString(),
                 QString("English"));
        // Keys and text compare without regard to letter case on both engines.
        QCOMPARE(main.scalar("SELECT CODI_USU FROM USUARIS WHERE CODI_USU = 'admin'").toString(),
                 QString("ADMIN"));
        QCOMPARE(main.scalar("SELECT COUNT(*) FROM LANGUAGES WHERE DESCRIPTION = 'CATALÀ'").toInt(),
                 ProgramFolder::onServer() ? 1 : 0); // SQLite folds ASCII letters only
        main.close();
    }

    // The INI file names the server; no main database file is made.
    void serverFolderNamesTheServer() {
        if (!ProgramFolder::onServer())
            QSKIP("needs the PostgreSQL test server");
        ProgramFolder folder;
        QCOMPARE(iniText(folder.path()), "\"" + folder.mainDatabase() + "\"");
        QVERIFY(!QFile::exists(folder.file("pelvanor.db")));
        QVERIFY(QFileInfo(folder.file("dadeslocals.db")).isFile());
    }

    // Money is double precision on the server too: REAL would be 4 bytes there.
    void serverColumnsKeepEveryNumberExact() {
        if (!ProgramFolder::onServer())
            QSKIP("needs the PostgreSQL test server");
        ProgramFolder folder;
        platform::Connection main("main");
        main.open(folder.mainDatabase());
        QSqlQuery query =
            main.select("SELECT table_name || '.' || column_name FROM information_schema.columns "
                        "WHERE table_schema = 'public' AND data_type IN ('real', 'numeric')");
        QStringList columns;
        while (query.next())
            columns << query.value(0).toString();
        QCOMPARE(columns, QStringList());
        main.close();
    }

    void serverInstallRefusals_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("INI names a file") << "\"/data/pelvanor.db\"\n"
                                          << "postgresql://pelvanor@127.0.0.1:1/p"
                                          << "Pelvanor.ini names another main database; remove "
                                             "it to name the server.";
        QTest::newRow("not an address") << ""
                                        << "/data/pelvanor.db"
                                        << "The main database must be given as "
                                           "postgresql://user@host:port/database.";
        QTest::newRow("password") << ""
                                  << "postgresql://pelvanor:S3cret@127.0.0.1:1/p"
                                  << "The database address must not carry a password: the "
                                     "server's own means (a ~/.pgpass file or peer "
                                     "authentication) supply it.";
    }
    void serverInstallRefusals() {
        QFETCH(QString, ini);
        QFETCH(QString, address);
        QFETCH(QString, text);
        QTemporaryDir dir;
        if (!ini.isEmpty()) {
            QFile file(dir.filePath("Pelvanor.ini"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini.toUtf8());
        }
        try {
            setup::InstallProgramFolder(dir.path(), {}, address);
            QFAIL("installed");
        } catch (const platform::AppError& e) {
            QVERIFY2(e.description().endsWith(text), qPrintable(e.description()));
        }
        QCOMPARE(iniText(dir.path()), ini.isEmpty() ? QString("no INI file") : ini.trimmed());
    }

    // A server that does not answer leaves no INI file naming it.
    void unreachableServerLeavesNoIni() {
        QTemporaryDir dir;
        try {
            setup::InstallProgramFolder(dir.path(), {}, "postgresql://pelvanor@127.0.0.1:1/p");
            QFAIL("installed");
        } catch (const platform::AppError& e) {
            QVERIFY2(e.description().contains("Connection refused"), qPrintable(e.description()));
        }
        QVERIFY(!QFile::exists(dir.filePath("Pelvanor.ini")));
    }
};

QTEST_GUILESS_MAIN(TestInstaller)
#include "tst_installer.moc"
