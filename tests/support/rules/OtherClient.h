#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QProcess;
namespace platform {
class Connection;
}

// Another workstation's transaction on a PostgreSQL server: a psql client of
// its own that runs the script (stopping at its first error) and ends.
std::unique_ptr<QProcess> StartOtherClient(const QString& database, const QByteArray& script);

// Waits, looking through `watcher`, until another session of the database
// runs a statement that begins with `statementStart`. False after 30 s.
bool WaitForOtherClient(const platform::Connection& watcher, const QString& statementStart);
