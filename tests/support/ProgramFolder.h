#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// What the INI file of the program folder holds, trimmed; "no INI file" when
// there is none.
QString IniFileText(const QString& folder);

// A fresh database on the PostgreSQL test server, with the comparisons and
// order of text of a SQLite file; dropped once this object is gone, while the
// next test runs or as the test process ends.
class ServerDatabase {
public:
    enum class Start { Empty, Installed };
    // Installed: a copy of a database the installer has laid out on the
    // server once for this schema, as the installer's own run would leave it.
    explicit ServerDatabase(Start start = Start::Empty);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const QString& name() const { return name_; }
    QString address() const;

private:
    QString name_;
};

// A temporary program folder laid out by the installer, with the program
// pointed at it: the first of a test program is, each later one is a copy of
// that one as it was laid out, with a workstation identifier of its own.
// Open() also runs the start-up steps that fix the paths, open both
// connections, load the settings and read the workstation's identifier, and
// hands the document editors' opening routines to the windows below them.
//
// A test whose source holds the line "// Engines: SQLite and PostgreSQL" runs
// a second time as <name>_pg with PELVANOR_TEST_SERVER_FILE naming the file
// that holds the address of the test run's PostgreSQL server. The main
// database is then a fresh database on that server, created for this folder
// and dropped after it; the INI file names its address.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    // The path of the main database file, or the address of the server database.
    QString mainDatabase() const;
    // Opens both connections, loads the settings and reads the workstation's
    // identifier, as start-up does.
    void open();
    void close();
    // The main database goes away under the program: the server ends this
    // workstation's connection and takes no other; a file's connection is
    // closed. Every later statement on Connexio fails.
    void stopMainDatabase();

    // This run's main databases are on the PostgreSQL test server.
    static bool onServer();
    // The test server's address without a database, "postgresql://user@host:port".
    static QString server();

private:
    QTemporaryDir dir_;
    std::unique_ptr<ServerDatabase> database_; // none for a file
};
