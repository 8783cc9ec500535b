#include "platform/sqliterows.h"

#include "platform/db.h"
#include "platform/driverlibrary.h"
#include "platform/rowstore.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <sqlite3.h>

namespace platform {

namespace {

bool SameLibrary(const QSqlDriver* driver) {
    static const bool same =
        DriverCallsOurLibrary(driver, "sqlite3_step", reinterpret_cast<void*>(&sqlite3_step));
    return same;
}

sqlite3_stmt* Statement(const QSqlQuery& query) {
    const QSqlResult* result = query.result();
    if (!result || !query.isActive() || !query.isSelect() || query.at() != QSql::BeforeFirstRow)
        return nullptr;
    const QVariant handle = result->handle();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0 || !SameLibrary(query.driver()))
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

} // namespace

bool SqliteRows::Usable(const QSqlDriver* driver) {
    return SameLibrary(driver);
}

std::unique_ptr<SqliteRows> SqliteRows::Of(const QSqlQuery& query) {
    sqlite3_stmt* statement = Statement(query);
    // The driver steps to the first row as it runs the query; a query that
    // gave no row is left to the driver.
    if (!statement || sqlite3_data_count(statement) == 0)
        return nullptr;
    return std::unique_ptr<SqliteRows>(new SqliteRows(statement));
}

bool SqliteRows::next() {
    if (done_)
        return false;
    if (!std::exchange(onFirst_, false)) {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_DONE) {
            done_ = true;
            return false;
        }
        if (result != SQLITE_ROW) {
            done_ = true;
            sqlite3* db = sqlite3_db_handle(statement_);
            throwSqlError(QSqlError(QStringLiteral("Unable to fetch row"),
                                    QString::fromUtf8(sqlite3_errmsg(db)),
                                    QSqlError::StatementError,
                                    QString::number(sqlite3_extended_errcode(db))),
                          QString::fromUtf8(sqlite3_sql(statement_)));
        }
    }
    return true;
}

// Each value as the driver gives it: whole numbers as 64-bit integers, real
// numbers as doubles, Null as a null text, blobs as bytes and the rest as
// text. The text is taken as stored, in UTF-8, which the driver has SQLite
// turn into UTF-16 first: the same text, without SQLite's allocations.
void SqliteRows::Read(sqlite3_stmt* statement_, RowStore& store) {
    const int columns = sqlite3_data_count(statement_);
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(statement_, i)) {
        case SQLITE_INTEGER:
            store.addLongLong(sqlite3_column_int64(statement_, i));
            break;
        case SQLITE_FLOAT:
            store.addDouble(sqlite3_column_double(statement_, i));
            break;
        case SQLITE_NULL:
            store.addNull(QMetaType::QString);
            break;
        case SQLITE_BLOB:
            store.addBytes(static_cast<const char*>(sqlite3_column_blob(statement_, i)),
                           sqlite3_column_bytes(statement_, i));
            break;
        default:
            store.addText(reinterpret_cast<const char*>(sqlite3_column_text(statement_, i)),
                          sqlite3_column_bytes(statement_, i));
            break;
        }
    }
    store.endRow();
}

} // namespace platform
