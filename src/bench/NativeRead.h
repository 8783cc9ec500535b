#pragma once

// A query read through the database's own C API (libsqlite3, libpq) on the
// connection the toolkit holds: every row stepped or fetched and every value
// kept, text as its UTF-8 bytes, numbers as their bytes, one buffer for all.
// What a list would take at best, with nothing of the toolkit between.

#include "core/Consultes.h"

#include <QSqlDatabase>
#include <string>

struct NativeRows {
    int rows = 0;
    std::string bytes; // every value one after another
    // The values' text in UTF-8, numbers written as text: what the rows
    // say; counted when asked for (SQLite writes each number as text for it).
    std::size_t text = 0;
};

NativeRows NativeRead(const ConsultaSql& consulta, const QSqlDatabase& database,
                      bool countText = false);
