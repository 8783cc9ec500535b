#include "setup/Installer.h"

#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/SiNoDocuments.h"
#include "platform/db.h"
#include "platform/error.h"
#include "setup/MoveToServer.h"
#include "shell/rules/M_Inici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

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

// What one installation made, removed again when it fails, in the reverse
// order: a failed installation leaves nothing half made.
class Made {
public:
    Made() = default;
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;
    ~Made() {
        if (kept_)
            return;
        for (auto it = files_.rbegin(); it != files_.rend(); ++it)
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                QFile::remove(*it + QLatin1String(suffix));
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
            QDir().rmdir(*it);
    }
    void keep() { kept_ = true; }

    // Creates each missing level of the folder.
    void folder(const QString& path) {
        QStringList missing;
        for (QString level = QDir(path).absolutePath(); !QFileInfo::exists(level);
             level = QFileInfo(level).path())
            missing.prepend(level);
        for (const QString& level : missing) {
            if (!QDir().mkdir(level))
                throw AppError(platform::err::PathNotFound,
                               QStringLiteral("Cannot create %1").arg(level));
            folders_ << level;
        }
    }
    // A new empty file that only its owner may read or write; a file that is
    // there already is refused, never replaced.
    void file(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFile::ReadOwner | QFile::WriteOwner))
            throw AppError(platform::err::FileAccess,
                           QStringLiteral("Cannot create %1: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
        files_ << path;
    }

private:
    QStringList folders_;
    QStringList files_;
    bool kept_ = false;
};

void CopyProgram(const QString& from, const QString& to) {
    if (!QFileInfo::exists(from))
        return;
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw AppError(platform::err::PathNotFound, QStringLiteral("Cannot copy %1").arg(from));
}

// Installs the tables into a database: one this installation has just made
// (an empty file), or one that is there already and holds the tables given.
void InstallDatabase(const QString& database, const QString& schemaFolder, const QString& name,
                     bool isNew, const QStringList& requiredTables, bool withTexts = false,
                     bool withDocuments = false) {
    platform::Connection connection(name);
    connection.open(database,
                    isNew ? platform::Connection::Mode::CreateIfMissing
                          : platform::Connection::Mode::ExistingOnly,
                    isNew ? QStringList() : requiredTables);
    try {
        if (connection.engine() == platform::Connection::Engine::PostgreSQL)
            RequireServerVersion(connection);
        InstallTables(connection, schemaFolder);
        if (withTexts)
            InstallTexts(connection, QStringLiteral(":/schema/texts"));
        if (withDocuments) {
            FixarTipus_Documents();
            OmplirSiNoNuls_Documents(connection, TipusDocuments());
        }
    } catch (...) {
        connection.close();
        throw;
    }
    connection.close();
}

