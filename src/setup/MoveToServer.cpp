/*
 * Copies a firm's data from an SQLite file into a PostgreSQL database as one all-or-nothing step.
 * MoveMainDatabase opens both connections and holds a read transaction on the file, while Move
 * holds the write transaction on the server and takes the tables one by one through MoveTable. The
 * list of tables and their order come from the schema resources; the file's own tables are only
 * checked against that list. A failed check or statement during the move travels up as an
 * exception: Move rolls the server back, MoveMainDatabase closes both connections, and the caller
 * receives the error.
 */
#include "setup/MoveToServer.h"

#include "platform/db.h"
#include "platform/error.h"
#include "setup/Installer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <optional>

namespace setup {

namespace {

using platform::AppError;
using platform::Connection;

// The added sentence holds only while each call comes before Move begins its transaction or inside
// the try block that rolls it back. Do not call this after the commit.
[[noreturn]] void Refuse(const QString& text) {
    throw AppError(platform::err::DatabaseFailure,
                   text + QStringLiteral(" Nothing was moved: the file is as it was."));
}

// A main table of this version with the statements of its schema file.
struct SchemaTable {
    QString name;
    QStringList statements;
};

// The file name without ".sql" is the table's name, and the name order of the files is the order
// in which Move creates and fills the tables.
QVector<SchemaTable> MainTables() {
    const QDir dir(QStringLiteral(":/schema/main"));
    QVector<SchemaTable> tables;
    for (const QString& entry : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        tables.push_back(
            {QFileInfo(entry).completeBaseName(), SchemaStatements(dir.filePath(entry))});
    return tables;
}

bool IsInsert(const QString& statement) {
    return statement.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive);
}

// A name read from the server's catalogue, as SQL may name it.
QString Quoted(QString name) {
    // The replace works on the by-value copy. A name such as a"b becomes "a""b", and the outer
    // quotes keep PostgreSQL from folding capitals to lower case, so the catalogue's exact
    // spelling is found.
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// The tables of the server database's schema that hold a row, whoever made them.
QStringList TablesWithRows(const Connection& server) {
    QStringList filled;
    for (const QVariantList& row :
         server.selectRows(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                          "WHERE table_schema = current_schema() AND "
                                          "table_type = 'BASE TABLE' ORDER BY table_name"))) {
        const QString table = row.at(0).toString();
        // LIMIT 1 stops at the first row, so a large table costs no full count; an invalid result
        // means the table is empty.
        if (server.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Quoted(table))).isValid())
            filled << table.toUpper();
    }
    return filled;
}

// The tables of the file, SQLite's own left out.
QStringList FileTables(const Connection& file) {
    // In LIKE a bare underscore matches any one character, so it is escaped to leave out only
    // names that really begin with "sqlite_".
    QStringList tables;
    for (const QVariantList& row : file.selectRows(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                            "LIKE 'sqlite\\_%' ESCAPE '\\'")))
        tables << row.at(0).toString();
    return tables;
}

// The columns the server numbers itself (the payments' key).
QStringList NumberedColumns(const Connection& server, const QString& table) {
    // The schema's table names go unquoted into SQL, which PostgreSQL folds to lower case; the
    // catalogue must therefore be asked for the lower-case name.
    QStringList columns;
    for (const QVariantList& row : server.selectRows(
             QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                            "table_schema = current_schema() AND table_name = ? AND "
                            "is_identity = 'YES'"),
             {table.toLower()}))
        columns << row.at(0).toString();
    return columns;
}

// The highest number the file ever gave the column, a deleted row's included.
qint64 LastNumber(const Connection& file, const QString& table, const QString& column) {
    // MAX over an empty table gives Null, which toLongLong turns into 0.
    qint64 last =
        file.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table)).toLongLong();
    // SQLite has this table only once a table with AUTOINCREMENT was created, so it is looked for
    // before it is read. With keys up to 7 left and key 9 deleted, MAX gives 7, seq gives 9, and
    // the result is 9.
    if (file.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"))
            .isValid())
        last = std::max(last, file.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE "
                                                         "name = ? COLLATE NOCASE"),
                                          {table})
                                  .toLongLong());
    return last;
}

// Two columns and two rows give "VALUES (?, ?), (?, ?)", so the caller binds the values row after
// row in column order. OVERRIDING SYSTEM VALUE lets the file's own keys into an identity column
// that would otherwise insist on numbering the rows itself.
QString InsertText(const QString& table, const QStringList& columns, int rows, bool numbered) {
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList values;
    values.fill(row, rows);
    return QStringLiteral("INSERT INTO %1 (%2) %3VALUES %4")
        .arg(table, columns.join(QStringLiteral(", ")),
             numbered ? QStringLiteral("OVERRIDING SYSTEM VALUE ") : QString(),
             values.join(QStringLiteral(", ")));
}

