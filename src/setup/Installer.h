#pragma once

#include <QString>

namespace platform {
class Connection;
}

namespace setup {

// File names inside the program folder.
inline const char* const kMainDatabase = "pelvanor.db";
inline const char* const kLocalDatabase = "dadeslocals.db";
inline const char* const kIniFile = "Pelvanor.ini";

// Lays out a program folder: the folder itself (owner only), copia/, Temp/, the
// INI file naming the main database, and both databases. Existing files are
// kept; a database only gains the tables it lacks. When programFiles is given,
// the executables found there are copied in.
//
// The main database is the one an existing INI file names, which must exist:
// a missing one is refused, never made anew. Without an INI file it is the
// file pelvanor.db in the folder (made when missing, readable by its owner
// only), or, when mainServer is given, the PostgreSQL database at that
// address: it must exist and it gains the tables it lacks, as a file does. An
// INI file that names another main database than mainServer is left alone and
// the installation refused. An existing main database file must already hold
// the users table. A failed installation removes whatever it made.
void InstallProgramFolder(const QString& folder, const QString& programFiles = {},
                          const QString& mainServer = {});

// Creates every table of the schema folder (":/schema/main" or
// ":/schema/local") that the database lacks, with its first rows.
void InstallTables(const platform::Connection& connection, const QString& schemaFolder);

// Replaces every row of TEXTS with the interface texts of the texts folder
// (":/schema/texts", one file per window or report): they belong to the
// program, so each installation gets those of the version installed.
void InstallTexts(const platform::Connection& connection, const QString& textsFolder);

// A statement of the schema files as the connection's engine takes it: on
// PostgreSQL, text that compares without regard to letter case
// ("VARCHAR(n) COLLATE NOCASE", "TEXT COLLATE NOCASE") becomes CITEXT, and a
// key the database numbers ("INTEGER PRIMARY KEY AUTOINCREMENT") an identity
// column.
QString StatementFor(const platform::Connection& connection, const QString& statement);

} // namespace setup
