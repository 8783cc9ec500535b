#pragma once

#include "platform/error.h"
#include "platform/rowstore.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace platform {

class Recordset;
class RowSource;

// The address of a database on a PostgreSQL server,
// "postgresql://user@host:port/database"; each part but the scheme may be left
// out, and the server's client library's defaults apply. An address that
// carries a password, options or anything else is refused, and the refusal
// repeats nothing of it.
struct ServerAddress {
    QString user;
    QString host;
    int port = -1;
    QString database;

    static ServerAddress parse(const QString& address);
    QString toString() const;
};

// A named connection to one database: a SQLite file, or a database on a
// PostgreSQL server named by an address "postgresql://user@host:port/database".
// A SQLite database is opened from an existing file only: a missing file is an
// error, never a new empty database. A server address carries no password: the
// server's own means (~/.pgpass, peer authentication) supply it.
//
// A statement with values that execute, scalar or firstRow runs is prepared
// once and kept for its next run (a look-up done row after row); a statement
// that creates, alters or drops a table lets every kept statement go.
//
// Inside a transaction a failed statement ends the transaction's use: the
// owner rolls back. Where a routine handles a failure and goes on (a lock
// refused by the key, a number another workstation took first), it runs
// the statements under undoAlone.
//
// A server connection that is lost (the server restarted or stopped, the
// network failed) is made again by the next statement, once the server
// answers. The statement that met the loss fails with
// AppError::Cause::ConnectionLost, and so does every statement of the
// transaction it cut off, up to its rollback: nothing of that transaction is
// written, and nothing after it runs outside it. A statement that finds the
// server still away fails the same way.
class Connection {
public:
    explicit Connection(QString name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    enum class Engine { SQLite, PostgreSQL };
    // True when the text names a database on a server rather than a file.
    static bool isServerAddress(const QString& item);
    // The server's client ignores a password file (~/.pgpass, or the one
    // PGPASSFILE names) that others may read, and says so on standard error
    // only: its warning, or empty text when the file is missing or private.
    // A server that refuses a connection for want of a password shows it too.
    static QString passwordFileWarning();

    // ReadOnly: an existing file, only read: nothing of it changes, its
    // journal mode included.
    enum class Mode { ExistingOnly, CreateIfMissing, ReadOnly };
    // A server database must exist already: the mode applies to files. An
    // existing file is refused when it is empty or cannot be written. Every
    // table of requiredTables must be there. All of this is checked before
    // anything is written, the journal mode included, so a refused file is
    // left exactly as it was.
    void open(const QString& pathOrAddress, Mode mode = Mode::ExistingOnly,
              const QStringList& requiredTables = {});
    void close();
    bool isOpen() const;
    const QString& name() const { return name_; }
    Engine engine() const { return engine_; }
    // The absolute path of the open SQLite file; empty for a server database.
    QString filePath() const;

    // Runs one statement with its values bound in order; returns the rows it touched.
    int execute(const QString& sql, const QVariantList& values = {}) const;
    // First column of the first row, or an invalid value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // The values of the first row; empty when there is no row.
    QVariantList firstRow(const QString& sql, const QVariantList& values = {}) const;
    // Every row of a query, each row's values in the order of its columns.
    QVector<QVariantList> selectRows(const QString& sql, const QVariantList& values = {}) const;

    // Tables and columns are found whatever the letter case of their names
    // (PostgreSQL keeps unquoted names in lower case). Columns come as the
    // database names them.
    bool hasTable(const QString& table) const;
    // An index of that name, on any table.
    bool hasIndex(const QString& index) const;
    QStringList columns(const QString& table) const;
    // The primary key's columns; empty when the table has none.
    QStringList primaryKey(const QString& table) const;
    // What a column holds by its declared type: text (CHAR, VARCHAR, TEXT and
    // their case-insensitive forms), a memo (MEMO_TEXT, the server's MEMO), a
    // date (DATA_TEXT: ISO text), or
    // anything else (numbers, yes/no). Unknown for a column the table does not
    // have. Read once per table and connection.
    enum class ColumnType { Unknown, Text, Memo, Date, Other };
    ColumnType columnType(const QString& table, const QString& column) const;

    // A transaction that will write: on SQLite it takes the file's write lock
    // as it begins, waiting the busy timeout for another writer.
    void beginTransaction() const;
    void commit() const;
    void rollback() const;
    // Runs work whose failure the caller handles while its transaction goes
    // on: inside a transaction, under a savepoint of its own, so that a
    // failure undoes the work's statements alone and the transaction stays
    // usable (PostgreSQL refuses every statement after a failed one up to
    // the rollback). Outside a transaction it just runs.
    void undoAlone(const std::function<void()>& work) const;
    // One statement run as undoAlone runs its work, returning the rows it
    // touched. SQLite undoes a statement it refuses alone and keeps the
    // transaction going: only PostgreSQL needs the savepoint.
    int executeAlone(const QString& sql, const QVariantList& values) const;

    // Runs after each reconnection to the server, before the statement that
    // made it: what the lost session held (advisory locks, settings) is taken
    // again. Its failure fails that statement.
    void setReconnected(std::function<void()> handler) { reconnected_ = std::move(handler); }

    // SQL that differs between engines.
    QString nullSafeEquals(const QString& column) const;
    QString currentTimestampExpression() const;
    // Ends a SELECT whose rows the transaction is about to decide on and
    // write: PostgreSQL locks them until the transaction ends (" FOR
    // UPDATE"); a SQLite transaction holds the whole file already (empty).
    QString forUpdate() const;

private:
    friend class Recordset;
    friend class RowSource;
    QSqlDatabase database() const;
    // The database as it stands, without reading the rows of a list first.
    QSqlDatabase handle() const;
    // Runs a query and returns it before its first row, every row already read:
    // other statements may run on the connection while the caller walks it.
    QSqlQuery select(const QString& sql, const QVariantList& values = {}) const;
    // The table each column of a query comes from, empty for a computed one;
    // the query is planned, not run.
    QStringList sourceTables(const QString& sql, const QVariantList& values) const;
    // The rows of a query, read as the caller asks for them when onDemand
    // (SQLite steps the statement; PostgreSQL fetches them from a cursor, a
    // batch at a time, the first batch of firstRows now), else read at once.
    // Rows read on demand are read in a snapshot of their own taken as the
    // query runs: other statements run meanwhile and the rows stay as they
    // were when it ran. They are read on a connection of their own (a
    // reader), but for a short PostgreSQL list, whose whole answer comes in
    // one exchange on this connection, which is free again then. Inside a
    // transaction, whose rows no other connection sees, they are read on
    // this connection: at once on PostgreSQL; on SQLite as asked for, the
    // recordset naming itself with readingOnDemand, and before any other
    // statement runs on the connection it reads its other rows. So are they
    // on a SQLite file whose journal would have the reader hold its writes.
    // With beside, rows read apart do not wait for their first rows: the
    // recordset takes them as they come (RowSource::beside).
    std::unique_ptr<RowSource> selectRowSource(const QString& sql, const QVariantList& values,
                                               bool onDemand, int firstRows,
                                               bool beside = false) const;
    std::unique_ptr<RowSource> selectApart(const QString& sql, const QVariantList& values,
                                           int firstRows, bool beside) const;
    std::unique_ptr<RowSource> selectOnReader(const QString& reader, const QString& sql,
                                              const QVariantList& values, int firstRows,
                                              bool longList, bool beside) const;
    void readingOnDemand(Recordset* recordset) const;
    void readingApart(Recordset* recordset) const;
    void readPendingRows() const;
    // Every list still reading apart reads its other rows.
    void readApartRows() const;
    // The readers: one free, made when none is; given back once its rows are
    // read or dropped, and closed with the connection.
    QString takeReader() const;
    void giveBackReader(const QString& reader) const;
    void dropReader(const QString& reader) const;
    void openFile(const QString& path, Mode mode, const QStringList& requiredTables);
    void openServer(const QString& address, const QStringList& requiredTables);
    [[noreturn]] static void refuseConnection(const QSqlError& error);
    void prepareSession() const;
    // After a failure: true when the server's connection is gone, which is
    // then noted for the next statement to make it again.
    bool noteLoss() const;
    void reconnect() const;
    // Raises a failure of the connection itself (COMMIT, ROLLBACK).
    [[noreturn]] void failed(const QSqlError& error, const QString& sql) const;
    void beginOnce() const;
    void requireTables(const QStringList& tables) const;
    enum class Kept { No, Yes };
    std::shared_ptr<QSqlQuery> run(const QString& sql, const QVariantList& values, bool forwardOnly,
                                   Kept kept = Kept::No) const;
    std::shared_ptr<QSqlQuery> runOnce(const QString& sql, const QVariantList& values,
                                       bool forwardOnly, Kept kept) const;
    std::shared_ptr<QSqlQuery> keptStatement(const QString& sql, bool forwardOnly,
                                             bool* prepared) const;
    void forgetStatements(const QString& sql) const;
    QString tableName(const QString& table) const;

    QString name_;
    Engine engine_ = Engine::SQLite;
    mutable bool inTransaction_ = false;
    // The server's connection is gone; the next statement makes it again,
    // unless a transaction it cut off has not been rolled back yet.
    mutable bool lost_ = false;
    mutable bool transactionLost_ = false;
    std::function<void()> reconnected_;
    // Prepared statements and the tables' columns and keys, by text and name.
    mutable QHash<QString, std::shared_ptr<QSqlQuery>> kept_;
    mutable QHash<QString, QStringList> columns_;
    mutable QHash<QString, QStringList> keys_;
    mutable QHash<QString, QHash<QString, ColumnType>> types_;
    mutable QPointer<Recordset> reading_;
    // A SQLite file in write-ahead logging, whose readers never hold a writer.
    bool writeAhead_ = false;
    mutable QStringList readers_;
    mutable QStringList freeReaders_;
    mutable int readersMade_ = 0;
    mutable QVector<QPointer<Recordset>> apart_;
};

// The statement with each "?" marker outside quotes replaced by what with()
// gives for it, the markers counted from 0; a marker it gives a null text for
// stays as it is.
QString replaceMarkers(const QString& sql, const std::function<QString(int)>& with);

// Throws the failure of a statement as the program's error.
[[noreturn]] void throwSqlError(const QSqlError& error, const QString& sql);

// One row that a writer writes: a new row inserted, or an existing one
// updated. The key names the existing row by its key columns as they were
// read; each column written carries the value it held as read (nothing, for
// a new row) and the value it takes.
struct RowWrite {
    struct Column {
        QString name;
        QVariant read;
        QVariant value;
        // False: written whatever the row holds (a value that follows
        // another, a row just made).
        bool checked = true;
    };
    QString table;
    bool isNew = false;
    QVector<std::pair<QString, QVariant>> key;
    QVector<Column> columns;

