#include "support/ProgramFolder.h"

#include "core/Connexions.h"
#include "core/IdEquip.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "setup/Installer.h"
#include "shell/rules/M_Inici.h"
#include "support/FolderWindows.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <libpq-fe.h>
#include <utility>

namespace {

void EndServerWork();

// The server's maintenance database, on one session the test process keeps
// to its end: a new session costs more than most statements run on it.
platform::Connection& AdminSession() {
    static platform::Connection* admin = nullptr;
    if (!admin) {
        admin = new platform::Connection(QStringLiteral("test-server-admin"));
        // Closed while the application and its database drivers are still there.
        qAddPostRoutine([] {
            EndServerWork();
            admin->close();
        });
    }
    if (!admin->isOpen())
        admin->open(ProgramFolder::server() + QStringLiteral("/postgres"));
    return *admin;
}

// Runs work on the admin session. A session that a restart of the server
// ended is opened anew, once.
template <typename Work> auto OnAdmin(Work work) {
    try {
        return work(AdminSession());
    } catch (const platform::AppError& e) {
        if (e.cause() != platform::AppError::Cause::ConnectionLost)
            throw;
    }
    AdminSession().close();
    return work(AdminSession());
}

// Runs one statement on the server's maintenance database.
void OnServer(const QString& sql) {
    OnAdmin([&](const platform::Connection& admin) { return admin.execute(sql); });
}

// A session on the server's maintenance database that runs one statement
// while the test goes on: making or dropping a database waits for the
// server's checkpoints, which a test under load would otherwise wait for
// three times per function.
class BackgroundSession {
public:
    BackgroundSession() = default;
    BackgroundSession(const BackgroundSession&) = delete;
    BackgroundSession& operator=(const BackgroundSession&) = delete;
    ~BackgroundSession() { close(); }

    bool busy() const { return busy_; }
    // Sends the statement; false when the server cannot be reached.
    bool send(const QString& sql) {
        wait();
        if (connection_ && PQstatus(connection_) != CONNECTION_OK)
            close();
        if (!connection_)
            connection_ = PQconnectdb(
                (ProgramFolder::server() + QStringLiteral("/postgres")).toUtf8().constData());
        busy_ = PQstatus(connection_) == CONNECTION_OK &&
                PQsendQuery(connection_, sql.toUtf8().constData()) == 1;
        return busy_;
    }
    // Waits for the statement sent: the server's error, empty when it ran
    // (or when none was sent).
    QString wait() {
        if (!std::exchange(busy_, false))
            return {};
        QString error;
        while (PGresult* result = PQgetResult(connection_)) {
            if (PQresultStatus(result) != PGRES_COMMAND_OK && error.isEmpty())
                error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
            PQclear(result);
        }
        return error;
    }
    void close() {
        wait();
        if (connection_)
            PQfinish(std::exchange(connection_, nullptr));
    }

private:
    PGconn* connection_ = nullptr;
    bool busy_ = false;
};

// The databases of the tests that ended, dropped one at a time on a session
// of their own: the server drops a database only once the sessions on it
// have ended, checking again a tenth of a second later when one is still
// ending, as those of a program folder just closed are.
QStringList& PendingDrops() {
    static QStringList names;
    return names;
}

BackgroundSession& DropSession() {
    static BackgroundSession session;
    return session;
}

void WarnLeft(const QString& name, const QString& error) {
    qWarning("Test database %s left on the server: %s", qPrintable(name), qPrintable(error));
}

// Sends the drop of each pending database; the test waits only for the
// drops before the last.
void DropPendingDatabases() {
    static QString dropping;
    while (!PendingDrops().isEmpty()) {
        if (const QString error = DropSession().wait(); !error.isEmpty())
            WarnLeft(dropping, error);
        dropping = PendingDrops().takeFirst();
        if (!DropSession().send(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dropping)))
            WarnLeft(dropping, QStringLiteral("the server cannot be reached"));
    }
}

} // namespace

bool ProgramFolder::onServer() {
    return !qEnvironmentVariableIsEmpty("PELVANOR_TEST_SERVER_FILE");
}

