#include "platform/db.h"

#include "platform/like.h"
#include "platform/pgrows.h"
#include "platform/rowsort.h"
#include "platform/sqliterows.h"
#include "platform/sqlitethread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace platform {

namespace {

// Busy past the wait, or out of reach: SQLite's busy, locked, I/O, full and
// cannot-open results (any extended code), PostgreSQL's lock and statement
// time-outs, lost connections and shut-downs.
bool isUnavailable(const QSqlError& error) {
    // Qt's SQLite driver files every failed step as a connection error, a
    // broken constraint too: its number decides. PostgreSQL's codes are text.
    const QString code = error.nativeErrorCode();
    bool number = false;
    const int sqlite = code.toInt(&number) & 0xff;
    if (number)
        return sqlite == 5 || sqlite == 6 || sqlite == 10 || sqlite == 13 || sqlite == 14;
    if (error.type() == QSqlError::ConnectionError)
        return true;
    return code == QLatin1String("55P03") || code == QLatin1String("57014") ||
           code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"));
}

// PostgreSQL ended the transaction for another one: a deadlock or a
// serialization failure.
bool isConflict(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("40P01") || code == QLatin1String("40001");
}

const QString kRowChangedText = QStringLiteral(
    "Row cannot be located for updating. Some values may have been changed since it was last "
    "read.");

bool isDuplicateKey(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    // SQLite: 2067 unique, 1555 primary key (extended codes); PostgreSQL: 23505.
    return code == "2067" || code == "1555" || code == "23505" ||
           error.databaseText().contains("UNIQUE constraint failed");
}

// PostgreSQL keeps an unquoted name in lower case, ASCII letters only.
QString FoldedName(const QString& name) {
    QString folded = name;
    for (QChar& c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = c.toLower();
    return folded;
}

QStringList FieldNames(const QSqlRecord& record) {
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

// Forward-only PostgreSQL queries hand their rows over one by one and lose
// them when another statement runs: their rows are read all at once instead.
bool ForwardOnly(Connection::Engine engine, bool rows) {
    return engine == Connection::Engine::SQLite || !rows;
}

const QString kSavepoint = QStringLiteral("pelvanor_alone");
const QString kCursor = QStringLiteral("pelvanor_rows");

// A statement of the connection's own: no values, nothing kept.
void RunPlain(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql))
        throwSqlError(query.lastError(), sql);
}

// The query with each marker replaced by its value written as the driver
// writes a bound value into the statement it sends (a cursor cannot be
// declared through a prepared statement). Markers inside quotes are text.
QString WithValues(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    return replaceMarkers(sql, [&](int index) {
        if (index >= values.size())
            return QString();
        const QVariant& value = values[index];
        QSqlField field(QString(), value.metaType());
        field.setValue(value);
        return db.driver()->formatValue(field);
    });
}

// The condition that a column still holds its original value. A value that is
// not Null compares with "=", which the key's index serves on both engines;
// PostgreSQL's null-safe comparison would read every row of the table.
QString OriginalCheck(const Connection& connection, const QString& column,
                      const QVariant& original) {
    return original.isNull() ? connection.nullSafeEquals(column) : column + QStringLiteral(" = ?");
}

// A row just inserted holds what the database stored, not only what was
// typed: the defaults of the columns left untyped among them. Its next update
// checks those values, so they are read back by the row's key.
void ReadBack(const Connection& connection, const QString& table, const QStringList& fields,
              QVariant* values) {
    const QStringList keys = connection.primaryKey(table);
    if (keys.isEmpty())
        return;
    QStringList checks;
    QVariantList key;
    for (const QString& column : keys) {
        const auto found = std::find_if(fields.begin(), fields.end(), [&](const QString& field) {
            return field.compare(column, Qt::CaseInsensitive) == 0;
        });
        const qsizetype i = found - fields.begin();
        if (found == fields.end() || values[i].isNull())
            return;
        checks << column + QStringLiteral(" = ?");
        key << values[i];
    }
    const QStringList columns = connection.columns(table);
    QStringList names;
    QVector<qsizetype> read;
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (columns.contains(fields[i], Qt::CaseInsensitive)) {
            names << fields[i];
            read << i;
        }
    const QVariantList stored =
        connection.firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(names.join(", "), table, checks.join(" AND ")),
                            key);
    if (stored.size() != read.size())
        return;
    for (qsizetype j = 0; j < read.size(); ++j)
        values[read[j]] = stored[j];
}

} // namespace

const RowWrite::Column* RowWrite::column(const QString& name) const {
    for (const Column& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QVariant RowWrite::keyValue(const QString& name) const {
    for (const auto& [column, value] : key)
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QVariant writeRow(const Connection& connection, const RowWrite& row) {
    QStringList names;
    QVariantList values;
    for (const RowWrite::Column& c : row.columns) {
        names << c.name;
        values << c.value;
    }
    if (row.isNew) {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(row.table, names.join(", "), marks.join(", "));
        // A one-column key left without a value is numbered by the database: it
        // is read back, so that the row just added can be changed or deleted.
        const QStringList keys = connection.primaryKey(row.table);
        if (keys.size() != 1 || names.contains(keys.first(), Qt::CaseInsensitive)) {
            connection.execute(sql, values);
            return {};
        }
        return connection.scalar(sql + QStringLiteral(" RETURNING ") + keys.first(), values);
    }
    if (names.isEmpty())
        return {};
    QStringList sets, checks;
    QVariantList checkValues;
    for (const QString& name : std::as_const(names))
        sets << name + QStringLiteral(" = ?");
    for (const auto& [column, read] : row.key) {
        checks << OriginalCheck(connection, column, read);
        checkValues << read;
    }
    for (const RowWrite::Column& c : row.columns) {
        const bool checked = std::any_of(row.key.begin(), row.key.end(), [&](const auto& k) {
            return k.first.compare(c.name, Qt::CaseInsensitive) == 0;
        });
        if (checked || !c.checked)
            continue;
        checks << OriginalCheck(connection, c.name, c.read);
        checkValues << c.read;
    }
    if (checks.isEmpty())
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("Insufficient key column information for updating or "
                                      "refreshing."));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(row.table, sets.join(", "), checks.join(" AND "));
    if (connection.execute(sql, values + checkValues) == 0)
        throw AppError(err::RowChanged, kRowChangedText);
    return {};
}

QString replaceMarkers(const QString& sql, const std::function<QString(int)>& with) {
    QString text;
    text.reserve(sql.size() + 16);
    QChar quote;
    int next = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            const QString replacement = with(next);
            if (!replacement.isNull()) {
                ++next;
                text += replacement;
                continue;
            }
        }
        text += c;
    }
    return text;
}

void throwSqlError(const QSqlError& error, const QString& sql) {
    QString text = (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    // Qt closes a PostgreSQL message with its code in brackets, empty when the
    // connection itself failed.
    if (text.endsWith(QLatin1String("()")))
        text = text.chopped(2).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Database failure in: %1").arg(sql);
    const AppError::Cause cause = isDuplicateKey(error)  ? AppError::Cause::DuplicateKey
                                  : isConflict(error)    ? AppError::Cause::Conflict
                                  : isUnavailable(error) ? AppError::Cause::Unavailable
                                                         : AppError::Cause::Other;
    throw AppError(err::DatabaseFailure, text, {}, cause);
}

namespace {

// The server's reason, without the lines the client library adds about a
// connection that closed.
QString LossReason(const QString& text) {
    const QString first = text.section(QLatin1Char('\n'), 0, 0).simplified();
    return first.isEmpty() ? QStringLiteral("The connection to the server was lost.") : first;
}

const QString kTransactionLost = QStringLiteral(
    "The connection to the server was lost during a transaction: nothing of it was written.");

[[noreturn]] void ThrowLost(const QString& reason) {
    throw AppError(err::DatabaseFailure, LossReason(reason), {}, AppError::Cause::ConnectionLost);
}

// How many times the program has waited for the user: its event loop about
// to block for the next event.
quint64 Waits() {
    static quint64 waits = 0;
    static bool watching = false;
    if (!watching && QCoreApplication::instance()) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { ++waits; });
            watching = true;
        }
    }
    return waits;
}

// True when the connection's statement about to run is its first since the
// program last waited for the user: it starts a command.
bool StartsCommand(const QString& connection) {
    static QHash<QString, quint64> seen;
    const quint64 waits = Waits();
    return std::exchange(seen[connection], waits) != waits;
}

// Runs a statement of a connection. A loss of the server's connection fails
// it (lost: the loss is noted; ThrowLost), unless the statement starts a
// command outside any transaction (outside): the loss happened while the
// workstation was idle, before anything of the command was written, so the
// connection is made again (reconnect) and the statement runs once more.
template <class Statement, class Lost, class Outside, class Reconnect>
auto Reconnecting(const QString& connection, Statement&& statement, Lost&& lost, Outside&& outside,
                  Reconnect&& reconnect) {
    const bool starts = StartsCommand(connection);
    for (bool again = false;; again = true) {
        try {
            return statement();
        } catch (const AppError& error) {
            if (!lost())
                throw;
            if (again || !starts || !outside())
                ThrowLost(error.description());
        }
        reconnect();
    }
}

} // namespace

// ---------------------------------------------------------------- ServerAddress