    // The column written of that name (letter case aside); none when it is not written.
    const Column* column(const QString& name) const;
    // The key column's value as read; invalid when the key has no such column.
    QVariant keyValue(const QString& name) const;
};

// Writes the row on the connection. A new row is inserted with its columns;
// a one-column key left without a value is numbered by the database, and
// that number is returned (invalid otherwise). An existing row is updated
// where its key and each column written still hold what was read: a row
// another connection deleted or changed in one of those columns is refused
// with err::RowChanged and nothing is written. An update with no column
// runs nothing.
QVariant writeRow(const Connection& connection, const RowWrite& row);

// A client-side recordset: every row is read when it is opened, then the caller
// moves over them, edits the current one and writes it back. A recordset that
// reads on demand (a list) reads its first rows when it opens and the others
// as they are needed: as its grid scrolls, while the program is idle, as soon
// as anything needs them all (the count, the last row, find, filter, a write)
// and before any other statement runs on its connection. It means the same as
// one that reads every row at once: the same rows, count and positions. Writes go to one
// table (the update table) with bound values; an update or delete checks the
// row's key and the original values of the changed columns, so a row that
// another connection changed or deleted meanwhile is refused with
// err::RowChanged. Opening registers the recordset in the registry of open
// recordsets and closing unregisters it.
class Recordset : public QObject {
    Q_OBJECT
public:
    Recordset(const Connection& connection, QString sql, QVariantList values = {},
              QObject* parent = nullptr);
    ~Recordset() override;