// The rows go in statements of many rows each, read from the file a page at
// a time in the order SQLite keeps them.
void CopyRows(const Connection& file, const Connection& server, const QString& table,
              const QStringList& columns, bool numbered) {
    // Holds a statement to about 1000 bound values: 12 columns give 83 rows, or 996 values, and a
    // page of 1660 rows. The max keeps one row per statement for a table wider than 1000 columns.
    // The column list must not be empty, as its size divides.
    const int perStatement = std::max(1, 1000 / int(columns.size()));
    // Each page starts after the last rowid read instead of using OFFSET, so later pages do not
    // walk the earlier rows again.
    const QString page = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? ORDER BY rowid "
                                        "LIMIT %3")
                             .arg(columns.join(QStringLiteral(", ")), table)
                             .arg(perStatement * 20);
    // Rowids may be negative, so the reading does not start from 0.
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        const QVector<QVariantList> rows = file.selectRows(page, {after});
        if (rows.isEmpty())
            return;
        // The last statement of a page may be shorter: 200 rows at 83 a statement go as 83, 83 and
        // 34.
        for (qsizetype first = 0; first < rows.size(); first += perStatement) {
            const qsizetype count = std::min<qsizetype>(perStatement, rows.size() - first);
            // The rowid leads each row only for paging; mid(1) drops it so that the values match
            // the column list.
            QVariantList values;
            for (qsizetype r = first; r < first + count; ++r)
                values += rows[r].mid(1);
            server.execute(InsertText(table, columns, int(count), numbered), values);
        }
        // Correct only because the page is ordered by rowid: the last row holds the highest one
        // read.
        after = rows.constLast().at(0).toLongLong();
    }
}

// The rows moved; none when the file lacks the table.
std::optional<qint64> MoveTable(const Connection& file, const Connection& server,
                                const SchemaTable& table) {
    // When the file has the table, the schema's INSERT statements are skipped. Those first rows
    // would collide with the file's rows or spoil the count below.
    const bool inFile = file.hasTable(table.name);
    // A table the file lacks starts as a new installation has it.
    if (!server.hasTable(table.name))
        for (const QString& statement : table.statements)
            if ((!inFile || !IsInsert(statement)) && !ColumnThere(server, statement))
                server.execute(StatementFor(server, statement));
    // No value differs from 0: an empty table of the file still counts as a moved table in Move.
    if (!inFile)
        return std::nullopt;
    // The check runs one way only. A server column that the file lacks is left out of the INSERT
    // and takes its default.
    const QStringList columns = file.columns(table.name);
    const QStringList serverColumns = server.columns(table.name);
    for (const QString& column : columns)
        if (!serverColumns.contains(column, Qt::CaseInsensitive))
            Refuse(QStringLiteral("The file's table %1 holds the column %2, which this version "
                                  "of Pelvanor does not know.")
                       .arg(table.name, column));
    const QStringList numbered = NumberedColumns(server, table.name);
    // The error is thrown again through Refuse to put the table's name in front of the server's
    // message.
    try {
        CopyRows(file, server, table.name, columns, !numbered.isEmpty());
    } catch (const AppError& error) {
        Refuse(table.name + QStringLiteral(": ") + error.description());
    }
    // After setval the next key is one higher, so 9 leads to 10. A column with no number yet is
    // skipped, since 0 lies below the lowest value an ordinary sequence accepts.
    for (const QString& column : numbered)
        if (const qint64 last = LastNumber(file, table.name, column); last > 0)
            server.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?)"),
                          {table.name.toLower(), column, last});
    // The server's count sees the rows just inserted because it runs in the same transaction, and
    // a difference can still undo them.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table.name;
    const qint64 inFileRows = file.scalar(count).toLongLong();
    const qint64 onServer = server.scalar(count).toLongLong();
    if (inFileRows != onServer)
        Refuse(QStringLiteral("%1: %2 rows in the file, %3 on the server.")
                   .arg(table.name)
                   .arg(inFileRows)
                   .arg(onServer));
    return inFileRows;
}

MovedData Move(const Connection& file, const Connection& server) {
    const QVector<SchemaTable> schema = MainTables();
    QStringList known;
    for (const SchemaTable& table : schema)
        known << table.name;
    // Checked before the transaction opens, so a file with an unknown table is refused before
    // anything is written.
    for (const QString& table : FileTables(file))
        if (!known.contains(table, Qt::CaseInsensitive))
            Refuse(QStringLiteral("The file holds the table %1, which this version of Pelvanor "
                                  "does not know.")
                       .arg(table));
    MovedData moved;
    server.beginTransaction();
    try {
        // Must come before the tables are installed: the first rows of a table that the file lacks
        // would otherwise count as existing data.
        const QStringList filled = TablesWithRows(server);
        if (!filled.isEmpty())
            Refuse(QStringLiteral("The server database already holds data (%1): a firm's data "
                                  "moves only into an empty database.")
                       .arg(filled.join(QStringLiteral(", "))));
        InstallServerTypes(server);
        for (const SchemaTable& table : schema)
            if (const std::optional<qint64> rows = MoveTable(file, server, table)) {
                moved.rows += *rows;
                ++moved.tables;
            }
        server.commit();
    } catch (...) {
        // Catches every exception type, as PostgreSQL can also undo the tables created in this
        // transaction.
        server.rollback();
        throw;
    }
    // The planner's statistics, which a load of many rows leaves behind.
    for (const SchemaTable& table : schema)
        server.execute(QStringLiteral("ANALYZE ") + table.name);
    return moved;
}

} // namespace

MovedData MoveMainDatabase(const QString& path, const QString& serverAddress) {
    Connection file(QStringLiteral("setup-move-file"));
    file.open(path, Connection::Mode::ReadOnly, {QStringLiteral("USUARIS")});
    Connection server(QStringLiteral("setup-move-server"));
    MovedData moved;
    try {
        // Opened inside the try block, so that a failed connection or version check also closes
        // the file.
        server.open(serverAddress);
        RequireServerVersion(server);
        // One reading of the file: what a program that still has it open
        // writes meanwhile is not half moved.
        file.execute(QStringLiteral("BEGIN"));
        moved = Move(file, server);
        // Only ends the reading; the file was opened read-only and there is nothing to keep.
        file.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        server.close();
        file.close();
        throw;
    }
    server.close();
    file.close();
    return moved;
}

} // namespace setup
