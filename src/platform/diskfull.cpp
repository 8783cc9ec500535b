#include "platform/diskfull.h"

#include "platform/error.h"

namespace platform {

bool isDiskFull(const AppError& error) {
    // The database layer raises the engine's own message: SQLite's text for
    // the code, PostgreSQL's message closed by its code in brackets.
    const QString& text = error.description();
    return error.number() == err::DatabaseFailure &&
           (text == QLatin1String("database or disk is full") ||
            text.endsWith(QLatin1String("(53100)")));
}

} // namespace platform
