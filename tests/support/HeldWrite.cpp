/*
 * Keeps a second connection inside an open transaction so that Connexio runs into its locks, with
 * a shorter wait meanwhile.
 */
#include "support/HeldWrite.h"

#include "core/Principal.h"

namespace {

void SetWait(int milliseconds) {
    Connexio.execute(Connexio.engine() == platform::Connection::Engine::SQLite
                         ? QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds)
                         : QStringLiteral("SET lock_timeout = %1").arg(milliseconds));
}

} // namespace

HeldWrite::HeldWrite(const QString& sql, const QVariantList& values) {
    connection_.open(BaseDades);
    connection_.beginTransaction();
    connection_.execute(sql, values);
    SetWait(300);
}

HeldWrite::~HeldWrite() {
    release();
}

void HeldWrite::release() {
    // A closed connection means already released, so the destructor can follow an explicit
    // release() without effect.
    if (!connection_.isOpen())
        return;
    connection_.rollback();
    connection_.close();
    if (Connexio.isOpen())
        SetWait(15000);
}
