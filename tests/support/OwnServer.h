#pragma once

#include <QTemporaryDir>

// A throwaway PostgreSQL server of the test's own (tools/pg-test-server.sh),
// which the test may stop and start again under a running workstation, as an
// administrator restarts a server. Once it runs, the program folders of the
// test put their main databases on it (ProgramFolder::onServer()); so it is
// started before the first of them, and it is stopped and removed with this
// object.
class OwnServer {
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    // The server stops as an administrator stops it: its sessions end.
    void pause();
    // It starts again on the same address, when it was stopped.
    void resume();

private:
    void run(const char* command);
    QTemporaryDir state_;
    bool paused_ = false;
};