    // The table written back to by update, addNew and deleteCurrent.
    void setUpdateTable(const QString& table) { updateTable_ = table; }
    const QString& updateTable() const { return updateTable_; }
    // What update writes is handed to the writer instead, which writes it
    // (and whatever goes with it) and returns the number a new row's key took
    // (invalid: none); a failure reaches update's caller with the edit
    // pending. Deleting stays with the table.
    using Writer = std::function<QVariant(const RowWrite& row)>;
    void setWriter(const QString& table, Writer writer);
    // The pending edit of the current row as a write into the table: the
    // columns of the table that the edit changed, the key as read. A new row
    // has no key. The edit stays pending.
    RowWrite pendingWrite(const QString& table) const;

    void setReadOnDemand(bool onDemand) { onDemand_ = onDemand; }
    void open();
    // Opens a recordset read on demand without waiting for its first rows:
    // the query runs beside the program (on a thread of its own on SQLite;
    // on PostgreSQL the program goes on while the server works), and the
    // recordset holds no row until firstRowsRead() says its first screen is
    // in, or every row when there are fewer. readFailed() says the read
    // failed instead; the recordset is closed then. Closing or destroying it
    // stops the query at once. Rows that cannot be read apart (inside a
    // transaction, a SQLite file without write-ahead logging) are read as
    // open() reads them, and the signal comes once the program is idle.
    void openBeside();
    // Opened beside, its first screen not in yet.
    bool readingBeside() const { return besideFirst_; }
    void close();
    bool isOpen() const { return open_; }
    // The rows read so far (a grid shows these); recordCount reads them all.
    int rowsRead() const { return int(visible_.size()); }
    bool canReadMore() const { return bool(pending_); }
    void readMore(int rows);
    void readAll();
    // Opens again with another query text (a list sorted by another column).
    void reopen(const QString& sql, const QVariantList& values = {});
    // Reads the rows again; the current row becomes the first.
    void requery();
    // A field of an order, and whether from its greatest value down.
    struct SortKey {
        int field;
        bool descending = false;
    };
    // Puts the rows in the order the query sorted by those fields gives
    // (platform/rowsort.h), without asking the database, the first row
    // current, and takes sortedSql, the query text of that order, for the
    // reads to come: only when every row of the query is held and none is
    // being edited. False otherwise, and nothing changes.
    bool sortHeld(const QVector<SortKey>& keys, const QString& sortedSql);

