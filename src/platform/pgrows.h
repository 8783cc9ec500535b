#pragma once

// A batch of rows of PostgreSQL's client library, read with the values taken
// straight from the server's answer: a long list's text is not made into the
// driver's values and back into the row store's UTF-8. A batch the driver
// holds is read from its answer; a cursor's next batch, or the rest of a list
// streamed row by row, may instead be asked for beside the driver (PgFetch),
// so the list goes on without waiting while the server works on it.

#include <QSqlQuery>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

namespace platform {

class RowStore;

class PgRows {
public:
    // How a column's values are read: as the driver gives them, or straight
    // from the answer in the form the driver would give them.
    enum class Kind { Driver, Text, Int, LongLong, Double, Bool };

    // The batch of a query that has run, when its driver is PostgreSQL's,
    // built on the client library this program uses, and it holds every row
    // of the batch; otherwise nullptr, and the query is read as it is.
    static std::unique_ptr<PgRows> Of(const QSqlQuery& query);
    ~PgRows();
    PgRows(const PgRows&) = delete;
    PgRows& operator=(const PgRows&) = delete;

    int size() const;
    // True when every column is read from the answer: a batch of the same
    // columns can be fetched without the driver.
    bool standsAlone() const;
    const std::vector<Kind>& kinds() const { return kinds_; }
    // An answer fetched beside the driver, not one the driver holds.
    bool owned() const { return owned_; }

    // Adds the values of that row to the store; a column read as the driver
    // gives it comes from the query, which stands on that row.
    void read(int row, const QSqlQuery* query, RowStore& store) const;
    // The row's values as one text that two equal rows share and two
    // different rows do not.
    QString key(int row) const;

private:
    friend class PgFetch;
    PgRows(pg_result* result, std::vector<Kind> kinds, bool owned)
        : parts_{result}, kinds_(std::move(kinds)), owned_(owned) {}
    // Rows streamed one answer each.
    PgRows(std::vector<pg_result*> rows, std::vector<Kind> kinds)
        : parts_(std::move(rows)), kinds_(std::move(kinds)), owned_(true) {}
    // The answer that holds the row, and the row in it.
    std::pair<const pg_result*, int> at(int row) const;

    // One answer of every row, or one answer per row.
    std::vector<pg_result*> parts_;
    std::vector<Kind> kinds_;
    bool owned_; // an answer fetched beside the driver, freed with the batch
};

// The batches of a cursor fetched on a driver's connection without the
// driver: the next batch is asked for and the program goes on; it is taken
// once the server has answered. Nothing else may run on the connection while
// a batch is asked for.
class PgFetch {
public:
    // The fetcher of a connection whose driver is PostgreSQL's on this
    // program's client library, for batches of rows like that one; nullptr
    // when the connection or the rows need the driver.
    static std::unique_ptr<PgFetch> On(const QSqlQuery& query, const PgRows& rows);
    ~PgFetch();
    PgFetch(const PgFetch&) = delete;
    PgFetch& operator=(const PgFetch&) = delete;

    // Asks for the answer to that statement. A failure to send throws.
    void ask(const QString& statement);
    // Asks for the rows of that query as they come, each as soon as the server
    // has it: a plain statement, whose plan may share the work among the
    // server's helpers, as a cursor's may not. take() then gives the rows come
    // so far, and the stream ends with its last row.
    void stream(const QString& query);
    bool asked() const { return asked_; }
    // The stream's last row has been taken.
    bool streamEnded() const { return streamEnded_; }
    // True while the answer asked for is not in, after reading what the
    // server sends for at most that many milliseconds.
    bool waiting(int milliseconds);
    // The answer asked for, waiting for it if need be; of a stream, the rows
    // come so far, at most that many, waiting for the first if need be. A
    // failed statement throws, with the answer read to its end.
    std::unique_ptr<PgRows> take(int most = 0);
    // Gives up the answer asked for: the server stops and what it sent is
    // dropped. The statement's failure ends the transaction it ran in.
    void cancel();

private:
    PgFetch(pg_conn* connection, std::vector<PgRows::Kind> kinds)
        : connection_(connection), kinds_(std::move(kinds)) {}
    [[noreturn]] void fail(pg_result* result);
    std::unique_ptr<PgRows> takeStreamed(int most);

    pg_conn* connection_;
    std::vector<PgRows::Kind> kinds_;
    QString statement_;
    bool asked_ = false;
    bool streaming_ = false;
    bool streamEnded_ = false;
};

} // namespace platform
