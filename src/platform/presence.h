#pragma once

#include <QString>

namespace platform {

class Connection;

// Whether a party (a workstation) that works on a database is running. A
// running party holds a claim that nothing but its own end lets go, however
// it ends (closed, killed, its machine switched off): on a PostgreSQL server a
// session-level advisory lock of its connection, named by the party; on a
// SQLite file an operating-system lock that its process holds on a file
// beside the database, named by the party. Party names are compared without
// regard to letter case.
namespace presence {

// Takes the party's claim on the connection's database, if this process does
// not hold it yet. It lasts until release(), the connection's end (a server),
// or the process's end.
void claim(const Connection& connection, const QString& party);
// The same; true when this process holds the claim afterwards, false when
// another running process holds it (a second copy of a program that claims
// its folder is told so).
bool claimAlone(const Connection& connection, const QString& party);
// Lets this process's claim go.
void release(const Connection& connection, const QString& party);
// Lets every claim this process holds on the connection's database file go
// (the connection is about to close; a server's session lets its own go).
void releaseAll(const Connection& connection);
// True when a running process, this one included, holds the party's claim.
bool held(const Connection& connection, const QString& party);

} // namespace presence

} // namespace platform