QString ProgramFolder::server() {
    static const QString address = [] {
        QFile file(qEnvironmentVariable("PELVANOR_TEST_SERVER_FILE"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The PostgreSQL test server is not running: %s is missing.",
                   qPrintable(file.fileName()));
        return QString::fromUtf8(file.readAll()).trimmed();
    }();
    return address;
}

QString IniFileText(const QString& folder) {
    QFile ini(QDir(folder).filePath(QStringLiteral("Pelvanor.ini")));
    if (!ini.open(QIODevice::ReadOnly))
        return QStringLiteral("no INI file");
    return QString::fromUtf8(ini.readAll()).trimmed();
}

namespace {

QString FreshName() {
    static int count = 0;
    return QStringLiteral("pelvanor_test_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++count)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

// How the server copies a database: from version 15 on it writes every page
// of the copy to its log unless told to copy the files, which is the faster
// way for the small databases of the tests.
QString CopyStrategy() {
    static const QString strategy =
        OnAdmin([](const platform::Connection& admin) {
            return admin.scalar(QStringLiteral("SHOW server_version_num")).toInt();
        }) >= 150000
            ? QStringLiteral(" STRATEGY FILE_COPY")
            : QString();
    return strategy;
}

QString CreateStatement(const QString& name, const QString& from = QStringLiteral("template0")) {
    return QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 ENCODING 'UTF8' "
                          "LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'%3")
        .arg(name, from, CopyStrategy());
}

// The installed database of this schema, named by the schema's files: each
// test process of the run that finds it missing waits for the one that lays
// it out, under a lock of the server's.
QString InstalledTemplate() {
    static const QString name = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QDirIterator files(QStringLiteral(":/schema"), QDir::Files, QDirIterator::Subdirectories);
        QStringList paths;
        while (files.hasNext())
            paths << files.next();
        paths.sort();
        for (const QString& path : std::as_const(paths)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(path.toUtf8() + file.readAll());
        }
        return QStringLiteral("pelvanor_installed_") + hash.result().toHex().left(16);
    }();
    static bool laidOut = false;
    if (laidOut)
        return name;
    OnAdmin([](const platform::Connection& admin) {
        admin.scalar(QStringLiteral("SELECT pg_advisory_lock(72617)"));
        const auto unlock =
            qScopeGuard([&] { admin.scalar(QStringLiteral("SELECT pg_advisory_unlock(72617)")); });
        if (admin
                .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"),
                        {name})
                .toInt() > 0)
            return;
        const QString laying = FreshName();
        admin.execute(CreateStatement(laying));
        QTemporaryDir folder;
        setup::InstallProgramFolder(folder.path(), {},
                                    ProgramFolder::server() + QLatin1Char('/') + laying);
        admin.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(laying, name));
    });
    laidOut = true;
    return name;
}

// The installed database of the next test function, made while this one
// runs, from the second of a test program on: a program that lays out one
// folder makes none it does not use.
struct SpareDatabase {
    BackgroundSession session;
    QString name;
    int taken = 0;
};

SpareDatabase& Spare() {
    static SpareDatabase spare;
    return spare;
}

// The spare database once the server has made it; empty when there is none.
QString TakeSpare() {
    SpareDatabase& spare = Spare();
    ++spare.taken;
    if (spare.name.isEmpty())
        return {};
    const QString error = spare.session.wait();
    const QString name = std::exchange(spare.name, QString());
    if (error.isEmpty())
        return name;
    PendingDrops() << name; // whatever of it the server made
    return {};
}

void MakeSpare() {
    SpareDatabase& spare = Spare();
    if (spare.taken < 2)
        return;
    spare.name = FreshName();
    if (!spare.session.send(CreateStatement(spare.name, InstalledTemplate())))
        spare.name.clear();
}

// At the end of the test program: the spare and every database left go.
// A test of a server of its own has stopped that server already.
void EndServerWork() {
    if (!Spare().name.isEmpty()) {
        Spare().session.wait();
        PendingDrops() << std::exchange(Spare().name, QString());
    }
    Spare().session.close();
    DropSession().close();
    while (!PendingDrops().isEmpty()) {
        const QString name = PendingDrops().takeFirst();
        try {
            OnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (const platform::AppError&) {
        }
    }
}

} // namespace

ServerDatabase::ServerDatabase(Start start) {
    if (start == Start::Installed)
        name_ = TakeSpare();
    if (name_.isEmpty()) {
        name_ = FreshName();
        OnServer(start == Start::Empty ? CreateStatement(name_)
                                       : CreateStatement(name_, InstalledTemplate()));
    }
    if (start == Start::Installed)
        MakeSpare();
    DropPendingDatabases();
}

ServerDatabase::~ServerDatabase() {
    PendingDrops() << name_;
}

