// Engines: SQLite and PostgreSQL
#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/IdEquip.h"
#include "core/Principal.h"
#include "core_ui/EditorsDocument.h"
#include "platform/error.h"
#include "setup/Installer.h"
#include "shell/Principal.h"
#include "support/ProgramFolder.h"
#include "support/Rows.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A backup of a main database on the server, restored as the README says into
// a new database and opened there: a workstation laid out anew and one pointed
// at it by set-up find its rows, and the documents that were open while the
// backup ran are free.
namespace {

const QString kFirm = QStringLiteral("0000000001");

// Opens the program folder as start-up does.
void OpenWorkstation(const QString& folder) {
    FixarCarpetaBase(folder);
    FixarCamins();
    LlegirIni();
    ObrirConnexions();
    IdEquip = IdentificadorEquip(ConnexioLocal);
}

} // namespace

class TestRestore : public QObject {
    Q_OBJECT

private slots:
    void init() {
        if (!ProgramFolder::onServer())
            QSKIP("needs the PostgreSQL test server");
    }

    void aRestoredBackupOpensWithItsDocumentsFree() {
        ProgramFolder first;
        setup::InstallProgramFolder(first.path(), qEnvironmentVariable("PELVANOR_BUILD_DIR"));
        first.open();
        AddFirm(kFirm, "Fusteria Pons");
        // Another workstation, still at work, holds an invoice open.
        QVERIFY(Bloquejar_Document("F", kFirm, "12", {&Connexio, "EQUIP-EN-US"}));
        first.close();

        QProcess arkelsat;
        arkelsat.start(first.file("copia/Arkelsat"));
        QVERIFY(arkelsat.waitForFinished(60000));
        QCOMPARE(arkelsat.exitCode(), 0);
        const QStringList backups =
            QDir(first.file("copia")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(backups.size(), 1);

        ServerDatabase restored;
        QProcess restore;
        restore.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        restore.start("pg_restore", {"--no-owner", "--dbname=" + restored.address(),
                                     first.file("copia/" + backups.first() + "/pelvanor.dump")});
        QVERIFY(restore.waitForFinished(60000));
        QCOMPARE(restore.exitCode(), 0);
        {
            platform::Connection restoredRows("restored");
            restoredRows.open(restored.address());
            QCOMPARE(restoredRows.scalar("SELECT COUNT(*) FROM LOCKS").toInt(), 0);
            QCOMPARE(restoredRows.scalar("SELECT COUNT(*) FROM EMPRESES").toInt(), 1);
            restoredRows.close();
        }

        // The first workstation is pointed at the restored database; a third
        // one is laid out on it.
        setup::InstallProgramFolder(first.path(), {}, restored.address(),
                                    setup::MainChange::Repoint);
        QCOMPARE(IniFileText(first.path()), "\"" + restored.address() + "\"");
        QTemporaryDir third;
        setup::InstallProgramFolder(third.path(), {}, restored.address());
        OpenWorkstation(third.path());
        QCOMPARE(Connexio.scalar("SELECT RAO_SOCIAL_EMP FROM EMPRESES WHERE NIF_EMP = ?", {kFirm})
                     .toString(),
                 QString("Fusteria Pons"));
        QVERIFY(Bloquejar_Document("F", kFirm, "12"));
        QVERIFY(Desbloquejar_Document("F", kFirm, "12"));
        TancarConnexions();
    }

    // A dump made by the server's own tools carries the locks: pointing a
    // workstation at its restored copy lets go of those whose workstation
    // does not run there, and keeps the lock of one that does.
    void repointingLetsGoOfLocksThatCameWithTheCopy() {
        ProgramFolder folder;
        folder.open();
        AddFirm(kFirm, "Fusteria Pons");
        folder.close();
        {
            platform::Connection before("before");
            before.open(folder.mainDatabase());
            QVERIFY(Bloquejar_Document("F", kFirm, "12", {&before, "EQUIP-EN-US"}));
            before.close();
        }
        ServerDatabase restored;
        const QString dump = folder.file("copia/pelvanor.dump");
        QCOMPARE(QProcess::execute("pg_dump", {"--format=custom", "--file=" + dump,
                                               "--dbname=" + folder.mainDatabase()}),
                 0);
        QCOMPARE(
            QProcess::execute("pg_restore", {"--no-owner", "--dbname=" + restored.address(), dump}),
            0);
        platform::Connection running("running");
        running.open(restored.address());
        QVERIFY(Bloquejar_Document("F", kFirm, "13", {&running, "EQUIP-VIU"}));

        setup::InstallProgramFolder(folder.path(), {}, restored.address(),
                                    setup::MainChange::Repoint);
        QCOMPARE(running.selectRows("SELECT NUMERO_LCK, EQUIP_LCK FROM LOCKS"),
                 (QVector<QVariantList>{{"13", "EQUIP-VIU"}}));
        running.close();
    }

    // Pointing a workstation at another database is refused when that one
    // does not hold the program's tables; the INI file stays as it was.
    void repointingAtAnEmptyDatabaseIsRefused() {
        ProgramFolder folder;
        const QString before = IniFileText(folder.path());
        ServerDatabase empty;
        try {
            setup::InstallProgramFolder(folder.path(), {}, empty.address(),
                                        setup::MainChange::Repoint);
            QFAIL("pointed");
        } catch (const platform::AppError& e) {
            QCOMPARE(e.description(),
                     QString("The table USUARIS is missing: it is not the database expected."));
        }
        QCOMPARE(IniFileText(folder.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestRestore)
#include "tst_restore.moc"
