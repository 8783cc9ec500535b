#pragma once

// The order a database's ORDER BY gives to rows a list already holds, found
// without asking the database.

#include <QVariant>
#include <functional>
#include <vector>

namespace platform {

// One field of an ORDER BY: the value of each row, and the direction.
struct SortField {
    std::function<QVariant(int row)> value;
    bool descending = false;
};

// How the engine orders: text compared without regard to letter case (ASCII
// letters only on SQLite, every letter on PostgreSQL, then character by
// character), numbers by value and before text, Nulls first on SQLite and last
// on PostgreSQL when ascending.
enum class SortEngine { SQLite, PostgreSQL };

// The rows 0 to count - 1 in the order of the fields; rows equal on every
// field keep their order.
std::vector<int> sortedRows(int count, const std::vector<SortField>& fields, SortEngine engine);

} // namespace platform
