#include "platform/presence.h"

#include "platform/db.h"
#include "platform/error.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::presence {

namespace {

QByteArray Digest(const QString& party) {
    return QCryptographicHash::hash(party.toUpper().toUtf8(), QCryptographicHash::Sha1);
}

// ------------------------------------------------------------- PostgreSQL

// The advisory lock (class, object) of a party: the class is the program's,
// the object the first 32 bits of the party's digest.
constexpr qint32 kClass = 0x50454C56;

quint32 ObjectOf(const QString& party) {
    const QByteArray digest = Digest(party);
    return quint32(quint8(digest[0])) << 24 | quint32(quint8(digest[1])) << 16 |
           quint32(quint8(digest[2])) << 8 | quint32(quint8(digest[3]));
}

// The server lists an advisory lock of two 32-bit keys with objsubid 2.
const QString kHeldBy = QStringLiteral(
    "SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted AND classid = ? AND "
    "objid = ? AND objsubid = 2 AND database = (SELECT oid FROM pg_database WHERE datname = "
    "current_database())");

// True when this session holds the claim afterwards.
bool ClaimOnServer(const Connection& connection, const QString& party) {
    const quint32 object = ObjectOf(party);
    // Taken once per session: a second take would have to be let go twice.
    const QVariant taken =
        connection.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?, ?) WHERE NOT EXISTS (") +
                              kHeldBy + QStringLiteral(" AND pid = pg_backend_pid())"),
                          {kClass, qint32(object), kClass, qint64(object)});
    return !taken.isValid() || taken.toBool();
}

// ------------------------------------------------------------- SQLite file

const QString kSuffix = QStringLiteral(".equip-");

QString FileOf(const Connection& connection, const QString& party) {
    return connection.filePath() + kSuffix + QString::fromLatin1(Digest(party).toHex().left(16));
}

// The claims this process holds, by file: the open descriptor that holds the lock.
QHash<QString, int>& Claims() {
    static QHash<QString, int> claims;
    return claims;
}

// True when this process holds the claim afterwards.
bool ClaimOnFile(const Connection& connection, const QString& party) {
    const QString path = FileOf(connection, party);
    if (Claims().contains(path))
        return true;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("Cannot write the file %1 beside the database.").arg(path));
    // Another workstation looking at the claim holds the file for a moment.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            Claims().insert(path, fd);
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        QThread::msleep(1);
    }
    // Held past that by a running process under the same name (a program
    // folder copied with its identifier): the claim is there already.
    ::close(fd);
    return false;
}

bool HeldOnFile(const Connection& connection, const QString& party) {
    const int fd =
        ::open(QFile::encodeName(FileOf(connection, party)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = true;
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            held = false;
            break;
        }
        if (errno != EINTR)
            break;
    }
    ::close(fd);
    return held;
}

} // namespace

void claim(const Connection& connection, const QString& party) {
    claimAlone(connection, party);
}

bool claimAlone(const Connection& connection, const QString& party) {
    if (connection.engine() == Connection::Engine::PostgreSQL)
        return ClaimOnServer(connection, party);
    return ClaimOnFile(connection, party);
}

void release(const Connection& connection, const QString& party) {
    if (connection.engine() == Connection::Engine::PostgreSQL) {
        if (connection.isOpen())
            connection.scalar(QStringLiteral("SELECT pg_advisory_unlock(?, ?)"),
                              {kClass, qint32(ObjectOf(party))});
        return;
    }
    const auto found = Claims().constFind(FileOf(connection, party));
    if (found == Claims().cend())
        return;
    ::close(*found);
    Claims().erase(found);
}

void releaseAll(const Connection& connection) {
    // A server lets the session's claims go with the session.
    if (connection.engine() == Connection::Engine::PostgreSQL)
        return;
    const QString prefix = connection.filePath() + kSuffix;
    for (auto claim = Claims().begin(); claim != Claims().end();) {
        if (claim.key().startsWith(prefix)) {
            ::close(*claim);
            claim = Claims().erase(claim);
        } else {
            ++claim;
        }
    }
}

bool held(const Connection& connection, const QString& party) {
    if (connection.engine() == Connection::Engine::PostgreSQL)
        return connection.scalar(kHeldBy, {kClass, qint64(ObjectOf(party))}).isValid();
    return HeldOnFile(connection, party);
}

} // namespace platform::presence
