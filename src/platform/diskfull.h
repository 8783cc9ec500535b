#pragma once

namespace platform {

class AppError;

// Whether a failed database statement failed because the database's disk is
// full: SQLite's "database or disk is full" (SQLITE_FULL, a file that cannot
// grow), PostgreSQL's SQLSTATE 53100 ("could not extend file ...").
bool isDiskFull(const AppError& error);

} // namespace platform
