#include "platform/db.h"
#include "setup/Installer.h"

#include <QTemporaryDir>
#include <QtTest>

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
        QFile ini(folder + "/Pelvanor.ini");
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(ini.readAll()).trimmed(),
                 "\"" + QDir(folder).absoluteFilePath("pelvanor.db") + "\"");
    }

    void aSecondInstallKeepsRowsAndAddsMissingTables() {
        QTemporaryDir dir;
        setup::InstallProgramFolder(dir.path());
        platform::Connection main("main");
        main.open(dir.filePath("pelvanor.db"));
        main.execute("INSERT INTO LANGUAGES VALUES (7, 'Occità')");
        main.execute("DROP TABLE LANGUAGES");
        main.execute("CREATE TABLE LANGUAGES (ID INTEGER PRIMARY KEY, DESCRIPTION TEXT)");
        main.execute("INSERT INTO LANGUAGES VALUES (7, 'Occità')");
        main.close();
        platform::Connection local("local");
        local.open(dir.filePath("dadeslocals.db"));
        local.execute("UPDATE CONFIGURACIO SET Valor = 'False' WHERE Parametre = "
                      "'M_Comandes_Visible'");
        local.execute("DROP TABLE CONFIGURACIO");
        local.close();

        setup::InstallProgramFolder(dir.path());

        main.open(dir.filePath("pelvanor.db"));
        QCOMPARE(main.scalar("SELECT COUNT(*) FROM LANGUAGES").toInt(), 1); // kept as it was
        main.close();
        local.open(dir.filePath("dadeslocals.db"));
        QCOMPARE(local
                     .scalar("SELECT Valor FROM CONFIGURACIO WHERE Parametre = "
                             "'M_Comandes_Visible'")
                     .toString(),
                 QString("True")); // the missing table came back with its rows
        local.close();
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

    void freshMainDatabaseHasTheLanguages() {
        QTemporaryDir dir;
        setup::InstallProgramFolder(dir.path());
        platform::Connection main("main");
        main.open(dir.filePath("pelvanor.db"));
        QCOMPARE(main.scalar("SELECT DESCRIPTION FROM LANGUAGES WHERE ID = 2").toString(),
                 QString("English"));
        main.close();
    }
};

QTEST_GUILESS_MAIN(TestInstaller)
#include "tst_installer.moc"
