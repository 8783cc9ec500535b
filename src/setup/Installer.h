#pragma once

#include "setup/MoveToServer.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
class Connection;
}

namespace setup {

// File names inside the program folder.
inline const char* const kMainDatabase = "pelvanor.db";
inline const char* const kLocalDatabase = "dadeslocals.db";
inline const char* const kIniFile = "Pelvanor.ini";

// What an installation given a server database (mainServer) does when the
// INI file names another main database.
enum class MainChange {
    // Nothing: the installation is refused.
    None,
    // The INI file names a main database file: its data moves to the server
    // database, which must hold none (MoveMainDatabase), and the INI file then
    // names the server database. The file stays as it was.
    MoveData,
    // The INI file names the server database from now on (a restored copy);
    // it must hold the main tables already.
    Repoint,
};

// Lays out a program folder: the folder itself (owner only), copia/, Temp/, the
// INI file naming the main database, and both databases. Existing files are
// kept; a database only gains the tables and indexes it lacks. When programFiles is given,
// the executables found there are copied in.
//
// The main database is the one an existing INI file names, which must exist:
// a missing one is refused, never made anew. Without an INI file it is the
// file pelvanor.db in the folder (made when missing, readable by its owner
// only), or, when mainServer is given, the PostgreSQL database at that
// address: it must exist and it gains the tables it lacks, as a file does. An
// INI file that names another main database than mainServer is left alone and
// the installation refused, unless change says otherwise; the INI file is
// rewritten only once the server database holds all it must. An existing main
// database file must already hold the users table; a server must be of the
// version the program needs. A failed installation removes whatever it made.
// Returns what a move brought to the server; none when nothing was moved.
std::optional<MovedData> InstallProgramFolder(const QString& folder,
                                              const QString& programFiles = {},
                                              const QString& mainServer = {},
                                              MainChange change = MainChange::None);

// The oldest PostgreSQL server the program works with (server_version_num).
inline constexpr int kMinimumServerVersion = 130000;
// Refuses a server older than kMinimumServerVersion, naming both versions.
void RequireServerVersion(const platform::Connection& connection);
void RequireServerVersion(int versionNumber, const QString& version);

// The statements of a schema file (a resource), its comments left out.
QStringList SchemaStatements(const QString& file);
// The types that the schema's files name on a PostgreSQL server beyond its
// own, created when missing.
void InstallServerTypes(const platform::Connection& connection);

// Creates every table of the schema folder (":/schema/main" or
// ":/schema/local") that the database lacks, with its first rows; a table
// that is there gains the indexes and the columns of its file that it lacks.
void InstallTables(const platform::Connection& connection, const QString& schemaFolder);
// True when the statement adds a column (ALTER TABLE ... ADD COLUMN) that the
// table has already: a table made from its file's CREATE TABLE has it.
bool ColumnThere(const platform::Connection& connection, const QString& statement);

// Replaces every row of TEXTS with the interface texts of the texts folder
// (":/schema/texts", one file per window or report): they belong to the
// program, so each installation gets those of the version installed.
void InstallTexts(const platform::Connection& connection, const QString& textsFolder);

// A statement of the schema files as the connection's engine takes it: on
// PostgreSQL, text that compares without regard to letter case
// ("VARCHAR(n) COLLATE NOCASE", "TEXT COLLATE NOCASE") becomes CITEXT, a memo
// ("MEMO_TEXT COLLATE NOCASE") the domain MEMO over CITEXT, and a
// key the database numbers ("INTEGER PRIMARY KEY AUTOINCREMENT") an identity
// column.
QString StatementFor(const platform::Connection& connection, const QString& statement);

} // namespace setup
