#include "platform/pgrows.h"

#include "platform/driverlibrary.h"
#include "platform/rowstore.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <libpq-fe.h>

namespace platform {

namespace {

bool SameLibrary(const QSqlDriver* driver) {
    static const bool same =
        DriverCallsOurLibrary(driver, "PQgetvalue", reinterpret_cast<void*>(&PQgetvalue));
    return same;
}

} // namespace

std::unique_ptr<PgRows> PgRows::Of(const QSqlQuery& query) {
    const QSqlResult* result = query.result();
    if (!result || !query.isActive() || !query.isSelect() || query.isForwardOnly())
        return nullptr;
    const QVariant handle = result->handle();
    // The driver names the type by its structure, pg_result.
    const char* type = handle.typeName();
    if ((qstrcmp(type, "pg_result*") != 0 && qstrcmp(type, "PGresult*") != 0) ||
        !SameLibrary(query.driver()))
        return nullptr;
    PGresult* rows = *static_cast<PGresult* const*>(handle.constData());
    if (!rows || PQresultStatus(rows) != PGRES_TUPLES_OK)
        return nullptr;
    const QSqlRecord record = query.record();
    std::vector<bool> text(std::size_t(record.count()));
    for (int i = 0; i < record.count(); ++i)
        text[std::size_t(i)] = record.field(i).metaType().id() == QMetaType::QString;
    return std::unique_ptr<PgRows>(new PgRows(rows, std::move(text)));
}

// The driver gives a column of a text type as the server's UTF-8 text made a
// string, which the store keeps as that same UTF-8; the other values are the
// driver's own.
void PgRows::read(const QSqlQuery& query, RowStore& store) const {
    const int row = query.at();
    for (int i = 0; i < int(text_.size()); ++i) {
        if (text_[std::size_t(i)] && !PQgetisnull(result_, row, i))
            store.addText(PQgetvalue(result_, row, i), PQgetlength(result_, row, i));
        else
            store.addValue(query.value(i));
    }
    store.endRow();
}

} // namespace platform
