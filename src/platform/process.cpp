/*
 * Runs other programs, either waiting for their end or leaving them on their own, and turns the
 * system's requests to end into an ordinary call from the event loop. A signal writes one byte to
 * a socket pair, a notifier sees the other end become readable, and the installed handler runs
 * there. The pair, the handler and the list of handled signals are shared by the process.
 */
#include "platform/process.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QSocketNotifier>

#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::process {

// Failure to start and a crash throw; a non-zero exit code is returned for the caller to judge.
// The local event loop keeps timers and windows working, so other code may run before this
// returns.
int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder,
               QString* errorOutput, QString* output) {
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    if (!workingFolder.isEmpty())
        child.setWorkingDirectory(workingFolder);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    child.start();
    if (!child.waitForStarted(-1))
        throw AppError(err::FileNotFound,
                       QStringLiteral("%1: %2").arg(program, child.errorString()));
    // A short program may finish during the wait above. Its quit() would then precede the loop,
    // and exec() would wait for a signal already gone.
    if (child.state() != QProcess::NotRunning)
        loop.exec();
    if (errorOutput)
        *errorOutput = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    if (output)
        *output = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    if (child.exitStatus() != QProcess::NormalExit)
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("%1: %2").arg(program, child.errorString()));
    return child.exitCode();
}

void startDetached(const QString& program, const QStringList& arguments,
                   const QString& workingFolder, const QStringList& environment) {
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    child.setWorkingDirectory(workingFolder);
    QProcessEnvironment added = QProcessEnvironment::systemEnvironment();
    // Splits at the first equals sign: A=B=C sets A to B=C. Without one, left(-1) gives the entire
    // entry as the name, with an empty value. An inherited variable of the same name is replaced.
    for (const QString& entry : environment) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        added.insert(entry.left(equals), equals < 0 ? QString() : entry.mid(equals + 1));
    }
    child.setProcessEnvironment(added);
    if (!child.startDetached())
        throw AppError(err::FileNotFound, QStringLiteral("%1: File not found").arg(program));
}

namespace {

// The signal handler may only write to a descriptor: the event loop reads the
// other end and runs the handler.
int terminatePipe[2] = {-1, -1};

// The requests to end, and which of them this process handles.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
bool handled[std::size(kEndSignals)] = {};

std::function<void()>& TerminateHandler() {
    static std::function<void()> handler;
    return handler;
}

void OnTerminateSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminatePipe[0], &byte, 1);
}

} // namespace

// A later call only swaps the handler; the pair, notifier and signals are set up once.
void onTerminateRequest(std::function<void()> handler) {
    TerminateHandler() = std::move(handler);
    if (terminatePipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminatePipe) != 0)
        throw AppError(err::DatabaseFailure, QStringLiteral("socketpair"));
    auto* notifier =
        new QSocketNotifier(terminatePipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(terminatePipe[1], &byte, 1);
        // A request that comes while the handler closes the program waits
        // for nothing: the system's own ending takes over.
        notifier->setEnabled(false);
        // A second signal now ends the process even if the handler hangs. Signals skipped at setup
        // are left as they were.
        for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
            if (handled[i])
                std::signal(kEndSignals[i], SIG_DFL);
        if (TerminateHandler())
            TerminateHandler()();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        struct sigaction before = {};
        ::sigaction(kEndSignals[i], nullptr, &before);
        // A signal the parent set to be ignored, as nohup does with SIGHUP, stays ignored.
        if (before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(kEndSignals[i], &action, nullptr);
        handled[i] = true;
    }
}

} // namespace platform::process
