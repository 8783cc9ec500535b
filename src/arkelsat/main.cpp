// Arkelsat: the backup program of the copia folder. Copies the main and the
// local database, each with SQLite's VACUUM INTO, into a dated folder beside
// itself. It finds the databases through the Pelvanor.ini of its parent folder.
#include "core/Connexions.h"
#include "platform/db.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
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
        CopyDatabase(main, target.filePath(QFileInfo(main).fileName()));
        CopyDatabase(programFolder.filePath(QStringLiteral("dadeslocals.db")),
                     target.filePath(QStringLiteral("dadeslocals.db")));
    } catch (const platform::AppError& error) {
        QTextStream(stderr) << "Arkelsat: " << error.description() << "\n";
        return 1;
    }
    return 0;
}
