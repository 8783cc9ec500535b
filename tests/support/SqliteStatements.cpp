/*
 * Collects SQLite's expanded statements in one process-wide list, filled by a trace callback.
 * Because Log is shared, keep one SqliteStatements alive at a time.
 */
#include "SqliteStatements.h"

#include "core/Principal.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace {

QStringList* Log = nullptr;

int Traced(unsigned, void*, void* statement, void*) {
    // Connections stay traced after the log ends, so the callback must cope with a null list.
    if (!Log)
        return 0;
    char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    Log->append(QString::fromUtf8(text));
    // SQLite allocated this text, so its own function must free it.
    sqlite3_free(text);
    return 0;
}

void Trace(sqlite3* db) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, Traced, nullptr);
}

int Opened(sqlite3* db, const char**, const sqlite3_api_routines*) {
    Trace(db);
    return SQLITE_OK;
}

using EntryPoint = void (*)();

} // namespace

SqliteStatements::SqliteStatements() {
    Log = new QStringList;
    sqlite3_auto_extension(reinterpret_cast<EntryPoint>(&Opened));
    // The auto extension reaches new connections; the main one is already open and is traced by
    // hand.
    const QVariant handle = QSqlDatabase::database(Connexio.name(), false).driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        Trace(*static_cast<sqlite3* const*>(handle.constData()));
}

SqliteStatements::~SqliteStatements() {
    sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(&Opened));
    delete std::exchange(Log, nullptr);
}

QStringList SqliteStatements::run() const {
    return *Log;
}
