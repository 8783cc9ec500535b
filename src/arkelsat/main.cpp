// Arkelsat: the backup program of the copia folder. Copies the local database
// with SQLite's VACUUM INTO into a dated folder beside itself, and the main
// database the same way when it is a file. A main database on a PostgreSQL
// server is written by that server's pg_dump (custom format, "pelvanor.dump",
// restored with pg_restore), its edit locks left out; without pg_dump it copies
// nothing and says so.
// It finds the databases through the Pelvanor.ini of its parent folder.
//
// A backup is whole or absent: the copies are written into a hidden folder,
// each one checked, and the folder takes its dated name only at the end. A
// failure removes what was written; a run that was stopped leaves only the
// hidden folder, which the next run removes. A backup made writes the path of
// its dated folder on the standard output.
#include "core/Connexions.h"
#include "platform/db.h"
#include "platform/error.h"
#include "platform/process.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {

const QString kPartial = QStringLiteral(".partial-");

void CopyDatabase(const QString& source, const QString& target) {
    platform::Connection connection(QStringLiteral("arkelsat"));
    connection.open(source);
    try {
        connection.execute(QStringLiteral("VACUUM INTO ?"), {target});
    } catch (...) {
        connection.close();
        throw;
    }
    connection.close();
}

// The copy must read back whole.
void CheckCopy(const QString& copy) {
    platform::Connection connection(QStringLiteral("arkelsat-check"));
    connection.open(copy);
    QString result;
    try {
        result = connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    } catch (...) {
        connection.close();
        throw;
    }
    connection.close();
    if (result != QLatin1String("ok"))
        throw platform::AppError(platform::err::DatabaseFailure,
                                 QStringLiteral("The copy %1 is damaged: %2")
                                     .arg(QDir::toNativeSeparators(copy), result));
}

// The server's password, when it asks for one, comes from ~/.pgpass: pg_dump
// never prompts, as nobody would answer.
void DumpServerDatabase(const QString& address, const QString& target) {
    const platform::ServerAddress server = platform::ServerAddress::parse(address);
    const QString pgDump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    QString errors;
    const int code = platform::process::runAndWait(
        pgDump,
        // The edit locks are the running workstations' own: a restored copy
        // starts with every document free.
        {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
         QStringLiteral("--exclude-table-data=locks"), QStringLiteral("--file=") + target,
         QStringLiteral("--dbname=") + server.toString()},
        {}, &errors);
    if (code != 0)
        throw platform::AppError(platform::err::DatabaseFailure,
                                 QStringLiteral("pg_dump: ") + errors);
}

// Hidden folders of runs that were stopped before they ended.
void RemoveLeftovers(const QDir& copia) {
    for (const QString& name : copia.entryList({kPartial + QLatin1Char('*')},
                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(copia.filePath(name)).removeRecursively();
}

// A backup is whole: one that cannot copy the main database copies nothing.
void RequirePgDump(const QString& main) {
    if (platform::Connection::isServerAddress(main) &&
        QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
        throw platform::AppError(platform::err::FileNotFound,
                                 QStringLiteral("The main database is on a PostgreSQL server and "
                                                "pg_dump is not installed here: no backup was "
                                                "made."));
}

// Writes every copy into the folder.
void WriteCopies(const QDir& programFolder, const QString& main, const QDir& target) {
    const QString localCopy = target.filePath(QStringLiteral("dadeslocals.db"));
    CopyDatabase(programFolder.filePath(QStringLiteral("dadeslocals.db")), localCopy);
    CheckCopy(localCopy);
    if (!platform::Connection::isServerAddress(main)) {
        const QString mainCopy = target.filePath(QFileInfo(main).fileName());
        CopyDatabase(main, mainCopy);
        CheckCopy(mainCopy);
    } else {
        DumpServerDatabase(main, target.filePath(QStringLiteral("pelvanor.dump")));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDir copia(QCoreApplication::applicationDirPath());
    QDir programFolder(copia);
    programFolder.cdUp();
    try {
        RemoveLeftovers(copia);
        const QString main =
            LlegirBaseDadesIni(programFolder.filePath(QStringLiteral("Pelvanor.ini")));
        RequirePgDump(main);
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const QString partial = copia.filePath(kPartial + stamp);
        if (copia.exists(stamp) || !copia.mkpath(partial))
            throw platform::AppError(platform::err::PathNotFound,
                                     QStringLiteral("Cannot create %1").arg(copia.filePath(stamp)));
        try {
            WriteCopies(programFolder, main, QDir(partial));
            if (!copia.rename(partial, stamp))
                throw platform::AppError(
                    platform::err::PathNotFound,
                    QStringLiteral("Cannot rename %1 to %2").arg(partial, copia.filePath(stamp)));
        } catch (...) {
            QDir(partial).removeRecursively();
            throw;
        }
        QTextStream(stdout) << QDir::toNativeSeparators(copia.filePath(stamp)) << "\n";
    } catch (const platform::AppError& error) {
        QTextStream(stderr) << "Arkelsat: " << error.description() << "\n";
        return 1;
    }
    return 0;
}