ServerAddress ServerAddress::parse(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (url.userInfo().contains(QLatin1Char(':')) ||
        url.query().contains(QLatin1String("password"), Qt::CaseInsensitive))
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("The database address must not carry a password: the "
                                      "server's own means (a ~/.pgpass file or peer "
                                      "authentication) supply it."));
    ServerAddress server;
    server.database = url.path(QUrl::FullyDecoded).mid(1);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() ||
        (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres")) ||
        url.hasQuery() || url.hasFragment() || server.database.contains(QLatin1Char('/')))
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("The database address must have the form "
                                      "postgresql://user@host:port/database."));
    server.user = url.userName(QUrl::FullyDecoded);
    server.host = url.host(QUrl::FullyDecoded);
    server.port = url.port();
    return server;
}

QString ServerAddress::toString() const {
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += QString::fromLatin1(QUrl::toPercentEncoding(user)) + QLatin1Char('@');
    text += host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    if (port > 0)
        text += QLatin1Char(':') + QString::number(port);
    return text + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(database));
}

// ---------------------------------------------------------------- Connection

Connection::Connection(QString name) : name_(std::move(name)) {}

// Connections are closed by their owners (shut-down, backup, tests): closing one
// during static destruction would outlive Qt's own registry of connections.
Connection::~Connection() = default;

bool Connection::isServerAddress(const QString& item) {
    const QString text = item.trimmed();
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

void Connection::open(const QString& pathOrAddress, Mode mode, const QStringList& requiredTables) {
    close();
    if (isServerAddress(pathOrAddress))
        openServer(pathOrAddress.trimmed(), requiredTables);
    else
        openFile(pathOrAddress, mode, requiredTables);
}

namespace {

// Nobody may write a file without a write bit, root included.
bool Writable(const QFileInfo& file) {
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return file.isWritable() && (file.permissions() & anyWrite);
}

} // namespace

void Connection::openFile(const QString& path, Mode mode, const QStringList& requiredTables) {
    if (path.trimmed().isEmpty())
        throw AppError(err::DatabaseFailure, QStringLiteral("Could not find file ''."));
    const QFileInfo file(path);
    if (mode != Mode::CreateIfMissing) {
        if (!file.isFile())
            throw AppError(
                err::DatabaseFailure,
                QStringLiteral("Could not find file '%1'.").arg(file.absoluteFilePath()));
        if (file.size() == 0)
            throw AppError(err::DatabaseFailure,
                           QStringLiteral("The file is empty: it is not a database."));
        if (mode == Mode::ExistingOnly && !Writable(file))
            throw AppError(err::DatabaseFailure,
                           QStringLiteral("The file is read-only: it cannot be written."));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        QString uri = QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded);
        uri += mode == Mode::ExistingOnly ? "?mode=rw"
               : mode == Mode::ReadOnly   ? "?mode=ro"
                                          : "?mode=rwc";
        db.setDatabaseName(uri);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=15000"));
        if (!db.open()) {
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw AppError(err::DatabaseFailure, error.text());
        }
    }
    engine_ = Engine::SQLite;
    try {
        // A file that is not a database fails on its first read.
        scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        requireTables(requiredTables);
        if (mode != Mode::ReadOnly)
            scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
        writeAhead_ =
            scalar(QStringLiteral("PRAGMA journal_mode")).toString() == QLatin1String("wal");
    } catch (...) {
        close();
        throw;
    }
}

void Connection::requireTables(const QStringList& tables) const {
    for (const QString& table : tables)
        if (!hasTable(table))
            throw AppError(err::DatabaseFailure,
                           QStringLiteral("The table %1 is missing: it is not the database "
                                          "expected.")
                               .arg(table));
}

void Connection::openServer(const QString& address, const QStringList& requiredTables) {
    const ServerAddress server = ServerAddress::parse(address);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        if (!db.isValid()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw AppError(err::DatabaseFailure,
                           QStringLiteral("The PostgreSQL driver of Qt SQL is not installed."));
        }
        db.setHostName(server.host);
        if (server.port > 0)
            db.setPort(server.port);
        db.setUserName(server.user);
        db.setDatabaseName(server.database);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        if (!db.open()) {
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            refuseConnection(error);
        }
    }
    engine_ = Engine::PostgreSQL;
    try {
        prepareSession();
        requireTables(requiredTables);
    } catch (...) {
        close();
        throw;
    }
}

QString Connection::passwordFileWarning() {
    const QString path = qEnvironmentVariableIsSet("PGPASSFILE")
                             ? qEnvironmentVariable("PGPASSFILE")
                             : QDir::home().filePath(QStringLiteral(".pgpass"));
    const QFileInfo file(path);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (!file.isFile() || !(file.permissions() & others))
        return {};
    // The client library's own words, which it writes to standard error only.
    return QStringLiteral("WARNING: password file \"%1\" has group or world access; "
                          "permissions should be u=rw (0600) or less")
        .arg(path);
}

void Connection::refuseConnection(const QSqlError& error) {
    try {
        throwSqlError(error, {});
    } catch (const AppError& refused) {
        const QString warning = passwordFileWarning();
        if (warning.isEmpty() || !refused.description().contains(QLatin1String("password")))
            throw;
        throw AppError(refused.number(), refused.description() + QLatin1Char('\n') + warning,
                       refused.source(), refused.cause());
    }
}

namespace {

// A server session's settings, on the connection and on its readers, sent in
// one exchange:
// - As long as SQLite waits for a busy file: a row another workstation
//   holds in an open transaction fails the write instead of hanging.
// - The planner's default prices a random read as for spinning disks, so
//   it sorts a whole table by text rather than walk the column's index: a
//   list then shows nothing until every row is sorted.
// - Every statement runs as the user waits for it: the server compiles no
//   plan to machine code, which takes longer than a first screen may.
const QString kSessionSettings =
    QStringLiteral("SET lock_timeout = 15000; SET random_page_cost = 1.1; SET jit = off");

} // namespace

void Connection::prepareSession() const {
    execute(kSessionSettings);
}

bool Connection::noteLoss() const {
    if (engine_ != Engine::PostgreSQL || lost_ || !QSqlDatabase::contains(name_) ||
        QSqlDatabase::database(name_, false).isOpen())
        return lost_;
    lost_ = true;
    // The server has ended the transaction with the session.
    if (std::exchange(inTransaction_, false))
        transactionLost_ = true;
    // Rows still to read and prepared statements went with the session.
    reading_ = nullptr;
    kept_.clear();
    return true;
}

void Connection::reconnect() const {
    if (transactionLost_)
        ThrowLost(kTransactionLost);
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (!db.open())
        ThrowLost(db.lastError().databaseText().isEmpty() ? db.lastError().text()
                                                          : db.lastError().databaseText());
    lost_ = false;
    prepareSession();
    if (reconnected_)
        reconnected_();
}

