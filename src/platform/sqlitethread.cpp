/*
 * Runs a query on a worker thread and passes its rows to the caller through a queue of batches.
 * run() drives read(), which prepares, binds and steps the statement and fills a store; hand()
 * queues that store and take() empties the queue on the caller's side. The queue, done_ and
 * failure_ are shared under mutex_, while skip_ belongs to the worker once it has started. A
 * failure is noted before the last hand() sets done_, so take() can deliver the earlier rows first
 * and then throw it.
 */
#include "platform/sqlitethread.h"

#include "platform/db.h"
#include "platform/error.h"
#include "platform/sqliterows.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <chrono>
#include <sqlite3.h>

namespace platform {

namespace {

// The rows a batch holds before it is handed over; the first batches are
// smaller, so that the window has rows to show soon after the read begins.
constexpr int kFirstBatch = 500;
constexpr int kBatch = 5000;

// Catches what throwSqlError throws and returns it as a value: an exception that left the worker's
// function would end the program, so take() throws it on the caller's thread instead.
AppError Failure(sqlite3* connection, const QString& sql) {
    try {
        throwSqlError(QSqlError(QStringLiteral("Unable to fetch row"),
                                QString::fromUtf8(sqlite3_errmsg(connection)),
                                QSqlError::StatementError,
                                QString::number(sqlite3_extended_errcode(connection))),
                      sql);
    } catch (const AppError& error) {
        return error;
    }
}

// A value bound as the toolkit's SQLite driver binds it.
int Bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    // A null variant can still carry a type, and the switch would bind it as 0 or as text.
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT has SQLite copy the bytes before the call returns, as the local array
        // is gone by the time the statement is stepped.
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
        return sqlite3_bind_text(statement, index,
                                 value.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                 SQLITE_TRANSIENT);
    case QMetaType::QDateTime:
        return sqlite3_bind_text(
            statement, index, value.toDateTime().toString(Qt::ISODateWithMs).toUtf8().constData(),
            -1, SQLITE_TRANSIENT);
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// The row (7, NULL, "ab") gives type 1, "1:7", type 5, type 3, "2:ab". The lengths keep ("a",
// "bc") apart from ("ab", "c").
QByteArray SqliteRowKey(sqlite3_stmt* statement) {
    QByteArray key;
    const int columns = sqlite3_data_count(statement);
    for (int i = 0; i < columns; ++i) {
        const int type = sqlite3_column_type(statement, i);
        key += char(type);
        if (type == SQLITE_NULL)
            continue;
        const char* bytes = type == SQLITE_BLOB
                                ? static_cast<const char*>(sqlite3_column_blob(statement, i))
                                : reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        // Asked after the value is fetched: for a number this is the length of the text it was
        // just converted to.
        const int length = sqlite3_column_bytes(statement, i);
        key += QByteArray::number(length) + ':';
        key.append(bytes, length);
    }
    return key;
}

SqliteThread::SqliteThread(sqlite3* connection, const QString& sql, const QVariantList& values,
                           QHash<QByteArray, int> skip, int columns, int firstRows)
    : connection_(connection), columns_(columns), skip_(std::move(skip)) {
    // Started in the body, once every member is ready; the query and its values are captured by
    // copy, as the caller's may go first.
    thread_ = std::thread([this, sql, values, firstRows] { run(sql, values, firstRows); });
}

SqliteThread::~SqliteThread() {
    // Set before the interrupt, so that read() takes the broken-off step for a stop and notes no
    // failure.
    stop_ = true;
    sqlite3_interrupt(connection_);
    came_.notify_all();
    thread_.join();
}

void SqliteThread::run(const QString& sql, const QVariantList& values, int firstRows) {
    RowStore batch(columns_);
    if (firstRows > 0) {
        const int first =
            read(sql + QStringLiteral(" LIMIT %1").arg(firstRows), values, batch, true);
        // Fewer rows than asked are the whole result, and -1 is a failure or a stop; either way
        // there is nothing more to read.
        if (first < firstRows)
            return hand(batch, true);
        hand(batch, false);
    }
    read(sql, values, batch, false);
    // Follows whatever read() returned, since a take() without a time limit waits for rows or
    // done_.
    hand(batch, true);
}

int SqliteThread::read(const QString& sql, const QVariantList& values, RowStore& batch,
                       bool noteKeys) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    int result =
        sqlite3_prepare_v2(connection_, text.constData(), int(text.size()), &statement, nullptr);
    // Parameters count from 1, values from 0. A failed bind also keeps the step loop from starting
    // and is noted below.
    for (int i = 0; result == SQLITE_OK && i < values.size(); ++i)
        result = Bind(statement, i + 1, values[i]);
    int batchRows = kFirstBatch;
    int rows = 0;
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        if (stop_)
            break;
        result = sqlite3_step(statement);
        if (result != SQLITE_ROW)
            break;
        if (noteKeys) {
            skip_[SqliteRowKey(statement)] += 1;
        } else if (!skip_.isEmpty()) {
            const auto given = skip_.find(SqliteRowKey(statement));
            if (given != skip_.end()) {
                // Two equal rows noted earlier drop two here, and a third is kept. Spent keys are
                // erased so that, once none are left, no more keys are built.
                if (--given.value() == 0)
                    skip_.erase(given);
                continue;
            }
        }
        SqliteRows::Read(statement, batch);
        ++rows;
        // Without skipped rows, 6000 rows go as 500, 5000 and a last 500 that run() hands over.
        if (!noteKeys && batch.size() >= batchRows) {
            hand(batch, false);
            batchRows = kBatch;
        }
    }
    const bool ended = result == SQLITE_DONE && !stop_;
    if (result != SQLITE_DONE && !stop_) {
        // Noted before the statement is finalized, while the connection still holds the error of
        // the failed call.
        std::lock_guard lock(mutex_);
        failure_ = Failure(connection_, sql);
    }
    sqlite3_finalize(statement);
    return ended ? rows : -1;
}

void SqliteThread::hand(RowStore& batch, bool last) {
    {
        std::lock_guard lock(mutex_);
        if (batch.size() > 0) {
            batches_.push_back(std::move(batch));
            // The moved-from store is replaced, so the worker goes on filling an empty one with
            // the same columns.
            batch = RowStore(columns_);
        }
        done_ = done_ || last;
    }
    came_.notify_all();
}

SqliteThread::State SqliteThread::take(RowStore& store, int wait) {
    std::unique_lock lock(mutex_);
    const auto any = [this] { return !batches_.empty() || done_; };
    if (!any()) {
        if (wait < 0)
            came_.wait(lock, any);
        else if (!came_.wait_for(lock, std::chrono::milliseconds(wait), any))
            return State::Waiting;
    }
    // Only the exchange happens under the lock; the rows are moved into the store after it is
    // released, so the worker can go on queueing.
    std::deque<RowStore> batches = std::exchange(batches_, {});
    const bool done = done_;
    // Taken out as it is read, so a failure is thrown once and a later call answers End.
    std::optional<AppError> failure = done ? std::exchange(failure_, std::nullopt) : std::nullopt;
    lock.unlock();
    for (RowStore& batch : batches)
        store.take(batch);
    if (failure)
        throw *failure;
    return done ? State::End : State::Rows;
}

} // namespace platform
