// Engines: SQLite and PostgreSQL
#include "core/IdEquip.h"
#include "platform/db.h"
#include "setup/Installer.h"
#include "support/ProgramFolder.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The address the installer is given for the folder's main database: none for a file.
QString mainServer(const ProgramFolder& folder) {
    return ProgramFolder::onServer() ? folder.mainDatabase() : QString();
}

// Every file and folder below the folder, with its size: what a refused
// installation must leave as it was.
QStringList contents(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << QDir(folder).relativeFilePath(it.filePath()) + " " +
                       QString::number(it.fileInfo().isDir() ? -1 : it.fileInfo().size());
    }
    entries.sort();
    return entries;
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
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
        QCOMPARE(IniFileText(folder), "\"" + QDir(folder).absoluteFilePath("pelvanor.db") + "\"");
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

    // The yes/no columns of the documents that an older version left Null
    // are 0 after the set-up; those that hold a value keep it.
    void aSecondInstallFillsTheDocumentsNullFlags_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("quotes") << "PRESSUPOSTCAP"
                                << "NUMALB_PC, EMPRESA_PC"
                                << QStringList{"IVA_PC", "RE_PC", "ESTAT_PC"};
        QTest::newRow("quote lines") << "PRESSUPOSTLIN"
                                     << "NUMALB_PL, EMPRESA_PL, LIN_PL" << QStringList{"ESTAT_PL"};
        QTest::newRow("orders") << "COMANDACAP"
                                << "NUMALB_CC, EMPRESA_CC"
                                << QStringList{"IVA_CC", "RE_CC", "ESTAT_CC", "PAGAMENT_CC"};
        QTest::newRow("delivery notes")
            << "ALBARACAP"
            << "NUMALB_AC, EMPRESA_AC" << QStringList{"IVA_AC", "RE_AC", "ESTAT_AC", "PAGAMENT_AC"};
        QTest::newRow("invoices") << "FACTURACAP"
                                  << "NUMALB_FC, EMPRESA_FC"
                                  << QStringList{"IVA_FC", "RE_FC", "PAGAMENT_FC"};
        QTest::newRow("purchase notes")
            << "ALBCOMPRACAP"
            << "NUMALB_ACC, EMPRESA_ACC" << QStringList{"IVA_ACC", "RE_ACC", "ESTAT_ACC"};
        QTest::newRow("transfer notes") << "ALBALMCAP"
                                        << "NUMALB_AAC, EMPRESA_AAC" << QStringList{"ESTAT_AAC"};
    }
    void aSecondInstallFillsTheDocumentsNullFlags() {
        QFETCH(QString, table);
        QFETCH(QString, keys);
        QFETCH(QStringList, columns);
        ProgramFolder folder;
        platform::Connection main("main");
        main.open(folder.mainDatabase());
        const QString number = keys.section(',', 0, 0);
        for (const QString& value : {QStringLiteral("NULL"), QStringLiteral("-1")}) {
            QStringList values{value == "NULL" ? "1" : "2", "'0000000001'"};
            if (keys.count(',') == 2)
                values << "1";
            for (qsizetype i = 0; i < columns.size(); ++i)
                values << value;
            main.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                             .arg(table, keys, columns.join(", "), values.join(", ")));
        }
        main.close();

        setup::InstallProgramFolder(folder.path(), {}, mainServer(folder));

        main.open(folder.mainDatabase());
        for (const QString& column : columns) {
            const auto stored = [&](int n) {
                return main.scalar(
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, number),
                    {table == "ALBCOMPRACAP" ? QVariant(QString::number(n)) : QVariant(n)});
            };
            QVERIFY2(!stored(1).isNull(), qPrintable(column));
            QCOMPARE(stored(1).toInt(), 0);
            QCOMPARE(stored(2).toInt(), -1);
        }
        main.close();
    }

    // A database of an older version, whose tables lack indexes added since,
    // gains them from the set-up; its rows stay.
    void aSecondInstallAddsTheMissingIndexes() {
        ProgramFolder folder;
        platform::Connection main("main");
        main.open(folder.mainDatabase());
        const QStringList added{"FACTURACAP_EMPRESA_DATA", "FACTURACAP_EMPRESA_NUMALB",
                                "PAGAMENTS_EMPRESA_DATA"};
        for (const QString& index : added) {
            QVERIFY(main.hasIndex(index));
            main.execute("DROP INDEX " + index);
            QVERIFY(!main.hasIndex(index));
        }
        main.execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC) "
                     "VALUES (5, '01', '2026-03-01')");
        main.close();

        setup::InstallProgramFolder(folder.path(), {}, mainServer(folder));

        main.open(folder.mainDatabase());
        for (const QString& index : added)
            QVERIFY2(main.hasIndex(index), qPrintable(index));
        QVERIFY(main.hasIndex("FACTURACAP_CLIENT")); // untouched, still there
        QCOMPARE(main.scalar("SELECT COUNT(*) FROM FACTURACAP").toInt(), 1);
        main.close();
    }

    // A database of an older version, whose invoice lines lack the mark of
    // the lines the invoicing run copied, gains the column from the set-up:
    // its lines keep their values and read as typed (0).
    void aSecondInstallAddsTheMissingColumns() {
        ProgramFolder folder;
        platform::Connection main("main");
        main.open(folder.mainDatabase());
        main.execute("ALTER TABLE FACTURALIN DROP COLUMN COPIADA_FL");
        QVERIFY(!main.columns("FACTURALIN").contains("COPIADA_FL", Qt::CaseInsensitive));
        main.execute("INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, UNITATS_FL) "
                     "VALUES (5, '01', 1, 3)");
        main.close();

        setup::InstallProgramFolder(folder.path(), {}, mainServer(folder));
        // Once there, the column is left as it is.
        setup::InstallProgramFolder(folder.path(), {}, mainServer(folder));

        main.open(folder.mainDatabase());
        QCOMPARE(main.selectRows("SELECT UNITATS_FL, COPIADA_FL FROM FACTURALIN").size(), 1);
        const QVariantList line = main.firstRow("SELECT UNITATS_FL, COPIADA_FL FROM FACTURALIN");
        QCOMPARE(line.at(0).toDouble(), 3.0);
        QCOMPARE(line.at(1).toInt(), 0);
        main.close();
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
        QCOMPARE(IniFileText(folder.path()), "\"" + folder.mainDatabase() + "\"");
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
        QStringList columns;
        for (const QVariantList& row : main.selectRows(
                 "SELECT table_name || '.' || column_name FROM information_schema.columns "
                 "WHERE table_schema = 'public' AND data_type IN ('real', 'numeric')"))
            columns << row.at(0).toString();
        QCOMPARE(columns, QStringList());
        main.close();
    }

    void serverInstallRefusals_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("INI names a file") << "\"/data/pelvanor.db\"\n"
                                          << "postgresql://pelvanor@127.0.0.1:1/p"
                                          << "Pelvanor.ini names another main database. To bring "
                                             "its data to the server, run set-up again with "
                                             "--move-data; to name the server instead (a "
                                             "restored copy), with --repoint.";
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
        QCOMPARE(IniFileText(dir.path()), ini.isEmpty() ? QString("no INI file") : ini.trimmed());
    }

    // An INI file that names a missing file (a share that is not mounted
    // while its folder exists) or nothing at all: set-up stops, says which INI
    // and which file, and makes nothing.
    void iniNamingNoDatabaseMakesNothing_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing file")
            << "\"%1/share/pelvanor.db\"\n"
            << "%1/pelvanor/Pelvanor.ini names the main database %1/share/pelvanor.db, which "
               "does not exist; nothing was installed. Make it reachable again (a share that is "
               "not mounted?), or remove %1/pelvanor/Pelvanor.ini to lay out a new main "
               "database.";
        QTest::newRow("relative missing file")
            << "dades/pelvanor.db\n"
            << "%1/pelvanor/Pelvanor.ini names the main database %1/pelvanor/dades/pelvanor.db, "
               "which does not exist; nothing was installed. Make it reachable again (a share "
               "that is not mounted?), or remove %1/pelvanor/Pelvanor.ini to lay out a new "
               "main database.";
        QTest::newRow("blank INI") << "\n  \n"
                                   << "%1/pelvanor/Pelvanor.ini names no main database; nothing "
                                      "was installed.";
    }
    void iniNamingNoDatabaseMakesNothing() {
        QFETCH(QString, ini);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("pelvanor"));
        QVERIFY(QDir(dir.path()).mkpath("share"));
        writeFile(dir.filePath("pelvanor/Pelvanor.ini"), ini.arg(dir.path()).toUtf8());
        const QStringList before = contents(dir.path());
        try {
            setup::InstallProgramFolder(dir.filePath("pelvanor"));
            QFAIL("installed");
        } catch (const platform::AppError& e) {
            QCOMPARE(e.description(), text.arg(dir.path()));
        }
        QCOMPARE(contents(dir.path()), before);
    }

    // The INI item is read back as a quoted field; a folder whose path
    // cannot stand in one is refused before anything is made.
    void unreadableFolderPathMakesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("double quote") << "pel\"vanor";
        QTest::newRow("line break") << "pel\nvanor";
    }
    void unreadableFolderPathMakesNothing() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(name + "/pelvanor");
        try {
            setup::InstallProgramFolder(folder);
            QFAIL("installed");
        } catch (const platform::AppError& e) {
            QCOMPARE(e.description(),
                     folder + "/pelvanor.db holds a double quote or a line break, which the INI "
                              "file cannot hold: choose another folder.");
        }
        QCOMPARE(contents(dir.path()), QStringList());
    }

    // A file the INI names that is not the program's main database gains no
    // table; the file stays as it was.
    void foreignMainDatabaseIsLeftAlone() {
        QTemporaryDir dir;
        const QString foreign = dir.filePath("altre.db");
        {
            platform::Connection other("other");
            other.open(foreign, platform::Connection::Mode::CreateIfMissing);
            other.execute("CREATE TABLE COMANDES (ID INTEGER)");
            other.close();
        }
        QVERIFY(QDir(dir.path()).mkpath("pelvanor"));
        writeFile(dir.filePath("pelvanor/Pelvanor.ini"), "\"" + foreign.toUtf8() + "\"\n");
        const QStringList before = contents(dir.path());
        try {
            setup::InstallProgramFolder(dir.filePath("pelvanor"));
            QFAIL("installed");
        } catch (const platform::AppError& e) {
            QCOMPARE(e.description(),
                     QString("The table USUARIS is missing: it is not the database expected."));
        }
        QCOMPARE(contents(dir.path()), before);
    }

    // A failure halfway (here the local database's name is taken by a folder)
    // removes what this installation made and nothing else.
    void failedInstallRemovesWhatItMade() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("pelvanor/dadeslocals.db"));
        const QStringList before = contents(dir.path());
        QVERIFY_THROWS_EXCEPTION(platform::AppError,
                                 setup::InstallProgramFolder(dir.filePath("pelvanor")));
        QCOMPARE(contents(dir.path()), before);
    }

    // The databases it makes are readable by their owner only, as the folder.
    void newDatabasesAreTheOwnersOnly() {
        QTemporaryDir dir;
        setup::InstallProgramFolder(dir.filePath("pelvanor"));
        for (const char* file : {"pelvanor/pelvanor.db", "pelvanor/dadeslocals.db"})
            QCOMPARE(QFileInfo(dir.filePath(file)).permissions() & 0x0077,
                     QFileDevice::Permissions());
    }

    // Each program folder is its own workstation: its identifier is made once
    // and kept however often the folder is laid out again.
    void eachFolderGetsItsOwnWorkstation() {
        QTemporaryDir dir;
        const auto id = [&](const QString& folder) {
            platform::Connection local("local");
            local.open(dir.filePath(folder + "/dadeslocals.db"));
            const QString value = IdentificadorEquip(local);
            local.close();
            return value;
        };
        setup::InstallProgramFolder(dir.filePath("a"));
        setup::InstallProgramFolder(dir.filePath("b"));
        const QString a = id("a");
        QVERIFY(!a.isEmpty());
        QVERIFY(a != id("b"));
        setup::InstallProgramFolder(dir.filePath("a"));
        QCOMPARE(id("a"), a);
    }

    // A test's program folders after its first are copies of that one as the
    // installer laid it out: each is still a workstation of its own whose INI
    // file names its own main database, which holds the first rows and
    // nothing another folder's test wrote.
    void eachTestFolderIsAWorkstationOfItsOwn() {
        ProgramFolder first;
        platform::Connection written("written");
        written.open(first.mainDatabase());
        written.execute("INSERT INTO LANGUAGES VALUES (7, 'Occità')");
        written.close();
        ProgramFolder second;
        ProgramFolder third;
        QStringList ids;
        for (const ProgramFolder* folder : {&first, &second, &third}) {
            QCOMPARE(IniFileText(folder->path()), "\"" + folder->mainDatabase() + "\"");
            platform::Connection local("local");
            local.open(folder->file("dadeslocals.db"));
            ids << IdentificadorEquip(local);
            local.close();
        }
        ids.removeDuplicates();
        QCOMPARE(ids.size(), 3);
        platform::Connection main("main");
        main.open(third.mainDatabase());
        QCOMPARE(main.scalar("SELECT COUNT(*) FROM LANGUAGES WHERE ID = 7").toInt(), 0);
        QCOMPARE(main.scalar("SELECT DESCRIPTION FROM LANGUAGES WHERE ID = 2").toString(),
                 QString("English"));
        main.close();
    }

    // The README's minimum: an older server is refused by name and version.
    void anOlderServerIsRefused() {
        try {
            setup::RequireServerVersion(120018, "12.18");
            QFAIL("accepted");
        } catch (const platform::AppError& e) {
            QCOMPARE(e.description(), QString("The PostgreSQL server is version 12.18; Pelvanor "
                                              "needs version 13 or later. Nothing was "
                                              "installed."));
        }
        setup::RequireServerVersion(130000, "13.0");
    }

    // PostgreSQL's client ignores a password file that others may read and
    // says so on standard error only; set-up and start-up show its warning.
    void aLoosePasswordFileIsNamed() {
        QTemporaryDir dir;
        const QString path = dir.filePath("pgpass");
        writeFile(path, "*:*:*:pelvanor:S3cret\n");
        qputenv("PGPASSFILE", QFile::encodeName(path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        QCOMPARE(platform::Connection::passwordFileWarning(),
                 "WARNING: password file \"" + path +
                     "\" has group or world access; permissions should be u=rw (0600) or less");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(platform::Connection::passwordFileWarning(), QString());
        qunsetenv("PGPASSFILE");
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
