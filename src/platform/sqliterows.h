#pragma once

// The rows of a SELECT the SQLite driver has run, stepped and read straight
// from its statement, with the values the driver itself would give: a long
// list is read without the driver's row cache and its copy of every value.

#include <QSqlQuery>
#include <QVariant>
#include <memory>

struct sqlite3_stmt;
class QSqlDriver;

namespace platform {

class RowStore;

class SqliteRows {
public:
    // The rows of a query that has run and not moved yet, when its driver is
    // SQLite's, built on the SQLite library this program uses, and it stands
    // on its first row; otherwise nullptr, and the query is read as it is.
    // The query keeps the statement: the rows go before it is finished.
    static std::unique_ptr<SqliteRows> Of(const QSqlQuery& query);
    // Whether the driver is built on the SQLite library this program uses,
    // whose calls may then go to its connections straight.
    static bool Usable(const QSqlDriver* driver);

    // Moves to the next row; false past the last. A failed step throws.
    bool next();
    // Adds the row's values, one for each column, to the store.
    void read(RowStore& store) const { Read(statement_, store); }
    // The same of any statement standing on a row.
    static void Read(sqlite3_stmt* statement, RowStore& store);
    sqlite3_stmt* statement() const { return statement_; }

private:
    explicit SqliteRows(sqlite3_stmt* statement) : statement_(statement) {}

    sqlite3_stmt* statement_;
    bool onFirst_ = true;
    bool done_ = false;
};

} // namespace platform