// The mail sender's settings: profile name, subject, and the body between
// [cos] and [/cos]. The firm edits them, so an existing file is kept.
void WriteMailSettings(const QDir& dir, Made& made) {
    const QString path = dir.filePath(QStringLiteral("correu.ini"));
    if (QFileInfo::exists(path))
        return;
    made.file(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("Pelvanor\n"
                   "Document adjunt\n"
                   "[cos]\n"
                   "Benvolgut client:\n"
                   "\n"
                   "Us adjuntem el document en format PDF.\n"
                   "\n"
                   "Salutacions cordials.\n"
                   "[/cos]\n") < 0 ||
        !file.flush())
        throw AppError(
            platform::err::FileAccess,
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

// The INI file's one item is read back as a quoted field: it cannot hold a
// double quote or a line break.
void RequireIniItem(const QString& item) {
    if (item.contains(QLatin1Char('"')) || item.contains(QLatin1Char('\n')) ||
        item.contains(QLatin1Char('\r')))
        throw AppError(platform::err::PathNotFound,
                       QStringLiteral("%1 holds a double quote or a line break, which the INI "
                                      "file cannot hold: choose another folder.")
                           .arg(QDir::toNativeSeparators(item)));
}

// The main database that an existing INI file names; it must be there: a
// missing file (a share that is not mounted) is never replaced by a new one.
QString NamedMainDatabase(const QString& ini, const QString& mainServer) {
    const QString shownIni = QDir::toNativeSeparators(ini);
    QString named;
    try {
        named = LlegirBaseDadesIni(ini);
    } catch (const AppError& error) {
        if (error.number() != platform::err::InputPastEnd)
            throw;
    }
    if (!mainServer.isEmpty() && named != mainServer.trimmed())
        throw AppError(platform::err::DatabaseFailure,
                       QStringLiteral("%1 names another main database. To bring its data to "
                                      "the server, run set-up again with --move-data; to name "
                                      "the server instead (a restored copy), with --repoint.")
                           .arg(shownIni));
    if (named.isEmpty())
        throw AppError(
            platform::err::InputPastEnd,
            QStringLiteral("%1 names no main database; nothing was installed.").arg(shownIni));
    if (!platform::Connection::isServerAddress(named) && !QFileInfo(named).isFile())
        throw AppError(platform::err::FileNotFound,
                       QStringLiteral("%1 names the main database %2, which does not exist; "
                                      "nothing was installed. Make it reachable again (a share "
                                      "that is not mounted?), or remove %1 to lay out a new "
                                      "main database.")
                           .arg(shownIni, QDir::toNativeSeparators(named)));
    return named;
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
        QStringLiteral(R"(\b(VARCHAR\s*\(\s*\d+\s*\)|TEXT)\s+COLLATE\s+NOCASE\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression memoNoCase(
        QStringLiteral(R"(\bMEMO_TEXT\s+COLLATE\s+NOCASE\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numbered(
        QStringLiteral(R"(\bINTEGER\s+PRIMARY\s+KEY\s+AUTOINCREMENT\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QString translated = statement;
    return translated.replace(noCase, QStringLiteral("CITEXT"))
        .replace(memoNoCase, QStringLiteral("MEMO"))
        .replace(numbered, QStringLiteral("INTEGER GENERATED ALWAYS AS IDENTITY PRIMARY KEY"));
}

// The types the schema's files name beyond SQL's own: case-insensitive text,
// a memo and a date kept as ISO text, which SQLite takes by name.
void InstallServerTypes(const platform::Connection& connection) {
    if (connection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = 'citext'"))
            .toInt() == 0)
        connection.execute(QStringLiteral("CREATE EXTENSION citext"));
    const auto domain = [&](const char* name, const char* type) {
        if (connection
                .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_type WHERE typname = ? AND "
                                       "typnamespace = (SELECT oid FROM pg_namespace WHERE nspname "
                                       "= current_schema())"),
                        {QString::fromLatin1(name).toLower()})
                .toInt() == 0)
            connection.execute(QStringLiteral("CREATE DOMAIN %1 AS %2")
                                   .arg(QString::fromLatin1(name), QString::fromLatin1(type)));
    };
    domain("MEMO", "CITEXT");
    domain("DATA_TEXT", "VARCHAR(19)");
}

QStringList SchemaStatements(const QString& file) {
    return Statements(ReadResource(file));
}

void RequireServerVersion(int versionNumber, const QString& version) {
    if (versionNumber < kMinimumServerVersion)
        throw AppError(platform::err::DatabaseFailure,
                       QStringLiteral("The PostgreSQL server is version %1; Pelvanor needs "
                                      "version %2 or later. Nothing was installed.")
                           .arg(version)
                           .arg(kMinimumServerVersion / 10000));
}

void RequireServerVersion(const platform::Connection& connection) {
    RequireServerVersion(connection.scalar(QStringLiteral("SHOW server_version_num")).toInt(),
                         connection.scalar(QStringLiteral("SHOW server_version")).toString());
}

namespace {

// The name of the index that a statement creates; empty for any other statement.
QString IndexCreated(const QString& statement) {
    static const QRegularExpression index(
        QStringLiteral(R"(^\s*CREATE\s+(?:UNIQUE\s+)?INDEX\s+(\w+)\s+ON\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return index.match(statement).captured(1);
}

bool AddsColumn(const QString& statement) {
    return statement.trimmed().startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive);
}

// A table that a former version made gains the indexes and the columns added
// to its file since. Each is looked up first: an index or a column that is
// there costs no lock of the table, which other workstations may be writing.
void AddMissingIndexesAndColumns(const platform::Connection& connection,
                                 const QStringList& statements) {
    for (const QString& statement : statements) {
        const QString index = IndexCreated(statement);
        if ((!index.isEmpty() && !connection.hasIndex(index)) ||
            (AddsColumn(statement) && !ColumnThere(connection, statement)))
            connection.execute(StatementFor(connection, statement));
    }
}

} // namespace

bool ColumnThere(const platform::Connection& connection, const QString& statement) {
    static const QRegularExpression added(
        QStringLiteral(R"(^\s*ALTER\s+TABLE\s+(\w+)\s+ADD\s+COLUMN\s+(\w+)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = added.match(statement);
    return match.hasMatch() &&
           connection.columns(match.captured(1)).contains(match.captured(2), Qt::CaseInsensitive);
}

void InstallTables(const platform::Connection& connection, const QString& schemaFolder) {
    if (connection.engine() == platform::Connection::Engine::PostgreSQL)
        InstallServerTypes(connection);
    const QDir dir(schemaFolder);
    for (const QString& entry : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const QString table = QFileInfo(entry).completeBaseName();
        const QStringList statements = Statements(ReadResource(dir.filePath(entry)));
        if (connection.hasTable(table)) {
            AddMissingIndexesAndColumns(connection, statements);
            continue;
        }
        connection.beginTransaction();
        try {
            // The table made now has the columns its file adds to former ones.
            for (const QString& statement : statements)
                if (!ColumnThere(connection, statement))
                    connection.execute(StatementFor(connection, statement));
            connection.commit();
        } catch (...) {
            connection.rollback();
            throw;
        }
    }
}

namespace {

// A move needs the main database file that the INI file names.
void RequireMovableFile(const QString& ini, bool iniExists, const QString& named,
                        const QString& mainServer) {
    const QString shownIni = QDir::toNativeSeparators(ini);
    if (!iniExists)
        throw AppError(platform::err::FileNotFound,
                       QStringLiteral("%1 is missing: there is no main database file whose data "
                                      "could move.")
                           .arg(shownIni));
    if (named == mainServer.trimmed())
        throw AppError(platform::err::DatabaseFailure,
                       QStringLiteral("%1 names the server database already: there is nothing "
                                      "to move.")
                           .arg(shownIni));
    if (platform::Connection::isServerAddress(named))
        throw AppError(platform::err::DatabaseFailure,
                       QStringLiteral("%1 names a server database, not a file: there is no "
                                      "file whose data could move.")
                           .arg(shownIni));
}

// A restored copy may hold the locks of the workstations that worked on the
// database it was copied from: they refuse nobody there, and go.
void ClearStaleLocks(const QString& mainDatabase) {
    platform::Connection connection(QStringLiteral("setup-locks"));
    connection.open(mainDatabase);
    try {
        EsborrarBloquejosCaducats({&connection, QString()});
    } catch (...) {
        connection.close();
        throw;
    }
    connection.close();
}

// Writes the INI file's one item: a new file only its owner may read, or the
// file there replaced whole, never left half written.
void WriteIni(const QString& ini, const QString& mainDatabase, bool isNew, Made& made) {
    if (isNew)
        made.file(ini);
    QSaveFile file(ini);
    if (!file.open(QIODevice::WriteOnly) || file.write("\"" + mainDatabase.toUtf8() + "\"\n") < 0 ||
        !file.commit())
        throw AppError(
            platform::err::FileAccess,
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(ini), file.errorString()));
}

} // namespace

std::optional<MovedData> InstallProgramFolder(const QString& folder, const QString& programFiles,
                                              const QString& mainServer, MainChange change) {
    if (!mainServer.isEmpty() && !platform::Connection::isServerAddress(mainServer))
        throw AppError(platform::err::DatabaseFailure,
                       QStringLiteral("The main database must be given as "
                                      "postgresql://user@host:port/database."));
    if (change != MainChange::None && mainServer.isEmpty())
        throw AppError(platform::err::DatabaseFailure,
                       QStringLiteral("Moving the data or naming another main database needs "
                                      "the server database's address."));
    const QDir dir(QDir(folder).absolutePath());
    const QString ini = dir.filePath(QString::fromLatin1(kIniFile));
    const bool writeIni = !QFileInfo::exists(ini);
    const QString named =
        writeIni ? QString()
                 : NamedMainDatabase(ini, change == MainChange::None ? mainServer : QString());
    if (change == MainChange::MoveData)
        RequireMovableFile(ini, !writeIni, named, mainServer);
    const QString mainDatabase = !mainServer.isEmpty() ? mainServer.trimmed()
                                 : writeIni ? dir.filePath(QString::fromLatin1(kMainDatabase))
                                            : named;
    // Only a change names another main database in an INI file that exists.
    const bool rewriteIni = !writeIni && named != mainDatabase;
    if (writeIni || rewriteIni)
        RequireIniItem(mainDatabase);

    Made made;
    made.folder(dir.path());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    made.folder(dir.filePath(QStringLiteral("copia")));
    made.folder(dir.filePath(QStringLiteral("Temp")));

    const QString local = dir.filePath(QString::fromLatin1(kLocalDatabase));
    const bool newLocal = !QFileInfo::exists(local);
    if (newLocal)
        made.file(local);
    InstallDatabase(local, QStringLiteral(":/schema/local"), QStringLiteral("setup-local"),
                    newLocal, {}, true);
    // A main database file is made only beside the INI file that will name it;
    // an existing file gains tables only when it is the program's. A server
    // database starts empty, unless it must be the program's already.
    const bool onServer = platform::Connection::isServerAddress(mainDatabase);
    const bool newMain = !onServer && !QFileInfo::exists(mainDatabase);
    if (newMain)
        made.file(mainDatabase);
    std::optional<MovedData> moved;
    if (change == MainChange::MoveData && rewriteIni)
        moved = MoveMainDatabase(named, mainDatabase);
    else
        InstallDatabase(
            mainDatabase, QStringLiteral(":/schema/main"), QStringLiteral("setup-main"), newMain,
            onServer && change != MainChange::Repoint ? QStringList()
                                                      : QStringList{QStringLiteral("USUARIS")},
            false, true);
    if (change == MainChange::Repoint)
        ClearStaleLocks(mainDatabase);
    // Written once the main database holds all it must, so that a server that
    // cannot be reached, or a move that failed, leaves no INI file naming it.
    if (writeIni || rewriteIni)
        WriteIni(ini, mainDatabase, writeIni, made);
    WriteMailSettings(dir, made);

    if (!programFiles.isEmpty()) {
        const QDir from(programFiles);
        CopyProgram(from.filePath(QStringLiteral("pelvanor")),
                    dir.filePath(QStringLiteral("pelvanor")));
        CopyProgram(from.filePath(QStringLiteral("correu")),
                    dir.filePath(QStringLiteral("correu")));
        CopyProgram(from.filePath(QStringLiteral("Arkelsat")),
                    dir.filePath(QStringLiteral("copia/Arkelsat")));
    }
    made.keep();
    return moved;
}

} // namespace setup
