#pragma once

// A query read through the database's own C API (libsqlite3, libpq) on the
// connection the toolkit holds: every row stepped or fetched and every value
// kept, text as its UTF-8 bytes, numbers as their bytes, in blocks of a
// megabyte filled one after another (never a buffer copied as it grows).
// PostgreSQL's rows come in single-row mode, each let go once kept: the
// fastest honest read, with no second copy of the whole answer. What a list
// would take at best, with nothing of the toolkit between.

#include "core/Consultes.h"

#include <QSqlDatabase>
#include <memory>
#include <vector>

struct NativeRows {
    int rows = 0;
    // Every value one after another, in blocks.
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t used = 0; // of the last block
    // The values' text in UTF-8, numbers written as text: what the rows
    // say; counted when asked for (SQLite writes each number as text for it).
    std::size_t text = 0;
};

NativeRows NativeRead(const ConsultaSql& consulta, const QSqlDatabase& database,
                      bool countText = false);
