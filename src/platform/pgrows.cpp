#include "platform/pgrows.h"

#include "platform/db.h"
#include "platform/driverlibrary.h"
#include "platform/rowstore.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <charconv>
#include <cstring>
#include <libpq-fe.h>
#include <poll.h>

namespace platform {

namespace {

bool SameLibrary(const QSqlDriver* driver) {
    static const bool same =
        DriverCallsOurLibrary(driver, "PQgetvalue", reinterpret_cast<void*>(&PQgetvalue));
    return same;
}

// The type numbers of the server's catalogue that the driver gives as
// numbers or yes/no.
constexpr Oid kBool = 16;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;

PgRows::Kind KindOf(const QSqlField& field, Oid type) {
    using Kind = PgRows::Kind;
    if (field.metaType().id() == QMetaType::QString)
        return Kind::Text;
    switch (type) {
    case kBool:
        return Kind::Bool;
    case kInt8:
        return Kind::LongLong;
    case kInt2:
    case kInt4:
        return Kind::Int;
    case kFloat4:
    case kFloat8:
        return Kind::Double;
    default:
        return Kind::Driver;
    }
}

int NullType(PgRows::Kind kind) {
    switch (kind) {
    case PgRows::Kind::Int:
        return QMetaType::Int;
    case PgRows::Kind::LongLong:
        return QMetaType::LongLong;
    case PgRows::Kind::Double:
        return QMetaType::Double;
    case PgRows::Kind::Bool:
        return QMetaType::Bool;
    default:
        return QMetaType::QString;
    }
}

template <class T> T Whole(const char* text, int length) {
    T value = 0;
    std::from_chars(text, text + length, value);
    return value;
}

// The server writes a double in the C notation, or NaN, Infinity, -Infinity.
double Decimal(const char* text, int length) {
    double value = 0;
    if (std::from_chars(text, text + length, value).ec == std::errc())
        return value;
    if (qstrnicmp(text, "NaN", 3) == 0)
        return qQNaN();
    return text[0] == '-' ? -qInf() : qInf();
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
    std::vector<Kind> kinds(std::size_t(record.count()));
    for (int i = 0; i < record.count(); ++i)
        kinds[std::size_t(i)] = KindOf(record.field(i), PQftype(rows, i));
    return std::unique_ptr<PgRows>(new PgRows(rows, std::move(kinds), false));
}

PgRows::~PgRows() {
    if (owned_)
        for (PGresult* part : parts_)
            PQclear(part);
}

int PgRows::size() const {
    return parts_.size() == 1 ? PQntuples(parts_.front()) : int(parts_.size());
}

std::pair<const pg_result*, int> PgRows::at(int row) const {
    if (parts_.size() == 1)
        return {parts_.front(), row};
    return {parts_[std::size_t(row)], 0};
}

bool PgRows::standsAlone() const {
    return std::find(kinds_.begin(), kinds_.end(), Kind::Driver) == kinds_.end();
}

// A column of a text type is the server's UTF-8 text, which the store keeps
// as that same UTF-8; a number or yes/no is the value the driver would give.
void PgRows::read(int index, const QSqlQuery* query, RowStore& store) const {
    const auto [result, row] = at(index);
    for (int i = 0; i < int(kinds_.size()); ++i) {
        const Kind kind = kinds_[std::size_t(i)];
        if (kind == Kind::Driver) {
            store.addValue(query->value(i));
            continue;
        }
        if (PQgetisnull(result, row, i)) {
            store.addNull(NullType(kind));
            continue;
        }
        const char* text = PQgetvalue(result, row, i);
        const int length = PQgetlength(result, row, i);
        switch (kind) {
        case Kind::Text:
            store.addText(text, length);
            break;
        case Kind::Int:
            store.addValue(Whole<int>(text, length));
            break;
        case Kind::LongLong:
            // The driver gives a big whole number of no sign unsigned.
            if (text[0] == '-')
                store.addLongLong(Whole<qlonglong>(text, length));
            else
                store.addValue(Whole<qulonglong>(text, length));
            break;
        case Kind::Double:
            store.addDouble(Decimal(text, length));
            break;
        default:
            store.addValue(text[0] == 't');
            break;
        }
    }
    store.endRow();
}

QString PgRows::key(int index) const {
    const auto [result, row] = at(index);
    QString key;
    for (int i = 0; i < int(kinds_.size()); ++i) {
        if (PQgetisnull(result, row, i)) {
            key += QLatin1Char('N');
            continue;
        }
        const QString text =
            QString::fromUtf8(PQgetvalue(result, row, i), PQgetlength(result, row, i));
        key += QString::number(text.size()) + QLatin1Char(':') + text;
    }
    return key;
}

// ------------------------------------------------------------------ PgFetch

std::unique_ptr<PgFetch> PgFetch::On(const QSqlQuery& query, const PgRows& rows) {
    const QSqlDriver* driver = query.driver();
    if (!driver || !rows.standsAlone() || !SameLibrary(driver))
        return nullptr;
    const QVariant handle = driver->handle();
    const char* type = handle.typeName();
    if (qstrcmp(type, "pg_conn*") != 0 && qstrcmp(type, "PGconn*") != 0)
        return nullptr;
    PGconn* connection = *static_cast<PGconn* const*>(handle.constData());
    if (!connection)
        return nullptr;
    return std::unique_ptr<PgFetch>(new PgFetch(connection, rows.kinds()));
}

PgFetch::~PgFetch() {
    cancel();
}

void PgFetch::ask(const QString& statement) {
    statement_ = statement;
    if (!PQsendQuery(connection_, statement.toUtf8().constData()))
        fail(nullptr);
    asked_ = true;
}

bool PgFetch::waiting(int milliseconds) {
    // What the connection already holds is read first: a stream's rows are
    // read from the socket only as they are used, so its buffer stays small
    // however far ahead the server is.
    if (!asked_ || !PQisBusy(connection_))
        return false;
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        // A connection that fails here fails again when the answer is taken.
        if (!PQconsumeInput(connection_) || !PQisBusy(connection_))
            return false;
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return true;
        pollfd socket{PQsocket(connection_), POLLIN, 0};
        if (::poll(&socket, 1, int(left)) == 0)
            return true;
    }
}

void PgFetch::stream(const QString& query) {
    ask(query);
    streaming_ = PQsetSingleRowMode(connection_) == 1;
}

std::unique_ptr<PgRows> PgFetch::take(int most) {
    if (streaming_)
        return takeStreamed(most);
    asked_ = false;
    PGresult* answer = PQgetResult(connection_);
    while (PGresult* more = PQgetResult(connection_))
        PQclear(more);
    if (!answer || PQresultStatus(answer) != PGRES_TUPLES_OK)
        fail(answer);
    return std::unique_ptr<PgRows>(new PgRows(answer, kinds_, true));
}

// Takes the rows already in, each its own answer, until the stream's end;
// only the first may be waited for. The end is an answer of no rows.
std::unique_ptr<PgRows> PgFetch::takeStreamed(int most) {
    std::vector<PGresult*> rows;
    auto clear = qScopeGuard([&rows] {
        for (PGresult* row : rows)
            PQclear(row);
    });
    do {
        PGresult* answer = PQgetResult(connection_);
        const ExecStatusType status = answer ? PQresultStatus(answer) : PGRES_TUPLES_OK;
        if (status == PGRES_SINGLE_TUPLE) {
            rows.push_back(answer);
            continue;
        }
        while (PGresult* more = PQgetResult(connection_))
            PQclear(more);
        asked_ = streaming_ = false;
        if (status != PGRES_TUPLES_OK)
            fail(answer);
        PQclear(answer);
        streamEnded_ = true;
        break;
    } while (int(rows.size()) < most && !PQisBusy(connection_));
    clear.dismiss();
    return std::unique_ptr<PgRows>(new PgRows(std::move(rows), kinds_));
}

void PgFetch::cancel() {
    streaming_ = false;
    if (!std::exchange(asked_, false))
        return;
    if (PGcancel* cancel = PQgetCancel(connection_)) {
        char reason[256];
        PQcancel(cancel, reason, int(sizeof reason));
        PQfreeCancel(cancel);
    }
    while (PGresult* answer = PQgetResult(connection_))
        PQclear(answer);
}

// The failure as the driver reports a failed statement: the server's message
// and its code, or the connection's when there is no answer.
void PgFetch::fail(pg_result* answer) {
    const QString text =
        QString::fromUtf8(answer ? PQresultErrorMessage(answer) : PQerrorMessage(connection_));
    const char* state = answer ? PQresultErrorField(answer, PG_DIAG_SQLSTATE) : nullptr;
    const QString code = state ? QString::fromLatin1(state) : QString();
    PQclear(answer);
    const QSqlError::ErrorType type = PQstatus(connection_) == CONNECTION_BAD
                                          ? QSqlError::ConnectionError
                                          : QSqlError::StatementError;
    throwSqlError(QSqlError(QString(), text, type, code), statement_);
}

} // namespace platform
