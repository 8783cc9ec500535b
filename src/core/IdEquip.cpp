/*
 * Reads and replaces the identifier text in the local table EQUIP, with an error when there is
 * none to read.
 */
#include "core/IdEquip.h"

#include "platform/db.h"
#include "platform/error.h"

QString IdentificadorEquip(const platform::Connection& local) {
    const QString id =
        local.scalar(QStringLiteral("SELECT Identificador FROM EQUIP LIMIT 1")).toString();
    if (id.isEmpty())
        throw platform::AppError(platform::err::DatabaseFailure,
                                 QStringLiteral("The local database holds no workstation "
                                                "identifier: lay out the program folder again."));
    return id.left(50);
}

QString NouIdentificadorEquip(const platform::Connection& local) {
    // As the folder's layout makes it.
    local.execute(QStringLiteral("UPDATE EQUIP SET Identificador = lower(hex(randomblob(16)))"));
    // SQLite makes the value, so it is read back. An UPDATE on an empty table adds no row, and
    // this read then throws.
    return IdentificadorEquip(local);
}