void Connection::close() {
    if (isOpen()) {
        readPendingRows();
        readApartRows();
    }
    for (const QString& reader : QStringList(readers_))
        dropReader(reader);
    writeAhead_ = false;
    inTransaction_ = false;
    lost_ = false;
    transactionLost_ = false;
    kept_.clear();
    columns_.clear();
    keys_.clear();
    if (!QSqlDatabase::contains(name_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

bool Connection::isOpen() const {
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QString Connection::filePath() const {
    if (engine_ != Engine::SQLite || !isOpen())
        return {};
    const QUrl uri(QSqlDatabase::database(name_, false).databaseName());
    return uri.adjusted(QUrl::RemoveQuery).toLocalFile();
}

QSqlDatabase Connection::database() const {
    // A loss that a look-up of the toolkit's own met (the tables, a table's
    // columns) says nothing; the connection is found closed.
    if (noteLoss())
        reconnect();
    const QSqlDatabase db = handle();
    // The rows of a list still being read would be read after this
    // statement's changes (SQLite), or inside its cursor's transaction
    // (PostgreSQL).
    readPendingRows();
    return db;
}

QSqlDatabase Connection::handle() const {
    if (!isOpen())
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("Operation is not allowed when the object is closed."));
    return QSqlDatabase::database(name_, false);
}

std::shared_ptr<QSqlQuery> Connection::keptStatement(const QString& sql, bool forwardOnly,
                                                     bool* prepared) const {
    *prepared = true;
    if (const auto found = kept_.constFind(sql); found != kept_.cend())
        return *found;
    // A few hundred statements at most: past that the program builds texts
    // that do not repeat, and keeping them would only grow.
    constexpr int kMaxKept = 200;
    if (kept_.size() >= kMaxKept)
        kept_.clear();
    auto query = std::make_shared<QSqlQuery>(database());
    query->setForwardOnly(forwardOnly);
    *prepared = query->prepare(sql);
    if (*prepared)
        kept_.insert(sql, query);
    return query;
}

void Connection::forgetStatements(const QString& sql) const {
    static const QRegularExpression definition(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (!definition.match(sql).hasMatch())
        return;
    // A PostgreSQL list's snapshot would hold the change back.
    readApartRows();
    kept_.clear();
    columns_.clear();
    keys_.clear();
}

std::shared_ptr<QSqlQuery> Connection::run(const QString& sql, const QVariantList& values,
                                           bool forwardOnly, Kept kept) const {
    return Reconnecting(
        name_, [&] { return runOnce(sql, values, forwardOnly, kept); },
        [this] { return noteLoss(); }, [this] { return !transactionLost_; },
        [this] { reconnect(); });
}

std::shared_ptr<QSqlQuery> Connection::runOnce(const QString& sql, const QVariantList& values,
                                               bool forwardOnly, Kept kept) const {
    const QSqlDatabase db = database();
    std::shared_ptr<QSqlQuery> query;
    bool done;
    if (values.isEmpty()) {
        // PostgreSQL cannot prepare a statement that defines tables.
        forgetStatements(sql);
        query = std::make_shared<QSqlQuery>(db);
        query->setForwardOnly(forwardOnly);
        done = query->exec(sql);
    } else {
        if (kept == Kept::Yes) {
            query = keptStatement(sql, forwardOnly, &done);
        } else {
            query = std::make_shared<QSqlQuery>(db);
            query->setForwardOnly(forwardOnly);
            done = query->prepare(sql);
        }
        for (int i = 0; i < values.size(); ++i)
            query->bindValue(i, values[i]);
        done = done && query->exec();
    }
    if (!done) {
        const QSqlError error = query->lastError();
        query->finish();
        throwSqlError(error, sql);
    }
    return query;
}

void Connection::undoAlone(const std::function<void()>& work) const {
    if (!inTransaction_) {
        work();
        return;
    }
    const QSqlDatabase db = database();
    RunPlain(db, QStringLiteral("SAVEPOINT ") + kSavepoint);
    try {
        work();
    } catch (...) {
        try {
            RunPlain(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
            RunPlain(db, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
        } catch (const AppError&) {
            // The connection is gone: the first failure is the one to report.
        }
        throw;
    }
    RunPlain(db, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
}

int Connection::executeAlone(const QString& sql, const QVariantList& values) const {
    if (engine_ == Engine::SQLite)
        return execute(sql, values);
    int affected = 0;
    undoAlone([&] { affected = execute(sql, values); });
    return affected;
}

int Connection::execute(const QString& sql, const QVariantList& values) const {
    const auto query = run(sql, values, true, Kept::Yes);
    const int affected = query->numRowsAffected();
    query->finish();
    return affected;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& values) const {
    const auto query = run(sql, values, ForwardOnly(engine_, true), Kept::Yes);
    QVariant result;
    if (query->next())
        result = query->value(0);
    query->finish();
    return result;
}

QVariantList Connection::firstRow(const QString& sql, const QVariantList& values) const {
    const auto query = run(sql, values, ForwardOnly(engine_, true), Kept::Yes);
    QVariantList result;
    if (query->next())
        for (int i = 0; i < query->record().count(); ++i)
            result << query->value(i);
    query->finish();
    return result;
}

QSqlQuery Connection::select(const QString& sql, const QVariantList& values) const {
    return std::move(*run(sql, values, ForwardOnly(engine_, true)));
}

QVector<QVariantList> Connection::selectRows(const QString& sql, const QVariantList& values) const {
    // Every row is read before anything else runs: the statement can be kept.
    const auto query = run(sql, values, ForwardOnly(engine_, true), Kept::Yes);
    const int columns = query->record().count();
    QVector<QVariantList> rows;
    while (query->next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << query->value(i);
        rows << row;
    }
    query->finish();
    return rows;
}

QStringList Connection::sourceTables(const QString& sql, const QVariantList& values) const {
    // A query that is not forward-only names its tables on PostgreSQL too.
    const auto query =
        run(QStringLiteral("SELECT * FROM (%1) AS FONTS LIMIT 0").arg(sql), values, false);
    const QSqlRecord record = query->record();
    QStringList tables;
    for (int i = 0; i < record.count(); ++i)
        tables << record.field(i).tableName();
    query->finish();
    return tables;
}

// ---------------------------------------------------------------- RowSource

namespace {

// A long list on PostgreSQL: the server expects more rows than this. Its
// first screen comes from a cursor planned for its first rows, the rest from
// one planned for every row.
constexpr double kLongListRows = 50000;

// Work, in the server's units of cost, that the server does in about the time
// a first screen may take.
constexpr double kSmallWork = 10000;

// How the server means to run a query: the rows it expects, and its work
// before the first row and for every row, in its units of cost.
struct Plan {
    double rows = 0;
    double firstRow = 0;
    double whole = 0;

    // A shorter list is read whole in one exchange when a cursor would give
    // its first screen no sooner: its work is small, or its first row comes
    // only near the end of its work (its rows are sorted first). Otherwise its
    // rows come through one cursor, planned for every row.
    bool readWhole() const {
        return rows <= kLongListRows && (whole <= kSmallWork || firstRow >= 0.9 * whole);
    }
};

// The plan of a query, from the answer to its EXPLAIN.
Plan PlanOf(QSqlQuery& explain) {
    static const QRegularExpression costs(
        QStringLiteral("cost=([0-9.]+)\\.\\.([0-9.]+) rows=(\\d+)"));
    const QRegularExpressionMatch found =
        explain.next() ? costs.match(explain.value(0).toString()) : QRegularExpressionMatch();
    if (!found.hasMatch())
        return {};
    return {found.captured(3).toDouble(), found.captured(1).toDouble(),
            found.captured(2).toDouble()};
}

// A row's values as one text that two equal rows share and two different
// rows do not: each value with its length, Null apart.
QString RowKey(const QSqlQuery& query, int fields) {
    QString key;
    for (int i = 0; i < fields; ++i) {
        const QVariant value = query.value(i);
        if (value.isNull()) {
            key += QLatin1Char('N');
            continue;
        }
        const QString text = value.toString();
        key += QString::number(text.size()) + QLatin1Char(':') + text;
    }
    return key;
}

// Declares the cursor of a list's transaction for that query, planned for
// that fraction of its rows read, after the statement that comes first (the
// transaction's start, or the end of the cursor declared before), in one
// exchange with the server. A failure rolls the transaction back.
//
// A cursor's plan runs in one server process, without the helpers a plain
// statement may share its work with: a cursor planned for every row keeps its
// sort in memory up to a size where a plain statement's would spill to disk.
// One planned for its first rows keeps the server's own size, which leaves it
// the plans that give the first rows soonest.
void DeclareCursor(const QSqlDatabase& db, const QString& query, double rowsRead,
                   const QString& first) {
    const QString memory =
        rowsRead >= 1 ? QStringLiteral("SET LOCAL work_mem = '64MB'; ") : QString();
    try {
        RunPlain(db, QStringLiteral("%1; SET LOCAL cursor_tuple_fraction = %2; %3"
                                    "DECLARE %4 NO SCROLL CURSOR FOR %5")
                         .arg(first)
                         .arg(rowsRead)
                         .arg(memory, kCursor, query));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

// A query that limits its rows itself: its first screen is not cut from it.
bool HasLimit(const QString& sql) {
    static const QRegularExpression limit(QStringLiteral("\\bLIMIT\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return limit.match(sql).hasMatch();
}

// The cursor of a PostgreSQL list read on demand: its next rows, and its end.
QSqlQuery FetchRows(const QSqlDatabase& db, int rows);
// A plain statement of the list's transaction; its failure ends the
// transaction.
QSqlQuery PlainRows(const QSqlDatabase& db, const QString& sql);
void CloseCursor(const QSqlDatabase& db);

} // namespace

// The rows of a query as a recordset reads them: from a query that hands them
// over as they are asked for or holds them all, or from the cursor of a
// PostgreSQL connection, a batch at a time. The cursor has a read-only
// transaction of its own, ended as soon as the last batch is in or the rest
// of the rows is dropped. Rows read on a reader give it back then.
//
// A long list's first batch comes from a plan for its first rows, which may
// be slow to give every row (an index looked up for each); after it, the rest
// comes from the query planned for every row, in the same snapshot: streamed
// as the server makes its rows when they need nothing of the driver (a plain
// statement's sort may be shared among the server's helpers, a cursor's may
// not), else through a cursor declared anew. The two plans may order rows of
// equal sort keys differently: the rows of the first batch are skipped in the
// rest by their values, so each row comes once and the rows stay in the
// query's order.
class RowSource {
public:
    using Release = std::function<void()>;
    // What asking for the next row gave.
    enum class Step { Row, Waiting, End };

    RowSource(QSqlQuery query, bool onDemand, Release release = {})
        : query_(std::move(query)), onDemand_(onDemand), apart_(bool(release)),
          release_(std::move(release)), sqlite_(SqliteRows::Of(query_)),
          pg_(apart_ ? PgRows::Of(query_) : nullptr) {}
    // A PostgreSQL query's whole answer, read outside a transaction: its rows
    // are the client's, in the snapshot the query ran in, whatever runs on
    // the connection while the list stores them.
    static std::unique_ptr<RowSource> WholeAnswer(QSqlQuery query) {
        return std::unique_ptr<RowSource>(new RowSource(Whole{}, std::move(query)));
    }
    // A SQLite list read on a reader inside a read transaction begun there:
    // its first screen from the query with a LIMIT of firstRows, which first
    // ran, read now; the rest from the whole query on a thread of its own,
    // without the first screen's rows (the two plans may order rows of equal
    // sort keys differently). A first screen of fewer rows is the whole list.
    static std::unique_ptr<RowSource> OnThread(QSqlQuery first, const QSqlDatabase& reader,
                                               const QString& sql, const QVariantList& values,
                                               int firstRows, Release release) {
        std::unique_ptr<RowSource> source(new RowSource(Whole{}, QSqlQuery(reader)));
        source->release_ = std::move(release);
        source->reader_ = reader;
        source->record_ = first.record();
        source->readFirstScreen(std::move(first), sql, values, firstRows);
        return source;
    }
    // The same, the first screen and the rest alike read on the thread: the
    // query's fields are known from its plan (a LIMIT 0), and nothing waits
    // for its first row.
    static std::unique_ptr<RowSource> OnThreadBeside(const QSqlDatabase& reader,
                                                     const QSqlRecord& record, const QString& sql,
                                                     const QVariantList& values, int firstRows,
                                                     Release release) {
        std::unique_ptr<RowSource> source(new RowSource(Whole{}, QSqlQuery(reader)));
        source->release_ = std::move(release);
        source->reader_ = reader;
        source->record_ = record;
        source->readTransaction_ = true;
        source->beside_ = true;
        const QVariant handle = reader.driver()->handle();
        source->thread_ = std::make_unique<SqliteThread>(
            *static_cast<sqlite3* const*>(handle.constData()), sql, values,
            QHash<QByteArray, int>{}, record.count(), firstRows);
        return source;
    }
    // A long PostgreSQL list whose first screen is asked for in the
    // transaction begun on the cursor's connection and taken once the server
    // has answered: its fields come from the query's plan (a LIMIT 0). Where
    // the rows need the driver, the first screen is read now.
    static std::unique_ptr<RowSource> Beside(const QSqlDatabase& cursor, const QString& query,
                                             int firstRows, Release release) {
        const QString firstScreen = query + QStringLiteral(" LIMIT %1").arg(firstRows);
        QSqlQuery fields = PlainRows(cursor, query + QStringLiteral(" LIMIT 0"));
        const std::unique_ptr<PgRows> kinds = PgRows::Of(fields);
        std::unique_ptr<PgFetch> fetcher = kinds ? PgFetch::On(fields, *kinds) : nullptr;
        if (!fetcher)
            return std::make_unique<RowSource>(cursor, query, firstRows, true, std::move(release),
                                               firstScreen);
        std::unique_ptr<RowSource> source(new RowSource(Whole{}, std::move(fields)));
        source->pg_.reset();
        source->release_ = std::move(release);
        source->cursor_ = cursor;
        source->cursorOpen_ = true;
        source->cursorDeclared_ = false;
        source->replan_ = query;
        source->beside_ = true;
        source->fetcher_ = std::move(fetcher);
        source->fetcher_->ask(firstScreen);
        source->asked_ = firstRows;
        return source;
    }
    // A first screen given is read by a plain statement of the transaction,
    // before any cursor: the server may share a sort's work among its helpers.
    RowSource(const QSqlDatabase& cursor, const QString& query, int firstRows, bool replan,
              Release release, const QString& firstScreen = {})
        : onDemand_(true), apart_(true), release_(std::move(release)), cursor_(cursor),
          cursorOpen_(true), cursorDeclared_(firstScreen.isEmpty()),
          replan_(replan ? query : QString()) {
        fetch(firstRows, firstScreen);
    }
    ~RowSource() {
        try {
            finish();
        } catch (const AppError&) {
            // The connection is gone, and the cursor with it.
        }
    }
    RowSource(const RowSource&) = delete;
    RowSource& operator=(const RowSource&) = delete;

    bool onDemand() const { return onDemand_; }
    // Its first rows are read beside the program, not yet taken.
    bool beside() const { return beside_; }
    // Read on a reader rather than on the connection itself.
    bool apart() const { return apart_; }
    QSqlRecord record() const { return reader_.isValid() ? record_ : query_.record(); }
    // The rows come a batch at a time (takeRows), not one by one.
    bool inBatches() const { return reader_.isValid(); }
    // Moves the rows come so far into the store; without any, waits wait
    // milliseconds for some (-1: however long) and answers Waiting.
    Step takeRows(RowStore& store, int wait) {
        if (first_.size() > 0) {
            store.take(first_);
            return thread_ ? Step::Row : Step::End;
        }
        if (!thread_)
            return Step::End;
        switch (thread_->take(store, wait)) {
        case SqliteThread::State::Rows:
            return Step::Row;
        case SqliteThread::State::Waiting:
            return Step::Waiting;
        case SqliteThread::State::End:
            break;
        }
        finish();
        return Step::End;
    }
    // Moves to the next row; a cursor whose batch is used up fetches the next
    // batch of that many rows. A batch the server has not given within wait
    // milliseconds (with -1, however long it takes) is Waiting: asked for
    // again, it is looked at again.
    Step next(int batch, int wait = -1) {
        for (;;) {
            const Step step = nextRow(batch, wait);
            if (step != Step::Row)
                return step;
            if (!replan_.isEmpty()) {
                given_[rowKey()] += 1;
                return step;
            }
            if (given_.isEmpty() || !alreadyGiven())
                return step;
        }
    }
    // Adds the row's values, as many as its fields, to the store.
    void read(RowStore& store, int fields) const {
        if (sqlite_)
            return sqlite_->read(store);
        if (pg_)
            return pg_->read(row(), fetched() ? nullptr : &query_, store);
        for (int i = 0; i < fields; ++i)
            store.addValue(query_.value(i));
        store.endRow();
    }
    void finish() {
        thread_.reset();
        if (reader_.isValid() && std::exchange(readTransaction_, false)) {
            const auto release = qScopeGuard([this] { giveBack(); });
            RunPlain(reader_, QStringLiteral("COMMIT"));
        }
        sqlite_.reset();
        pg_.reset();
        // A batch still asked for is given up before the cursor closes.
        fetcher_.reset();
        query_.finish();
        const auto release = qScopeGuard([this] { giveBack(); });
        if (std::exchange(cursorOpen_, false))
            closeCursor();
    }

private:
    struct Whole {};
    RowSource(Whole, QSqlQuery query)
        : query_(std::move(query)), onDemand_(true), apart_(true), pg_(PgRows::Of(query_)) {}

    void readFirstScreen(QSqlQuery first, const QString& sql, const QVariantList& values,
                         int firstRows) {
        readTransaction_ = true;
        const int columns = first.record().count();
        first_.reset(columns);
        QHash<QByteArray, int> given;
        for (auto rows = SqliteRows::Of(first); rows && rows->next();) {
            given[SqliteRowKey(rows->statement())] += 1;
            rows->read(first_);
        }
        first.finish();
        if (first_.size() < firstRows) {
            finish();
            return;
        }
        const QVariant handle = reader_.driver()->handle();
        thread_ = std::make_unique<SqliteThread>(*static_cast<sqlite3* const*>(handle.constData()),
                                                 sql, values, std::move(given), columns);
    }

    // The batch is one the fetcher took, not the driver's.
    bool fetched() const { return pg_ && pg_->owned(); }
    int row() const { return fetched() ? row_ : query_.at(); }
    QString rowKey() const {
        return pg_ ? pg_->key(row()) : RowKey(query_, query_.record().count());
    }
    Step nextRow(int batch, int wait) {
        if (sqlite_)
            return sqlite_->next() ? Step::Row : Step::End;
        if (fetched() ? ++row_ < pg_->size() : query_.next())
            return Step::Row;
        if (!cursorOpen_)
            return Step::End;
        if (!replan_.isEmpty() && fetcher_ && !fetcher_->asked() && !cursorDeclared_) {
            // The rest as the query's own rows, which the server may sort
            // with its helpers, in the first screen's snapshot.
            fetcher_->stream(std::exchange(replan_, QString()));
        } else if (!replan_.isEmpty() && !(fetcher_ && fetcher_->asked())) {
            // A failed declaration has ended the transaction, and the cursor.
            cursorOpen_ = false;
            DeclareCursor(cursor_, std::exchange(replan_, QString()), 1,
                          cursorDeclared_ ? QStringLiteral("CLOSE ") + kCursor
                                          : QStringLiteral("SET LOCAL cursor_tuple_fraction = 1"));
            cursorOpen_ = true;
            cursorDeclared_ = true;
            if (fetcher_)
                ask(batch);
        }
        if (!fetcher_)
            fetch(batch);
        else if (wait >= 0 && fetcher_->waiting(wait))
            return Step::Waiting;
        else
            take(batch);
        return nextRow(batch, wait);
    }
    // The row is one the first batch gave: it is not given again.
    bool alreadyGiven() {
        const auto found = given_.find(rowKey());
        if (found == given_.end())
            return false;
        if (--found.value() == 0)
            given_.erase(found);
        return true;
    }
    // The next batch through the driver, waiting for it. Once a batch shows
    // that the rows need nothing of the driver, the batches after it are
    // asked for beside it, each as soon as the one before is in.
    // The transaction ends, with its cursor when one was declared.
    void closeCursor() {
        if (cursorDeclared_)
            CloseCursor(cursor_);
        else
            RunPlain(cursor_, QStringLiteral("COMMIT"));
    }
    void fetch(int rows, const QString& plain = {}) {
        try {
            pg_.reset();
            query_ = plain.isEmpty() ? FetchRows(cursor_, rows) : PlainRows(cursor_, plain);
            pg_ = PgRows::Of(query_);
        } catch (...) {
            // The failed fetch has closed the cursor.
            cursorOpen_ = false;
            throw;
        }
        if (ended(query_.size(), rows))
            return;
        if (pg_)
            fetcher_ = PgFetch::On(query_, *pg_);
        if (fetcher_ && replan_.isEmpty())
            ask(rows);
    }
    void ask(int rows) {
        try {
            fetcher_->ask(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(kCursor));
        } catch (...) {
            fetcher_.reset();
            cursorOpen_ = false;
            throw;
        }
        asked_ = rows;
    }
    void take(int rows) {
        if (!fetcher_->asked())
            ask(rows);
        pg_.reset();
        try {
            pg_ = fetcher_->take(rows);
        } catch (...) {
            fetcher_.reset();
            cursorOpen_ = false;
            const auto release = qScopeGuard([this] { giveBack(); });
            try {
                closeCursor();
            } catch (const AppError&) {
                // The connection is gone: the fetch's failure tells why.
            }
            throw;
        }
        row_ = -1;
        if (fetcher_->streamEnded())
            ended(0, 1);
        else if (!fetcher_->asked() && !ended(pg_->size(), asked_) && replan_.isEmpty())
            ask(rows);
    }
    // A short batch is the last: the rows are in, the cursor and the reader
    // can go.
    bool ended(int size, int rows) {
        if (size >= rows)
            return false;
        replan_.clear();
        cursorOpen_ = false;
        fetcher_.reset();
        const auto release = qScopeGuard([this] { giveBack(); });
        closeCursor();
        return true;
    }
    void giveBack() {
        if (const Release release = std::exchange(release_, {}))
            release();
    }

    QSqlQuery query_;
    bool onDemand_;
    bool apart_ = false;
    Release release_; // gives the reader back
    QSqlDatabase cursor_;
    bool cursorOpen_ = false;
    bool cursorDeclared_ = true;         // else the transaction holds no cursor yet
    QString replan_;                     // the query, until it is declared anew
    QHash<QString, int> given_;          // the first batch's rows not met again
    std::unique_ptr<SqliteRows> sqlite_; // SQLite's rows, read from the statement
    std::unique_ptr<PgRows> pg_;         // a cursor's batch, its text read from the answer
    std::unique_ptr<PgFetch> fetcher_;   // asks for the batches beside the driver
    int row_ = -1;                       // the row of such a batch
    int asked_ = 0;                      // the rows the batch asked for
    // A SQLite list read on a thread: its reader, whose read transaction
    // holds the rows' snapshot, its fields, its first screen until taken and
    // the thread that reads the rest.
    QSqlDatabase reader_;
    bool readTransaction_ = false;
    QSqlRecord record_;
    RowStore first_;
    std::unique_ptr<SqliteThread> thread_;
    bool beside_ = false;
};

std::unique_ptr<RowSource> Connection::selectRowSource(const QString& sql,
                                                       const QVariantList& values, bool onDemand,
                                                       int firstRows, bool beside) const {
    if (onDemand && !inTransaction_ && (engine_ == Engine::PostgreSQL || writeAhead_))
        return selectApart(sql, values, firstRows, beside);
    if (!onDemand || engine_ == Engine::PostgreSQL)
        return std::make_unique<RowSource>(select(sql, values), false);
    return std::make_unique<RowSource>(std::move(*run(sql, values, true)), true);
}

std::unique_ptr<RowSource> Connection::selectApart(const QString& sql, const QVariantList& values,
                                                   int firstRows, bool beside) const {
    // A short PostgreSQL list is read whole in one exchange on the connection
    // itself, which is free again once the answer is in; a longer one reads
    // through a cursor on a reader. A list read beside reads on a reader,
    // whatever its length.
    bool longList = beside;
    if (engine_ == Engine::PostgreSQL && !beside) {
        const QString query = WithValues(database(), sql, values);
        const Plan plan = PlanOf(*run(QStringLiteral("EXPLAIN ") + query, {}, false));
        if (plan.readWhole())
            return RowSource::WholeAnswer(std::move(*run(query, {}, false)));
        longList = plan.rows > kLongListRows;
    }
    // A reader the server has let go since its last list fails at once, and
    // is made again once.
    for (int attempt = 0;; ++attempt) {
        const QString reader = takeReader();
        try {
            return selectOnReader(reader, sql, values, firstRows, longList, beside);
        } catch (const AppError&) {
            const bool lost = !QSqlDatabase::database(reader, false).isOpen();
            giveBackReader(reader);
            if (!lost || attempt > 0)
                throw;
        }
    }
}

std::unique_ptr<RowSource> Connection::selectOnReader(const QString& reader, const QString& sql,
                                                      const QVariantList& values, int firstRows,
                                                      bool longList, bool beside) const {
    const QSqlDatabase db = QSqlDatabase::database(reader, false);
    RowSource::Release release = [this, reader] { giveBackReader(reader); };
    if (engine_ == Engine::SQLite && SqliteRows::Usable(db.driver()) && !HasLimit(sql)) {
        RunPlain(db, QStringLiteral("BEGIN"));
        QSqlQuery query(db);
        query.setForwardOnly(true);
        bool done = query.prepare(sql + QStringLiteral(" LIMIT %1").arg(beside ? 0 : firstRows));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!done || !query.exec()) {
            const QSqlError error = query.lastError();
            query.finish();
            RunPlain(db, QStringLiteral("ROLLBACK"));
            throwSqlError(error, sql);
        }
        if (beside) {
            const QSqlRecord record = query.record();
            query.finish();
            return RowSource::OnThreadBeside(db, record, sql, values, firstRows,
                                             std::move(release));
        }
        return RowSource::OnThread(std::move(query), db, sql, values, firstRows,
                                   std::move(release));
    }
    if (engine_ == Engine::SQLite) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        bool done = query.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!done || !query.exec()) {
            const QSqlError error = query.lastError();
            query.finish();
            throwSqlError(error, sql);
        }
        return std::make_unique<RowSource>(std::move(query), true, std::move(release));
    }
    // A cursor lives in a transaction; a long list's two cursors share its snapshot.
    const QString query = WithValues(db, sql, values);
    // A long list's first screen is the query's first rows alone, which a
    // sort the index does not serve finds in one pass over the rows.
    const QString begin = QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    if (longList && !HasLimit(sql)) {
        RunPlain(db, begin);
        if (beside)
            return RowSource::Beside(db, query, firstRows, std::move(release));
        return std::make_unique<RowSource>(db, query, firstRows, true, std::move(release),
                                           query + QStringLiteral(" LIMIT %1").arg(firstRows));
    }
    DeclareCursor(db, query, longList ? 0.1 : 1, begin);
    return std::make_unique<RowSource>(db, query, firstRows, longList, std::move(release));
}

QString Connection::takeReader() const {
    while (!freeReaders_.isEmpty()) {
        const QString reader = freeReaders_.takeLast();
        if (QSqlDatabase::database(reader, false).isOpen())
            return reader;
        dropReader(reader);
    }
    const QString reader = QStringLiteral("%1 rows %2").arg(name_).arg(++readersMade_);
    QSqlDatabase db = QSqlDatabase::cloneDatabase(handle(), reader);
    readers_ << reader;
    try {
        if (!db.open())
            throwSqlError(db.lastError(), {});
        if (engine_ == Engine::PostgreSQL)
            RunPlain(db, kSessionSettings);
    } catch (...) {
        db = QSqlDatabase();
        dropReader(reader);
        throw;
    }
    return reader;
}

void Connection::giveBackReader(const QString& reader) const {
    if (!readers_.contains(reader))
        return;
    if (QSqlDatabase::database(reader, false).isOpen())
        freeReaders_ << reader;
    else
        dropReader(reader);
}

void Connection::dropReader(const QString& reader) const {
    readers_.removeAll(reader);
    freeReaders_.removeAll(reader);
    {
        QSqlDatabase db = QSqlDatabase::database(reader, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(reader);
}

namespace {

QSqlQuery FetchRows(const QSqlDatabase& db, int rows) {
    QSqlQuery query(db);
    const QString sql = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(kCursor);
    if (!query.exec(sql)) {
        const QSqlError error = query.lastError();
        CloseCursor(db);
        throwSqlError(error, sql);
    }
    return query;
}

QSqlQuery PlainRows(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        const QSqlError error = query.lastError();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throwSqlError(error, sql);
    }
    return query;
}

void CloseCursor(const QSqlDatabase& db) {
    QSqlQuery close(db);
    // A cursor that failed ended its transaction's use: the rollback ends both.
    const bool closed = close.exec(QStringLiteral("CLOSE ") + kCursor);
    RunPlain(db, closed ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
}

} // namespace

void Connection::readingOnDemand(Recordset* recordset) const {
    readPendingRows();
    reading_ = recordset;
}

void Connection::readPendingRows() const {
    if (const QPointer<Recordset> recordset = std::exchange(reading_, nullptr))
        recordset->readAll();
}

void Connection::readingApart(Recordset* recordset) const {
    apart_.removeAll(nullptr);
    apart_ << recordset;
}

void Connection::readApartRows() const {
    for (const QPointer<Recordset>& recordset : std::exchange(apart_, {}))
        if (recordset)
            recordset->readAll();
}

bool Connection::hasTable(const QString& table) const {
    return database().tables().contains(table, Qt::CaseInsensitive);
}

bool Connection::hasIndex(const QString& index) const {
    const QVariant found =
        engine_ == Engine::PostgreSQL
            ? scalar(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = "
                                    "current_schema() AND indexname = ?"),
                     {FoldedName(index)})
            : scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' "
                                    "AND name = ? COLLATE NOCASE"),
                     {index});
    return found.toInt() > 0;
}

QString Connection::tableName(const QString& table) const {
    return engine_ == Engine::PostgreSQL ? FoldedName(table) : table;
}

QStringList Connection::columns(const QString& table) const {
    const QString key = table.toUpper();
    if (const auto found = columns_.constFind(key); found != columns_.cend())
        return *found;
    const QStringList names = FieldNames(database().record(tableName(table)));
    if (!names.isEmpty())
        columns_.insert(key, names);
    return names;
}

namespace {

// Text whatever its width: CHAR, VARCHAR, TEXT and their case-insensitive
// forms; a memo only where it is declared one (MEMO_TEXT, the server's MEMO).
Connection::ColumnType TypeFromDeclaration(const QString& declared) {
    using Type = Connection::ColumnType;
    const QString type = declared.toUpper();
    if (type.startsWith(QLatin1String("DATA_TEXT")))
        return Type::Date;
    if (type.startsWith(QLatin1String("MEMO")))
        return Type::Memo;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")))
        return Type::Text;
    return Type::Other;
}

} // namespace

Connection::ColumnType Connection::columnType(const QString& table, const QString& column) const {
    const QString key = table.toUpper();
    auto found = types_.constFind(key);
    if (found == types_.cend()) {
        QHash<QString, ColumnType> types;
        // A PostgreSQL column of a domain is known by the domain's name; the
        // case-insensitive text is a type of its own (its udt_name).
        const QVector<QVariantList> rows =
            engine_ == Engine::PostgreSQL
                ? selectRows(
                      QStringLiteral("SELECT column_name, COALESCE(domain_name, udt_name) FROM "
                                     "information_schema.columns WHERE table_schema = "
                                     "current_schema() AND table_name = ?"),
                      {tableName(table)})
                : selectRows(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"),
                             {table});
        for (const QVariantList& row : rows)
            types.insert(row.at(0).toString().toUpper(), TypeFromDeclaration(row.at(1).toString()));
        if (!types.isEmpty())
            found = types_.insert(key, types);
        else
            return ColumnType::Unknown;
    }
    return found->value(column.toUpper(), ColumnType::Unknown);
}

QStringList Connection::primaryKey(const QString& table) const {
    const QString key = table.toUpper();
    if (const auto found = keys_.constFind(key); found != keys_.cend())
        return *found;
    const QStringList names = FieldNames(database().primaryIndex(tableName(table)));
    if (!columns(table).isEmpty())
        keys_.insert(key, names);
    return names;
}

void Connection::failed(const QSqlError& error, const QString& sql) const {
    if (noteLoss())
        ThrowLost(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    throwSqlError(error, sql);
}

void Connection::beginTransaction() const {
    Reconnecting(
        name_, [this] { beginOnce(); }, [this] { return noteLoss(); },
        [this] { return !transactionLost_; }, [this] { reconnect(); });
}

void Connection::beginOnce() const {
    QSqlDatabase db = database();
    if (engine_ == Engine::SQLite) {
        // A transaction that began as a reader cannot become a writer while
        // another connection writes: it fails at once, whatever the busy
        // wait. Beginning as the writer waits for the file instead.
        RunPlain(db, QStringLiteral("BEGIN IMMEDIATE"));
    } else if (!db.transaction()) {
        throwSqlError(db.lastError(), QStringLiteral("BEGIN"));
    }
    inTransaction_ = true;
}

void Connection::commit() const {
    if (std::exchange(transactionLost_, false))
        ThrowLost(kTransactionLost);
    QSqlDatabase db = database();
    const bool committed = db.commit();
    // A refused COMMIT ends a PostgreSQL transaction; SQLite keeps it open
    // until the rollback.
    if (committed || engine_ == Engine::PostgreSQL)
        inTransaction_ = false;
    if (!committed)
        failed(db.lastError(), QStringLiteral("COMMIT"));
}

void Connection::rollback() const {
    // A transaction cut off by the connection's loss ended with it.
    transactionLost_ = false;
    // A refused COMMIT has ended the PostgreSQL transaction already.
    if (engine_ == Engine::PostgreSQL && !inTransaction_)
        return;
    QSqlDatabase db = database();
    inTransaction_ = false;
    if (!db.rollback())
        failed(db.lastError(), QStringLiteral("ROLLBACK"));
}

QString Connection::nullSafeEquals(const QString& column) const {
    if (engine_ == Engine::PostgreSQL)
        return column + QStringLiteral(" IS NOT DISTINCT FROM ?");
    return column + QStringLiteral(" IS ?");
}

QString Connection::forUpdate() const {
    return engine_ == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

QString Connection::currentTimestampExpression() const {
    if (engine_ == Engine::PostgreSQL)
        return QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')");
    return QStringLiteral("datetime('now', 'localtime')");
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset(const Connection& connection, QString sql, QVariantList values,
                     QObject* parent)
    : QObject(parent), connection_(&connection), sql_(std::move(sql)), values_(std::move(values)) {}

Recordset::~Recordset() {
    close();
}

QString Recordset::source() const {
    if (values_.isEmpty())
        return sql_;
    QStringList parts;
    for (const QVariant& v : values_)
        parts << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
    return sql_ + QStringLiteral(" [") + parts.join(QStringLiteral("] [")) + QStringLiteral("]");
}

void Recordset::open() {
    if (open_)
        close();
    readRows();
    open_ = true;
    registry::add(this);
    emit rowsReset();
    emit currentChanged();
}

void Recordset::openBeside() {
    if (open_)
        close();
    beside_ = true;
    const auto done = qScopeGuard([this] { beside_ = false; });
    readRows();
    open_ = true;
    registry::add(this);
    emit rowsReset();
    emit currentChanged();
    besideFirst_ = true;
    if (!pending_ || !pending_->beside())
        QTimer::singleShot(0, this, [this] { tellFirstRows(); });
}

void Recordset::tellFirstRows() {
    if (!std::exchange(besideFirst_, false))
        return;
    // The first row read beside becomes current, as it would on opening.
    if (current_ < 0 && !visible_.isEmpty())
        setCurrent(0);
    emit firstRowsRead();
}

void Recordset::close() {
    besideFirst_ = false;
    if (!open_)
        return;
    dropPending();
    registry::remove(this);
    open_ = false;
    rows_.reset(0);
    edited_.clear();
    deleted_ = {};
    visible_ = {};
    current_ = -1;
    mode_ = EditMode::None;
    emit rowsReset();
}

void Recordset::reopen(const QString& sql, const QVariantList& values) {
    close();
    sql_ = sql;
    values_ = values;
    open();
}

void Recordset::requery() {
    if (!open_)
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("Operation is not allowed when the object is closed."));
    mode_ = EditMode::None;
    readRows();
    emit rowsReset();
    emit currentChanged();
}

bool Recordset::sortHeld(const QVector<SortKey>& keys, const QString& sortedSql) {
    if (!open_ || pending_ || mode_ != EditMode::None || keys.isEmpty())
        return false;
    std::vector<SortField> fields;
    for (const SortKey& key : keys) {
        if (key.field < 0 || key.field >= fields_.size())
            return false;
        fields.push_back(
            {[this, field = key.field](int row) { return cell(row, field); }, key.descending});
    }
    // The store itself takes the order, as if the database had given it: a
    // filter set or lifted later keeps it.
    const std::vector<int> order =
        sortedRows(rows_.size(), fields,
                   connection_->engine() == Connection::Engine::PostgreSQL ? SortEngine::PostgreSQL
                                                                           : SortEngine::SQLite);
    std::vector<int> place(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        place[std::size_t(order[i])] = int(i);
    rows_.reorder(order);
    std::unordered_map<int, Row> edited;
    for (auto& [row, edit] : edited_)
        edited.emplace(place[std::size_t(row)], std::move(edit));
    edited_ = std::move(edited);
    if (!deleted_.empty()) {
        std::vector<bool> deleted(deleted_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            deleted[i] = deleted_[std::size_t(order[i])];
        deleted_ = std::move(deleted);
    }
    applyFilter();
    registry::remove(this);
    sql_ = sortedSql;
    registry::add(this);
    current_ = visible_.isEmpty() ? -1 : 0;
    emit rowsReset();
    emit currentChanged();
    return true;
}

namespace {
// The rows a list reads when it opens (more than a screen), and at a time
// as its grid scrolls or a row far down is needed.
constexpr int kFirstRows = 200;
constexpr int kRowsAtATime = 2000;
// While the program is idle a list reads as many rows at a time as take about
// this long: a grid stays responsive, and a list of many rows is read in few
// steps, each of which its grid shows.
constexpr qint64 kIdleSliceNs = 6'000'000;
constexpr int kMostRowsAtATime = 100'000;
// A list read beside looks this often for its first rows.
constexpr int kBesideLookMs = 2;
// What needs every row reads the rest in steps this large.
constexpr int kRestAtATime = 20'000;

// The rows that take about that long, read at the pace of rows in took.
qint64 FittedRows(qint64 rows, qint64 took, qint64 time) {
    return std::clamp(rows * time / took, qint64(kRowsAtATime), qint64(kMostRowsAtATime));
}
} // namespace

Recordset::Row Recordset::emptyRow() const {
    return {std::make_unique<QVariant[]>(fields_.size()), nullptr};
}

void Recordset::readRow() {
    pending_->read(rows_, int(fields_.size()));
}

Recordset::Edit& Recordset::editOf(Row& row) const {
    if (!row.edit) {
        row.edit = std::make_unique<Edit>();
        row.edit->original = std::make_unique<QVariant[]>(fields_.size());
        std::copy_n(row.values.get(), fields_.size(), row.edit->original.get());
        row.edit->changed.assign(fields_.size(), false);
    }
    return *row.edit;
}

bool Recordset::changed(const Row& row, int field) const {
    return row.edit && row.edit->changed[field];
}

const QVariant& Recordset::original(const Row& row, int field) const {
    return row.edit ? row.edit->original[field] : row.values[field];
}

void Recordset::reserve(int more) {
    // Room for the rows about to come, growing by half at least, so that a
    // list read in batches is not moved once a batch.
    rows_.reserve(more);
    const std::size_t wanted = std::size_t(rows_.size()) + std::size_t(more);
    if (visible_.capacity() < qsizetype(wanted))
        visible_.reserve(
            std::max(qsizetype(wanted), visible_.capacity() + visible_.capacity() / 2));
}

void Recordset::readRows() {
    dropPending();
    const bool searched = !searched_.text.isEmpty();
    pending_ = connection_->selectRowSource(
        searched ? QStringLiteral("SELECT * FROM (%1) AS CERCA WHERE %2").arg(sql_, searched_.text)
                 : sql_,
        searched ? values_ + searched_.values : values_, onDemand_ && (!filter_ || searched),
        kFirstRows, beside_);
    const bool onDemand = pending_->onDemand();
    const QSqlRecord record = pending_->record();
    fields_.clear();
    fieldTables_.clear();
    fieldTablesAsked_ = false;
    for (int i = 0; i < record.count(); ++i) {
        fields_ << record.fieldName(i);
        fieldTables_ << record.field(i).tableName();
    }
    rows_.reset(int(fields_.size()));
    edited_.clear();
    deleted_ = {};
    visible_.clear();
    mode_ = EditMode::None;
    if (onDemand) {
        // The rows come with the reset that follows, not one by one; rows
        // read beside come as they are read.
        if (!pending_->beside())
            readPending(kFirstRows, false);
        if (pending_) {
            if (pending_->apart())
                connection_->readingApart(this);
            else
                connection_->readingOnDemand(this);
            queueIdleRead();
        }
    } else {
        while (pending_->next(kRowsAtATime) == RowSource::Step::Row)
            readRow();
        dropPending();
        applyFilter();
    }
    current_ = visible_.isEmpty() ? -1 : 0;
}

bool Recordset::readPending(int count, bool announce, int wait) {
    if (!pending_)
        return false;
    const int first = rows_.size();
    reserve(std::min(count, kRowsAtATime));
    RowSource::Step step = RowSource::Step::Row;
    try {
        while (step == RowSource::Step::Row && rows_.size() - first < count) {
            if (pending_->inBatches()) {
                step = pending_->takeRows(rows_, wait);
                continue;
            }
            step = pending_->next(count, wait);
            if (step == RowSource::Step::Row)
                readRow();
        }
    } catch (...) {
        // A batch that cannot be fetched ends the reading; the rows of the
        // batches before it stay.
        rows_.truncate(first);
        dropPending();
        throw;
    }
    const int read = rows_.size() - first;
    if (read > 0) {
        // Read on demand only while no filter is set, or the database has
        // applied it: every row is visible.
        if (announce)
            emit rowsAboutToBeAppended(first, first + read - 1);
        for (int i = 0; i < read; ++i)
            visible_.push_back(first + i);
        if (announce)
            emit rowsAppended();
    }
    if (step == RowSource::Step::End)
        dropPending();
    return step == RowSource::Step::Waiting;
}

void Recordset::readMore(int count) {
    readPending(count);
}

void Recordset::readAll() {
    while (pending_)
        readPending(kRestAtATime);
}

void Recordset::queueIdleRead(int delay) {
    // One read queued at a time, however often the list is read anew.
    if (std::exchange(idleReadQueued_, true))
        return;
    QTimer::singleShot(delay, this, [this] {
        idleReadQueued_ = false;
        if (!besideFirst_) {
            readIdleSlice();
            if (pending_)
                queueIdleRead();
            return;
        }
        // Until its first rows are in, it only looks whether they are, and
        // the window answers meanwhile without waiting for the database.
        const bool first = rowsRead() == 0;
        bool waiting = false;
        try {
            if (first)
                waiting = readPending(kFirstRows, true, 0);
            else
                readIdleSlice();
        } catch (const AppError& error) {
            besideFirst_ = false;
            close();
            emit readFailed(error);
            return;
        }
        if (pending_)
            queueIdleRead(first && waiting && rowsRead() == 0 ? kBesideLookMs : 0);
        if (rowsRead() >= kFirstRows || !pending_)
            tellFirstRows();
    });
}

// Reads rows for about one slice of time, each step sized by the time the
// step before took: a list read faster than expected is read in one go, and
// its grid laid out and drawn once for it.
// A batch the server is still working on ends the slice once the slice's
// time is up.
void Recordset::readIdleSlice() {
    QElapsedTimer slice;
    slice.start();
    qint64 rows = idleRows_;
    qint64 left = kIdleSliceNs;
    while (pending_) {
        const qint64 before = slice.nsecsElapsed();
        if (readPending(int(rows), true, int(std::max<qint64>(left / 1'000'000, 1))))
            return;
        const qint64 took = std::max<qint64>(1, slice.nsecsElapsed() - before);
        idleRows_ = int(FittedRows(rows, took, kIdleSliceNs));
        left = kIdleSliceNs - slice.nsecsElapsed();
        if (left <= 0)
            return;
        rows = FittedRows(rows, took, left);
    }
}

void Recordset::dropPending() {
    if (!pending_)
        return;
    const std::unique_ptr<RowSource> source = std::move(pending_);
    if (connection_->reading_ == this)
        connection_->reading_ = nullptr;
    connection_->apart_.removeAll(this);
    try {
        source->finish();
    } catch (const AppError&) {
        // The connection is gone, and the rest of the rows with it.
    }
}

bool Recordset::hasRow(int position) const {
    auto* self = const_cast<Recordset*>(this);
    while (position >= rowsRead() && pending_)
        self->readPending(kRowsAtATime);
    return position >= 0 && position < rowsRead();
}

int Recordset::recordCount() const {
    const_cast<Recordset*>(this)->readAll();
    return rowsRead();
}

void Recordset::applyFilter() {
    visible_.clear();
    if (!filter_)
        visible_.reserve(qsizetype(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i)
        if ((deleted_.empty() || !deleted_[std::size_t(i)]) &&
            (!filter_ || filter_(RowValues(*this, i))))
            visible_.push_back(i);
}

void Recordset::setFilter(RowFilter filter, const Condition& condition) {
    if (!pending_ && searched_.text.isEmpty())
        return setFilter(std::move(filter));
    // The rows read are not the whole list: the database finds those the
    // condition takes, and the list's own rows come back without one.
    filter_ = std::move(filter);
    searched_ = filter_ ? condition : Condition{};
    if (searched_.text.isEmpty())
        filter_ = {};
    readRows();
    emit rowsReset();
    emit currentChanged();
}

Recordset::Condition Recordset::textContains(int field, const QString& text) const {
    QString name = fields_.at(field);
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QString like = connection_->engine() == Connection::Engine::PostgreSQL ? "ILIKE" : "LIKE";
    return {QStringLiteral("\"%1\" %2 ?").arg(name, like) + likeEscape, {likeAnywhere(text)}};
}

void Recordset::setFilter(RowFilter filter) {
    if (!searched_.text.isEmpty()) {
        // The list's own rows, read on demand again.
        searched_ = {};
        filter_ = {};
        readRows();
    }
    // Without a filter before or after, no row needs reading.
    if (filter || filter_)
        readAll();
    filter_ = std::move(filter);
    if (!pending_)
        applyFilter();
    current_ = visible_.isEmpty() ? -1 : 0;
    emit rowsReset();
    emit currentChanged();
}

int Recordset::absolutePosition() const {
    if (bof() || eof())
        return 0;
    return current_ + 1;
}

void Recordset::setCurrent(int position) {
    if (mode_ == EditMode::AddNew)
        cancelUpdate();
    current_ = position;
    emit currentChanged();
}

void Recordset::moveToPosition(int position) {
    if (position < 1 || isEmpty())
        return;
    hasRow(position - 1);
    setCurrent(std::min(position, rowsRead()) - 1);
}

void Recordset::setAbsolutePosition(int position) {
    if (position < 1 || !hasRow(position - 1))
        throw AppError(err::NoCurrentRow,
                       QStringLiteral("Either BOF or EOF is True, or the current record has "
                                      "been deleted."));
    setCurrent(position - 1);
}

void Recordset::moveFirst() {
    setCurrent(visible_.isEmpty() ? -1 : 0);
}
void Recordset::moveLast() {
    setCurrent(recordCount() - 1);
}

void Recordset::moveNext() {
    if (eof())
        throw AppError(err::NoCurrentRow,
                       QStringLiteral("Either BOF or EOF is True, or the current record has "
                                      "been deleted."));
    setCurrent(current_ + 1);
}

void Recordset::movePrevious() {
    if (bof())
        throw AppError(err::NoCurrentRow,
                       QStringLiteral("Either BOF or EOF is True, or the current record has "
                                      "been deleted."));
    setCurrent(current_ - 1);
}

int Recordset::fieldIndex(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Recordset::isTextField(int field) const {
    if (!std::exchange(fieldTablesAsked_, true) &&
        std::all_of(fieldTables_.cbegin(), fieldTables_.cend(),
                    [](const QString& table) { return table.isEmpty(); }))
        fieldTables_ = connection_->sourceTables(sql_, values_);
    const QString& table = fieldTables_.at(field);
    if (!table.isEmpty()) {
        const auto type = connection_->columnType(table, fields_.at(field));
        if (type != Connection::ColumnType::Unknown)
            return type == Connection::ColumnType::Text;
    }
    // A computed field, or one renamed by the query: text when every value
    // read so far is (both engines give a column's numbers as numbers).
    for (int row = 0; row < rows_.size(); ++row) {
        if (!deleted_.empty() && deleted_[std::size_t(row)])
            continue;
        const QVariant value = cell(row, field);
        if (!value.isNull() && value.typeId() != QMetaType::QString)
            return false;
    }
    return true;
}

int Recordset::column(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0)
        throw AppError(err::NoSuchField,
                       QStringLiteral("Item cannot be found in the collection corresponding to "
                                      "the requested name or ordinal: %1")
                           .arg(field));
    return i;
}

Recordset::Row& Recordset::currentRow() {
    if (mode_ == EditMode::AddNew)
        return pendingNew_;
    if (bof() || eof())
        throw AppError(err::NoCurrentRow,
                       QStringLiteral("Either BOF or EOF is True, or the current record has "
                                      "been deleted."));
    const int index = visible_[current_];
    auto [found, added] = edited_.try_emplace(index);
    if (added) {
        found->second = emptyRow();
        rows_.read(index, found->second.values.get());
    }
    return found->second;
}

QVariant Recordset::currentValue(int field) const {
    if (mode_ == EditMode::AddNew)
        return pendingNew_.values[field];
    if (bof() || eof())
        throw AppError(err::NoCurrentRow,
                       QStringLiteral("Either BOF or EOF is True, or the current record has "
                                      "been deleted."));
    return cell(visible_[current_], field);
}

QVariant Recordset::cell(int row, int field) const {
    if (!edited_.empty())
        if (const auto found = edited_.find(row); found != edited_.end())
            return found->second.values[field];
    return rows_.value(row, field);
}

QVariant Recordset::value(const QString& field) const {
    return currentValue(column(field));
}

QVariant Recordset::valueAt(int position, int col) const {
    hasRow(position);
    return cell(visible_[position], col);
}

void Recordset::setValue(const QString& field, const QVariant& value) {
    const int i = column(field);
    Row& row = currentRow();
    Edit& edit = editOf(row);
    if (mode_ == EditMode::None)
        mode_ = EditMode::Edit;
    row.values[i] = value;
    edit.changed[i] = true;
}

QVariant Recordset::originalValue(const QString& field) const {
    const int i = column(field);
    if (mode_ != EditMode::AddNew && !bof() && !eof())
        if (const auto found = edited_.find(visible_[current_]); found != edited_.end())
            return original(found->second, i);
    return currentValue(i);
}

void Recordset::setStoredValue(const QString& field, const QVariant& value) {
    const int i = column(field);
    Row& row = currentRow();
    row.values[i] = value;
    if (row.edit) {
        row.edit->original[i] = value;
        row.edit->changed[i] = false;
    }
    if (mode_ == EditMode::AddNew)
        return;
    // The store holds it too: a dropped edit goes back to it.
    const int index = visible_[current_];
    std::vector<QVariant> stored(std::size_t(fields_.size()));
    rows_.read(index, stored.data());
    stored[std::size_t(i)] = value;
    rows_.replace(index, stored.data());
    if (!row.edit)
        edited_.erase(index);
}

void Recordset::addNew() {
    if (mode_ != EditMode::None)
        update();
    // The new row goes after every row of the query.
    readAll();
    pendingNew_ = emptyRow();
    editOf(pendingNew_);
    mode_ = EditMode::AddNew;
}

void Recordset::cancelUpdate() {
    if (mode_ == EditMode::Edit && !bof() && !eof())
        // The row as it was read is the one in the store.
        edited_.erase(visible_[current_]);
    mode_ = EditMode::None;
    emit currentChanged();
}

void Recordset::requireUpdateTable() const {
    if (updateTable_.isEmpty())
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("Current Recordset does not support updating."));
}

QStringList Recordset::keyColumns(const QStringList& tableColumns) const {
    const QStringList keys = connection_->primaryKey(updateTable_);
    return keys.isEmpty() ? tableColumns : keys;
}

void Recordset::update() {
    if (mode_ == EditMode::None)
        return;
    requireUpdateTable();
    if (mode_ == EditMode::AddNew) {
        insertRow(pendingNew_);
        rows_.append(pendingNew_.values.get());
        if (!deleted_.empty())
            deleted_.push_back(false);
        pendingNew_ = {};
        mode_ = EditMode::None;
        applyFilter();
        const int added = visible_.indexOf(rows_.size() - 1);
        current_ = added >= 0 ? added : recordCount();
        emit rowsReset();
    } else {
        // The statement would read the rest first, under the row's feet.
        readAll();
        Row& row = currentRow();
        const int index = visible_[current_];
        updateRow(row);
        // The row written goes back to the store as it now stands.
        rows_.replace(index, edited_.at(index).values.get());
        edited_.erase(index);
        mode_ = EditMode::None;
    }
    emit currentChanged();
}

RowWrite Recordset::writeOf(const QString& table, const Row& row) const {
    const QStringList columns = connection_->columns(table);
    const QStringList keys = connection_->primaryKey(table);
    RowWrite write;
    write.table = table;
    write.isNew = mode_ == EditMode::AddNew;
    for (int i = 0; i < fields_.size(); ++i) {
        if (!columns.contains(fields_[i], Qt::CaseInsensitive))
            continue;
        if (changed(row, i))
            write.columns.append(
                {fields_[i], write.isNew ? QVariant() : original(row, i), row.values[i]});
        if (!write.isNew && (keys.isEmpty() || keys.contains(fields_[i], Qt::CaseInsensitive)))
            write.key.append({fields_[i], original(row, i)});
    }
    return write;
}

RowWrite Recordset::pendingWrite(const QString& table) const {
    RowWrite write;
    write.table = table;
    if (mode_ == EditMode::AddNew)
        return writeOf(table, pendingNew_);
    if (bof() || eof())
        return write;
    if (const auto found = edited_.find(visible_[current_]);
        mode_ == EditMode::Edit && found != edited_.end())
        return writeOf(table, found->second);
    // Nothing changed: the row is still named, for whatever goes with it.
    const QStringList columns = connection_->columns(table);
    const QStringList keys = connection_->primaryKey(table);
    for (int i = 0; i < fields_.size(); ++i)
        if (columns.contains(fields_[i], Qt::CaseInsensitive) &&
            (keys.isEmpty() || keys.contains(fields_[i], Qt::CaseInsensitive)))
            write.key.append({fields_[i], currentValue(i)});
    return write;
}

void Recordset::setWriter(const QString& table, Writer writer) {
    updateTable_ = table;
    writer_ = std::move(writer);
}

QVariant Recordset::write(const RowWrite& row) const {
    return writer_ ? writer_(row) : writeRow(*connection_, row);
}

void Recordset::insertRow(Row& row) {
    const QVariant number = write(writeOf(updateTable_, row));
    if (number.isValid())
        if (const int numbered = fieldIndex(connection_->primaryKey(updateTable_).value(0));
            numbered >= 0)
            row.values[numbered] = number;
    row.edit.reset();
    ReadBack(*connection_, updateTable_, fields_, row.values.get());
}

void Recordset::updateRow(Row& row) {
    write(writeOf(updateTable_, row));
    row.edit.reset();
}

void Recordset::deleteCurrent() {
    requireUpdateTable();
    readAll();
    if (mode_ == EditMode::AddNew) {
        cancelUpdate();
        return;
    }
    Row& row = currentRow();
    const QStringList columns = connection_->columns(updateTable_);
    const QStringList keys = keyColumns(columns);
    QStringList checks;
    QVariantList checkValues;
    for (int i = 0; i < fields_.size(); ++i) {
        if (!keys.contains(fields_[i], Qt::CaseInsensitive))
            continue;
        checks << OriginalCheck(*connection_, fields_[i], original(row, i));
        checkValues << original(row, i);
    }
    if (checks.isEmpty())
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("Insufficient key column information for updating or "
                                      "refreshing."));
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(updateTable_, checks.join(" AND "));
    if (connection_->execute(sql, checkValues) == 0)
        throw AppError(err::RowChanged, kRowChangedText);
    mode_ = EditMode::None;
    const int index = visible_[current_];
    edited_.erase(index);
    deleted_.resize(std::size_t(rows_.size()));
    deleted_[std::size_t(index)] = true;
    const int keep = current_;
    applyFilter();
    current_ = std::min(keep, recordCount());
    emit rowsReset();
    emit currentChanged();
}

bool Recordset::find(const std::function<bool(const Recordset&)>& test) {
    readAll();
    const int start = std::max(current_, 0);
    for (int p = start; p < recordCount(); ++p) {
        current_ = p;
        if (test(*this)) {
            emit currentChanged();
            return true;
        }
    }
    current_ = recordCount();
    emit currentChanged();
    return false;
}

// ---------------------------------------------------------------- registry

namespace registry {

namespace {
struct Entry {
    QString key;
    QPointer<Recordset> recordset;
};
QVector<Entry>& entries() {
    static QVector<Entry> list;
    return list;
}
int indexOf(const QString& key) {
    for (int i = 0; i < entries().size(); ++i)
        if (entries()[i].key == key)
            return i;
    return -1;
}
} // namespace

void add(Recordset* recordset) {
    const QString key = recordset->source();
    if (indexOf(key) < 0)
        entries().push_back({key, recordset});
}

void remove(const Recordset* recordset) {
    const int i = indexOf(recordset->source());
    if (i >= 0)
        entries().remove(i);
}

void closeAll() {
    const QVector<Entry> all = std::exchange(entries(), {});
    for (const Entry& e : all)
        if (e.recordset && e.recordset->isOpen())
            e.recordset->close();
    entries().clear();
}

int count() {
    return int(entries().size());
}

Recordset* find(const QString& source) {
    const int i = indexOf(source);
    return i < 0 ? nullptr : entries()[i].recordset.data();
}

} // namespace registry

} // namespace platform