QString ServerDatabase::address() const {
    return ProgramFolder::server() + QLatin1Char('/') + name_;
}

namespace {

// The first program folder of a test program as the installer left it, before
// its test touched it. Every later folder is a copy: a few files instead of the
// installer's look at each table of the main database, which on the server
// costs more than most tests.
struct LaidOutFolder {
    QTemporaryDir files;
    QString mainDatabase; // as its INI file names it
    bool onServer = false;
};

std::unique_ptr<LaidOutFolder>& KeptFolder() {
    static std::unique_ptr<LaidOutFolder> kept;
    return kept;
}

// Copies the files and folders below from into to, which exists, with their
// permissions.
void CopyTree(const QString& from, const QString& to) {
    const QDir source(from);
    QDirIterator entries(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString target = QDir(to).filePath(source.relativeFilePath(entry.filePath()));
        if (entry.isDir() ? !QDir().mkdir(target) : !QFile::copy(entry.filePath(), target))
            qFatal("Cannot copy %s to %s", qPrintable(entry.filePath()), qPrintable(target));
        QFile::setPermissions(target, entry.permissions());
    }
}

// Keeps a copy of the folder the installer has just laid out for mainDatabase.
void KeepLaidOut(const QString& folder, const QString& mainDatabase) {
    if (!IniFileText(folder).contains(mainDatabase))
        return; // named otherwise than expected: every folder runs the installer
    auto kept = std::make_unique<LaidOutFolder>();
    CopyTree(folder, kept->files.path());
    kept->mainDatabase = mainDatabase;
    kept->onServer = ProgramFolder::onServer();
    KeptFolder() = std::move(kept);
}

// Lays the folder out as a copy of the kept one, its INI file naming
// mainDatabase; false when there is none for this run's engine.
bool CopyLaidOut(const QString& folder, const QString& mainDatabase) {
    const LaidOutFolder* kept = KeptFolder().get();
    if (!kept || kept->onServer != ProgramFolder::onServer())
        return false;
    CopyTree(kept->files.path(), folder);
    const QString iniPath = QDir(folder).filePath(QString::fromLatin1(setup::kIniFile));
    QFile ini(iniPath);
    if (!ini.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(iniPath));
    const QByteArray text =
        ini.readAll().replace(kept->mainDatabase.toUtf8(), mainDatabase.toUtf8());
    ini.close();
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(text) != text.size())
        qFatal("Cannot write %s", qPrintable(iniPath));
    ini.close();
    // A workstation of its own: the installer draws the identifier anew.
    platform::Connection local(QStringLiteral("test-laid-out-local"));
    local.open(QDir(folder).filePath(QString::fromLatin1(setup::kLocalDatabase)));
    local.execute(QStringLiteral("DROP TABLE EQUIP"));
    setup::InstallTables(local, QStringLiteral(":/schema/local"));
    local.close();
    return true;
}

} // namespace

ProgramFolder::ProgramFolder() {
    if (onServer())
        database_ = std::make_unique<ServerDatabase>(ServerDatabase::Start::Installed);
    if (!CopyLaidOut(dir_.path(), mainDatabase())) {
        setup::InstallProgramFolder(dir_.path(), {}, database_ ? database_->address() : QString());
        KeepLaidOut(dir_.path(), mainDatabase());
    }
    FixarCarpetaBase(dir_.path());
    FixarCamins();
    BaseDades.clear();
    Parametres.clear();
}

ProgramFolder::~ProgramFolder() {
    close();
    database_.reset();
}

QString ProgramFolder::file(const QString& name) const {
    return QDir(dir_.path()).filePath(name);
}

QString ProgramFolder::mainDatabase() const {
    if (database_)
        return database_->address();
    return file(QString::fromLatin1(setup::kMainDatabase));
}

void ProgramFolder::open() {
    ObrirFinestresCarpeta();
    LlegirIni();
    ObrirConnexions();
    CarregarConfiguracio();
    IdEquip = IdentificadorEquip(ConnexioLocal);
    FixarTipus_Documents();
    FixarFinestresCarpeta();
}

void ProgramFolder::close() {
    TancarCarpeta();
}

void ProgramFolder::stopMainDatabase() {
    if (!onServer()) {
        Connexio.close();
        return;
    }
    const QString backend = Connexio.scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
    // Gone for good: the workstation's attempts to connect again fail too.
    OnServer(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(database_->name()));
    OnServer(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend.toInt()));
}
