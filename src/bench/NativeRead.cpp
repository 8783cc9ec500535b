/*
 * Reads a query's whole result through the C API of SQLite or PostgreSQL, on the connection Qt
 * already holds, as a baseline free of Qt's own row handling. NativeRead chooses the reader by
 * driver name; the reader binds the values, steps through the rows and hands each value's bytes to
 * Keep, which packs them into large blocks. The returned NativeRows owns those blocks and carries
 * the counts of rows and text bytes. Statements and results are released before a failed read is
 * reported.
 */
#include "NativeRead.h"

#include "BenchSupport.h"
#include "platform/db.h"

#include <QSqlDriver>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace {

// The driver's handle of its connection: a pointer, under the name the
// driver registered it by.
template <class T> T Handle(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    // Only validity and size are compared, which cannot tell one pointer type from another: the
    // caller must ask for the type that belongs to the driver.
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(T)))
        Fail(QStringLiteral("The database gives no handle of its connection."));
    return *static_cast<const T*>(handle.constData());
}

// One mebibyte, 1,048,576 bytes, so that many small values share one allocation.
constexpr std::size_t kBlock = std::size_t(1) << 20;

// Appends the bytes, splitting them where a block ends: with 10 bytes free, a value of 25 puts 10
// there and 15 in a new block, leaving used at 15. used counts in the last block alone. An empty
// value allocates nothing.
void Keep(NativeRows& rows, const char* bytes, std::size_t length) {
    while (length > 0) {
        if (rows.blocks.empty() || rows.used == kBlock) {
            // Left uninitialised, as the bytes are written by the copy anyway and zeroing would
            // add to the baseline's time.
            rows.blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
            rows.used = 0;
        }
        const std::size_t part = std::min(length, kBlock - rows.used);
        std::memcpy(rows.blocks.back().get() + rows.used, bytes, part);
        rows.used += part;
        bytes += part;
        length -= part;
    }
}

NativeRows ReadSqlite(const ConsultaSql& consulta, sqlite3* db, bool countText) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = consulta.text.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        Fail(QStringLiteral("The native query failed: ") + consulta.text);
    std::vector<QByteArray> texts;
    for (int i = 0; i < consulta.valors.size(); ++i) {
        const QVariant& value = consulta.valors[i];
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            // SQLite numbers its parameters from 1, the list of values from 0.
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            sqlite3_bind_double(statement, i + 1, value.toDouble());
        } else {
            texts.push_back(value.toString().toUtf8());
            // SQLITE_TRANSIENT makes SQLite take its own copy during the call.
            sqlite3_bind_text(statement, i + 1, texts.back().constData(), int(texts.back().size()),
                              SQLITE_TRANSIENT);
        }
    }
    NativeRows rows;
    const int columns = sqlite3_column_count(statement);
    int result;
    // The last step's code outlives the loop and tells a finished read from one broken off midway.
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        ++rows.rows;
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(statement, i);
                Keep(rows, reinterpret_cast<const char*>(&value), sizeof value);
                // Asking for the length of a number makes SQLite write it as text, so this is done
                // only on request, after the value is read. The number 1234 then adds 4 to text,
                // though 8 bytes are kept.
                if (countText)
                    rows.text += std::size_t(sqlite3_column_bytes(statement, i));
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(statement, i);
                Keep(rows, reinterpret_cast<const char*>(&value), sizeof value);
                if (countText)
                    rows.text += std::size_t(sqlite3_column_bytes(statement, i));
                break;
            }
            case SQLITE_NULL:
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                // Asked after the text, because fetching the text may convert the value, and the
                // length must be that of the converted form.
                const auto length = std::size_t(sqlite3_column_bytes(statement, i));
                Keep(rows, text, length);
                rows.text += length;
            }
            }
        }
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE)
        Fail(QStringLiteral("The native read failed: ") + consulta.text);
    return rows;
}

// The query's markers as the server's own ($1, $2...), outside quotes.
QByteArray ServerMarkers(const QString& sql) {
    // The callback gets indexes from 0 while the server counts from 1, so the first marker becomes
    // $1.
    return platform::replaceMarkers(sql,
                                    [](int index) { return QStringLiteral("$%1").arg(index + 1); })
        .toUtf8();
}

NativeRows ReadServer(const ConsultaSql& consulta, PGconn* connection) {
    std::vector<QByteArray> texts;
    for (const QVariant& value : consulta.valors)
        texts.push_back(value.toString().toUtf8());
    std::vector<const char*> values;
    // These pointers reach into texts, which is therefore filled beforehand and left alone until
    // the query is sent. A null pointer sends SQL NULL.
    for (std::size_t i = 0; i < texts.size(); ++i)
        values.push_back(consulta.valors[int(i)].isNull() ? nullptr : texts[i].constData());
    // Single-row mode can be set only between sending and the first result; without it libpq would
    // gather the whole result before giving out a row.
    if (!PQsendQueryParams(connection, ServerMarkers(consulta.text).constData(), int(values.size()),
                           nullptr, values.data(), nullptr, nullptr, 0) ||
        !PQsetSingleRowMode(connection))
        Fail(QStringLiteral("The native query failed: ") + consulta.text);
    NativeRows rows;
    bool failed = false;
    // Read until null even after an error, since the connection takes no new command before that;
    // a failure is therefore noted and reported after the loop.
    while (PGresult* result = PQgetResult(connection)) {
        const ExecStatusType status = PQresultStatus(result);
        // Each row comes as a result of its own, hence row 0 below; an empty PGRES_TUPLES_OK
        // closes a successful read.
        if (status == PGRES_SINGLE_TUPLE) {
            ++rows.rows;
            const int columns = PQnfields(result);
            for (int i = 0; i < columns; ++i) {
                if (PQgetisnull(result, 0, i))
                    continue;
                const auto length = std::size_t(PQgetlength(result, 0, i));
                Keep(rows, PQgetvalue(result, 0, i), length);
                rows.text += length;
            }
        } else if (status != PGRES_TUPLES_OK) {
            failed = true;
        }
        PQclear(result);
    }
    if (failed)
        Fail(QStringLiteral("The native query failed: ") + consulta.text);
    return rows;
}

} // namespace

// countText matters to SQLite alone, as the server's values arrive as text and are always counted.
// Any driver other than QSQLITE is read as PostgreSQL.
NativeRows NativeRead(const ConsultaSql& consulta, const QSqlDatabase& database, bool countText) {
    if (database.driverName() == QLatin1String("QSQLITE"))
        return ReadSqlite(consulta, Handle<sqlite3*>(database), countText);
    return ReadServer(consulta, Handle<PGconn*>(database));
}
