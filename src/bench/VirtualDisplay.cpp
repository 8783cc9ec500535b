#include "VirtualDisplay.h"

#include <QByteArray>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first display the bench tries, above those developers pick by hand.
constexpr int kFirstDisplay = 120;
constexpr int kLastDisplay = 200;
// Polls of 50 ms: ten seconds for the server or the manager to come up.
constexpr int kPolls = 200;

void Stop(pid_t& pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

bool Exited(pid_t& pid) {
    if (waitpid(pid, nullptr, WNOHANG) != pid)
        return false;
    pid = -1;
    return true;
}

pid_t Spawn(const char* const argv[]) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    return pid;
}

// The server that holds display n names its process in the display's lock.
bool HoldsDisplay(pid_t pid, int n) {
    QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
    return lock.open(QIODevice::ReadOnly) && lock.readAll().trimmed().toLong() == pid &&
           access(QByteArray("/tmp/.X11-unix/X" + QByteArray::number(n)).constData(), F_OK) == 0;
}

} // namespace

VirtualDisplay::~VirtualDisplay() {
    Stop(manager_);
    Stop(server_);
}

bool VirtualDisplay::start() {
    for (int n = kFirstDisplay; n < kLastDisplay; ++n) {
        if (access(QByteArray("/tmp/.X" + QByteArray::number(n) + "-lock").constData(), F_OK) == 0)
            continue;
        if (!startServer(n))
            continue;
        qputenv("DISPLAY", ':' + QByteArray::number(n));
        if (startWindowManager())
            return true;
        Stop(server_);
        std::fprintf(stderr, "pelvanor-bench: the window manager (openbox) did not start\n");
        return false;
    }
    std::fprintf(stderr, "pelvanor-bench: no X display is set and Xvfb did not start\n");
    return false;
}

// Another bench may start a server on the same free display at once: the
// display is ours only once the lock names our server.
bool VirtualDisplay::startServer(int n) {
    const QByteArray name = ':' + QByteArray::number(n);
    const char* const argv[] = {"Xvfb",         name.constData(), "-screen", "0",
                                "1600x1000x24", "-nolisten",      "tcp",     nullptr};
    server_ = Spawn(argv);
    for (int poll = 0; poll < kPolls && server_ > 0; ++poll) {
        if (HoldsDisplay(server_, n))
            return true;
        if (Exited(server_))
            return false;
        usleep(50000);
    }
    Stop(server_);
    return false;
}

// The manager runs a command of the bench's once it manages the display.
bool VirtualDisplay::startWindowManager() {
    const QByteArray ready =
        "/tmp/pelvanor-bench-wm-" + QByteArray::number(getpid()) + qgetenv("DISPLAY").mid(1);
    unlink(ready.constData());
    const QByteArray command = "touch " + ready;
    const char* const argv[] = {"openbox", "--sm-disable", "--startup", command.constData(),
                                nullptr};
    manager_ = Spawn(argv);
    bool up = false;
    for (int poll = 0; poll < kPolls && manager_ > 0 && !up; ++poll) {
        up = access(ready.constData(), F_OK) == 0;
        if (!up && !Exited(manager_))
            usleep(50000);
    }
    unlink(ready.constData());
    if (!up)
        Stop(manager_);
    return up;
}
