#pragma once

// The rows of a SQLite query read on a thread of its own, off the window's
// thread: a sort that takes the database seconds before its first row, or a
// list of a million rows, never holds the window up. The thread steps the
// statement and hands its rows over in batches; the window takes them as they
// come, in moments, between the keys and clicks it answers.

#include "platform/error.h"
#include "platform/rowstore.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A row's values as bytes that two equal rows share and two different rows do
// not: each value's type, length and bytes.
QByteArray SqliteRowKey(sqlite3_stmt* statement);

class SqliteThread {
public:
    // Starts reading the query's rows on the connection, which no one else
    // uses until the reading ends, inside the read transaction its caller
    // began there. The rows whose keys are among skip (the rows already
    // given, each as often as it counts) are left out, each once. With
    // firstRows, the query's first rows come first from the query with that
    // LIMIT, which a sort the index does not serve finds in one pass over the
    // rows, as a batch of their own; the rest then, without them.
    SqliteThread(sqlite3* connection, const QString& sql, const QVariantList& values,
                 QHash<QByteArray, int> skip, int columns, int firstRows = 0);
    // Stops the reading, interrupting the step under way, and waits for the
    // thread.
    ~SqliteThread();
    SqliteThread(const SqliteThread&) = delete;
    SqliteThread& operator=(const SqliteThread&) = delete;

    enum class State { Rows, Waiting, End };
    // Moves the rows read so far into the store, and answers End once they
    // were the last. Without any, it waits that many milliseconds for some
    // (-1: however long) and answers Waiting when none came. A read that
    // failed throws its failure, once its rows are taken.
    State take(RowStore& store, int wait);

private:
    void run(const QString& sql, const QVariantList& values, int firstRows);
    // Steps the statement, each row into the batch, handed over as it fills
    // (all at once with noteKeys, each row's key then noted among those to
    // skip). The rows read, or -1 when the read failed or was stopped, its
    // failure noted.
    int read(const QString& sql, const QVariantList& values, RowStore& batch, bool noteKeys);
    void hand(RowStore& batch, bool last);

    sqlite3* connection_;
    int columns_;
    QHash<QByteArray, int> skip_;
    std::mutex mutex_;
    std::condition_variable came_;
    std::deque<RowStore> batches_;
    bool done_ = false;
    std::optional<AppError> failure_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace platform