    const QString& sql() const { return sql_; }
    const QVariantList& values() const { return values_; }
    // The query text together with its values: the registry key.
    QString source() const;

    int recordCount() const;
    // True when the query gave no row; reads its first row at most.
    bool isEmpty() const { return !hasRow(0); }
    // Makes the row at that 1-based position current, or the last row when
    // there are fewer: the rows up to it are read, never the rest.
    void moveToPosition(int position);
    bool bof() const { return current_ < 0 || visible_.isEmpty(); }
    bool eof() const { return visible_.isEmpty() || (current_ >= 0 && !hasRow(current_)); }
    // 1-based position of the current row; 0 when there is none.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    const QStringList& fieldNames() const { return fields_; }
    int fieldIndex(const QString& field) const; // -1 when absent, letter case ignored
    // True when the field is a column declared as text (not a memo, a date, a
    // number or yes/no). A computed field, or one the query renamed, is text
    // when no value read, filtered out or not, is a number (both engines hand
    // numbers over as numbers); without any value it counts as text.
    bool isTextField(int field) const;
    QVariant value(const QString& field) const;
    QVariant valueAt(int position, int column) const; // 0-based visible row
    void setValue(const QString& field, const QVariant& value);
    // The field of the current row as it was read, before any pending edit.
    QVariant originalValue(const QString& field) const;
    // The field of the current row as another statement has stored it since
    // it was read: its value and its original alike, so no update writes or
    // checks it. A pending edit of that field is dropped.
    void setStoredValue(const QString& field, const QVariant& value);

    enum class EditMode { None, Edit, AddNew };
    EditMode editMode() const { return mode_; }
    void addNew();
    void update();
    void cancelUpdate();
    void deleteCurrent();

    // Moves to the first row, from the current one on, that the test accepts.
    bool find(const std::function<bool(const Recordset&)>& test);
    // The values of one row by their field's place, each read as it is asked for.
    class RowValues {
    public:
        RowValues(const Recordset& recordset, int row) : recordset_(recordset), row_(row) {}
        QVariant operator[](int field) const { return recordset_.cell(row_, field); }

