#pragma once

#include "platform/db.h"

#include <QString>
#include <QVariantList>

// Another writer on the main database: its own connection runs the statement
// in a transaction that it keeps open until release() (or its end), holding
// the file (SQLite) or the rows touched (PostgreSQL). Meanwhile the program's
// connection waits only a moment for it instead of the full quarter minute.
class HeldWrite {
public:
    explicit HeldWrite(const QString& sql, const QVariantList& values = {});
    ~HeldWrite();
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

    // Rolls the write back and lets the program wait as long as it does.
    void release();

private:
    platform::Connection connection_{QStringLiteral("held-write")};
};
