#pragma once

// A batch of rows PostgreSQL's driver holds whole, read with the text values
// taken straight from the server's answer: a long list's text is not made
// into the driver's values and back into the row store's UTF-8.

#include <QSqlQuery>
#include <memory>
#include <vector>

struct pg_result;

namespace platform {

class RowStore;

class PgRows {
public:
    // The batch of a query that has run, when its driver is PostgreSQL's,
    // built on the client library this program uses, and it holds every row
    // of the batch; otherwise nullptr, and the query is read as it is.
    static std::unique_ptr<PgRows> Of(const QSqlQuery& query);

    // Adds the values of the row the query stands on to the store, each as
    // the driver gives it.
    void read(const QSqlQuery& query, RowStore& store) const;

private:
    PgRows(pg_result* result, std::vector<bool> text) : result_(result), text_(std::move(text)) {}

    pg_result* result_;
    std::vector<bool> text_; // the columns the driver gives as text
};

} // namespace platform
