// Arkelsat: the backup program of the copia folder. Copies the local database
// with SQLite's VACUUM INTO into a dated folder beside itself, and the main
// database the same way when it is a file. A main database on a PostgreSQL
// server is written by that server's pg_dump (custom format, "pelvanor.dump",
// restored with pg_restore); without pg_dump it says that the server's own
// backup must do. It finds the databases through the Pelvanor.ini of its
// parent folder.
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

QString MainDatabase(const QDir& programFolder) {
    QFile ini(programFolder.filePath(QStringLiteral("Pelvanor.ini")));
    if (!ini.open(QIODevice::ReadOnly))
        throw platform::AppError(platform::err::FileNotFound,
                                 QStringLiteral("Cannot read %1").arg(ini.fileName()));
    return PrimerElementIni(QString::fromUtf8(ini.readAll()));
}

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

// The server's password, when it asks for one, comes from ~/.pgpass: pg_dump
// never prompts, as nobody would answer.
void DumpServerDatabase(const QString& address, const QString& target) {
    const platform::ServerAddress server = platform::ServerAddress::parse(address);
    const QString pgDump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (pgDump.isEmpty())
        throw platform::AppError(
            platform::err::FileNotFound,
            QStringLiteral("The main database is on a PostgreSQL server and pg_dump is not "
                           "installed here: only the local database was copied; the server's "
                           "own backup keeps the main database."));
    QString errors;
    const int code = platform::process::runAndWait(
        pgDump,
        {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
         QStringLiteral("--file=") + target, QStringLiteral("--dbname=") + server.toString()},
        {}, &errors);
    if (code != 0)
        throw platform::AppError(platform::err::DatabaseFailure,
                                 QStringLiteral("pg_dump: ") + errors);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDir copia(QCoreApplication::applicationDirPath());
    QDir programFolder(copia);
    programFolder.cdUp();
    try {
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (!copia.mkpath(stamp))
            throw platform::AppError(platform::err::PathNotFound,
                                     QStringLiteral("Cannot create %1").arg(copia.filePath(stamp)));
        const QDir target(copia.filePath(stamp));
        const QString main = MainDatabase(programFolder);
        CopyDatabase(programFolder.filePath(QStringLiteral("dadeslocals.db")),
                     target.filePath(QStringLiteral("dadeslocals.db")));
        if (platform::Connection::isServerAddress(main))
            DumpServerDatabase(main, target.filePath(QStringLiteral("pelvanor.dump")));
        else
            CopyDatabase(main, target.filePath(QFileInfo(main).fileName()));
    } catch (const platform::AppError& error) {
        QTextStream(stderr) << "Arkelsat: " << error.description() << "\n";
        return 1;
    }
    return 0;
}