    private:
        const Recordset& recordset_;
        int row_;
    };
    // Shows only the rows the test accepts; an empty test shows every row.
    using RowFilter = std::function<bool(RowValues row)>;
    void setFilter(RowFilter filter);
    // The same test as a condition on the query's fields, its values bound:
    // a list not read whole yet asks the database for the rows it accepts
    // (every row the condition takes, the test takes too), read on demand
    // like the whole list, instead of reading every row first.
    struct Condition {
        QString text; // "CAMP LIKE ? ESCAPE '\\'"
        QVariantList values;
    };
    void setFilter(RowFilter filter, const Condition& condition);
    // The condition that a text field holds the text, letter case aside
    // (SQLite's LIKE sets aside the case of ASCII letters only).
    Condition textContains(int field, const QString& text) const;
    bool isFiltered() const { return bool(filter_); }

signals:
    void firstRowsRead();
    void readFailed(const platform::AppError& error);
    void rowsReset();
    void currentChanged();
    // Rows read on demand, added at the end.
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();

private:
    // A row being edited keeps its values as read and which fields changed.
    struct Edit {
        std::unique_ptr<QVariant[]> original;
        std::vector<bool> changed;
    };
    // A row's values in one allocation, while it is being edited or added,
    // with the marks of the edit; the rows read are held in the store.
    struct Row {
        std::unique_ptr<QVariant[]> values;
        std::unique_ptr<Edit> edit;
    };
    // The current row, taken out of the store to be edited.
    Row& currentRow();
    QVariant currentValue(int field) const;
    // A row's value by its index in the store, as edited if it is.
    QVariant cell(int row, int field) const;
    int column(const QString& field) const; // throws NoSuchField
    void readRows();
    void readRow();
    Row emptyRow() const;
    Edit& editOf(Row& row) const;
    bool changed(const Row& row, int field) const;
    const QVariant& original(const Row& row, int field) const;
    void reserve(int more);
    // Reads on until the 0-based visible row is there; false when there is none.
    bool hasRow(int position) const;
    // Reads up to that many rows; stops at a batch the server has not given
    // within wait milliseconds (-1: however long) and answers true.
    bool readPending(int rows, bool announce = true, int wait = -1);
    void queueIdleRead(int delay = 0);
    void readIdleSlice();
    // Signals firstRowsRead once, when opened beside.
    void tellFirstRows();
    void dropPending();
    void applyFilter();
    void setCurrent(int position);
    QStringList keyColumns(const QStringList& tableColumns) const;
    RowWrite writeOf(const QString& table, const Row& row) const;
    QVariant write(const RowWrite& row) const;
    void insertRow(Row& row);
    void updateRow(Row& row);
    void requireUpdateTable() const;

    const Connection* connection_;
    QString sql_;
    QVariantList values_;
    QString updateTable_;
    Writer writer_;
    bool open_ = false;
    bool onDemand_ = false;
    std::unique_ptr<RowSource> pending_; // the rows not read yet
    bool idleReadQueued_ = false;
    // Opening beside, and then its first screen not in yet.
    bool beside_ = false;
    bool besideFirst_ = false;
    int idleRows_ = 2000; // the rows an idle read takes, fitted to their time
    QStringList fields_;
    // The table each field comes from; empty when computed. A PostgreSQL
    // query read on demand names none: they are asked for when needed.
    mutable QStringList fieldTables_;
    mutable bool fieldTablesAsked_ = false;
    RowStore rows_;
    // The rows of the store being edited, by their index there.
    std::unordered_map<int, Row> edited_;
    // The rows of the store deleted; empty while none is.
    std::vector<bool> deleted_;
    QVector<int> visible_; // indexes into rows_
    RowFilter filter_;
    // The condition the rows read were asked for with; empty while they are
    // the query's own.
    Condition searched_;
    int current_ = -1; // index into visible_
    EditMode mode_ = EditMode::None;
    Row pendingNew_;
};

// The registry of open recordsets, keyed by query text and values, compared
// exactly. At most one recordset per key; the registry does not own them.
namespace registry {
void add(Recordset* recordset);
void remove(const Recordset* recordset);
void closeAll();
int count();
Recordset* find(const QString& source);
} // namespace registry

} // namespace platform
