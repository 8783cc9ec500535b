#pragma once

// The statements SQLite runs for this process, on every connection opened
// while the log exists (the lists' own included) and on the main database's:
// what a window reads, seen from the database.

#include <QStringList>

class SqliteStatements {
public:
    SqliteStatements();
    ~SqliteStatements();
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    // The statements run since the log began, each with its values written in.
    QStringList run() const;
};
