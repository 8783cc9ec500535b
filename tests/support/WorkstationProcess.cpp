/*
 * Runs the workstation program as a child process and cuts its standard output into lines. Both
 * waits take the output in through readLines, which keeps an unfinished line in pending_ until its
 * newline comes. The lines stay in lines_ for the object's life, and a process still running at
 * the end is killed.
 */
#include "support/WorkstationProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/types.h>

QString WorkstationProgram() {
    return QDir(qEnvironmentVariable("PELVANOR_BUILD_DIR"))
        .filePath(QStringLiteral("tests/pelvanor-test-workstation"));
}

WorkstationProcess::~WorkstationProcess() {
    if (process_.state() != QProcess::NotRunning)
        kill();
}

void WorkstationProcess::start(const QString& folder, const QStringList& command) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(WorkstationProgram(), QStringList{folder} + command);
    if (!process_.waitForStarted())
        QFAIL(
            qPrintable(QStringLiteral("the workstation did not start: ") + process_.errorString()));
}

void WorkstationProcess::readLines() {
    pending_ += process_.readAllStandardOutput();
    // With "open\nbo" pending, "open" becomes a line and "bo" stays for the next read.
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        lines_ << QString::fromUtf8(pending_.left(end));
        pending_.remove(0, end + 1);
    }
}

bool WorkstationProcess::waitForLine(int milliseconds) {
    // Two lines read at once satisfy one wait; the next wait then needs a newer line.
    const qsizetype before = lines_.size();
    const QDeadlineTimer deadline(milliseconds);
    readLines();
    while (lines_.size() == before && !deadline.hasExpired() &&
           process_.state() == QProcess::Running) {
        // The deadline may pass after the loop's check, so the wait is kept to at least 1 ms.
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        readLines();
    }
    return lines_.size() > before;
}

bool WorkstationProcess::waitForEnd(int milliseconds) {
    // waitForFinished returns false for a process that has already ended, so the state is looked
    // at first.
    const bool ended =
        process_.state() == QProcess::NotRunning || process_.waitForFinished(milliseconds);
    readLines();
    return ended;
}

void WorkstationProcess::terminate() {
    process_.terminate();
}

void WorkstationProcess::signal(int number) {
    ::kill(pid_t(process_.processId()), number);
}

void WorkstationProcess::kill() {
    process_.kill();
    process_.waitForFinished();
}
