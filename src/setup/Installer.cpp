#include "setup/Installer.h"

#include "core/Connexions.h"
#include "platform/db.h"
#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using platform::AppError;

namespace setup {

namespace {

QString ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(platform::err::FileNotFound, QStringLiteral("Missing %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

// Statements end with ';' at the end of a line; '--' lines are comments.
QStringList Statements(const QString& text) {
    QStringList result;
    QString current;
    for (const QString& line : text.split('\n')) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(';')) {
            result << current.trimmed().chopped(1);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

void RequireFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw AppError(platform::err::PathNotFound, QStringLiteral("Cannot create %1").arg(path));
}

void CopyProgram(const QString& from, const QString& to) {
    if (!QFileInfo::exists(from))
        return;
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw AppError(platform::err::PathNotFound, QStringLiteral("Cannot copy %1").arg(from));
}

void InstallDatabase(const QString& database, const QString& schemaFolder, const QString& name,
                     bool withTexts = false) {
    platform::Connection connection(name);
    connection.open(database, platform::Connection::Mode::CreateIfMissing);
    try {
        InstallTables(connection, schemaFolder);
        if (withTexts)
            InstallTexts(connection, QStringLiteral(":/schema/texts"));
    } catch (...) {
        connection.close();
        throw;
    }
    connection.close();
}

// The mail sender's settings: profile name, subject, and the body between
// [cos] and [/cos]. The firm edits them, so an existing file is kept.
void WriteMailSettings(const QDir& dir) {
    QFile file(dir.filePath(QStringLiteral("correu.ini")));
    if (file.exists())
        return;
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(platform::err::PathNotFound, file.errorString());
    file.write("Pelvanor\n"
               "Document adjunt\n"
               "[cos]\n"
               "Benvolgut client:\n"
               "\n"
               "Us adjuntem el document en format PDF.\n"
               "\n"
               "Salutacions cordials.\n"
               "[/cos]\n");
}

} // namespace

void InstallTexts(const platform::Connection& connection, const QString& textsFolder) {
    const QDir dir(textsFolder);
    connection.beginTransaction();
    try {
        connection.execute(QStringLiteral("DELETE FROM TEXTS"));
        for (const QString& entry :
             dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            for (const QString& statement : Statements(ReadResource(dir.filePath(entry))))
                connection.execute(statement);
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

QString StatementFor(const platform::Connection& connection, const QString& statement) {
    if (connection.engine() != platform::Connection::Engine::PostgreSQL)
        return statement;
    static const QRegularExpression noCase(
        QStringLiteral(R"(\b(?:VARCHAR\s*\(\s*\d+\s*\)|TEXT)\s+COLLATE\s+NOCASE\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QString translated = statement;
    return translated.replace(noCase, QStringLiteral("CITEXT"));
}

void InstallTables(const platform::Connection& connection, const QString& schemaFolder) {
    if (connection.engine() == platform::Connection::Engine::PostgreSQL &&
        connection
                .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = "
                                       "'citext'"))
                .toInt() == 0)
        connection.execute(QStringLiteral("CREATE EXTENSION citext"));
    const QDir dir(schemaFolder);
    for (const QString& entry : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const QString table = QFileInfo(entry).completeBaseName();
        if (connection.hasTable(table))
            continue;
        connection.beginTransaction();
        try {
            for (const QString& statement : Statements(ReadResource(dir.filePath(entry))))
                connection.execute(StatementFor(connection, statement));
            connection.commit();
        } catch (...) {
            connection.rollback();
            throw;
        }
    }
}

void InstallProgramFolder(const QString& folder, const QString& programFiles,
                          const QString& mainServer) {
    if (!mainServer.isEmpty() && !platform::Connection::isServerAddress(mainServer))
        throw AppError(platform::err::DatabaseFailure,
                       QStringLiteral("The main database must be given as "
                                      "postgresql://user@host:port/database."));
    const QDir dir(folder);
    const QString ini = dir.filePath(QString::fromLatin1(kIniFile));
    QString mainDatabase = mainServer.isEmpty()
                               ? dir.absoluteFilePath(QString::fromLatin1(kMainDatabase))
                               : mainServer.trimmed();
    if (QFileInfo::exists(ini)) {
        QFile file(ini);
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(platform::err::PathNotFound, file.errorString());
        const QString named = PrimerElementIni(QString::fromUtf8(file.readAll()));
        if (!mainServer.isEmpty() && named != mainDatabase)
            throw AppError(platform::err::DatabaseFailure,
                           QStringLiteral("%1 names another main database; remove it to "
                                          "name the server.")
                               .arg(QDir::toNativeSeparators(ini)));
        // The tables go where the program will look for them.
        mainDatabase = named;
    }
    RequireFolder(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RequireFolder(dir.filePath(QStringLiteral("copia")));
    RequireFolder(dir.filePath(QStringLiteral("Temp")));
    InstallDatabase(mainDatabase, QStringLiteral(":/schema/main"), QStringLiteral("setup-main"));
    InstallDatabase(dir.filePath(QString::fromLatin1(kLocalDatabase)),
                    QStringLiteral(":/schema/local"), QStringLiteral("setup-local"), true);
    // Written once the main database has answered, so that a server that
    // cannot be reached leaves no INI file naming it.
    if (!QFileInfo::exists(ini)) {
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly))
            throw AppError(platform::err::PathNotFound, file.errorString());
        file.write("\"" + mainDatabase.toUtf8() + "\"\n");
    }
    WriteMailSettings(dir);

    if (!programFiles.isEmpty()) {
        const QDir from(programFiles);
        CopyProgram(from.filePath(QStringLiteral("pelvanor")),
                    dir.filePath(QStringLiteral("pelvanor")));
        CopyProgram(from.filePath(QStringLiteral("correu")),
                    dir.filePath(QStringLiteral("correu")));
        CopyProgram(from.filePath(QStringLiteral("Arkelsat")),
                    dir.filePath(QStringLiteral("copia/Arkelsat")));
    }
}

} // namespace setup
