// Engines: SQLite and PostgreSQL
#include "platform/error.h"
#include "setup/Installer.h"
#include "support/ProgramFolder.h"

#include <QtTest>

// A workstation pointed by set-up at another server database (a restored copy).

class TestRestore : public QObject {
    Q_OBJECT

private slots:
    void init() {
        if (!ProgramFolder::onServer())
            QSKIP("needs the PostgreSQL test server");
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
