#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Another workstation running in a process of its own (tests/workstation), on
// a program folder of its own: started with its command, waited for, or ended
// as a crash ends it, without closing anything.
class WorkstationProcess {
public:
    WorkstationProcess() = default;
    ~WorkstationProcess();
    WorkstationProcess(const WorkstationProcess&) = delete;
    WorkstationProcess& operator=(const WorkstationProcess&) = delete;

    // Starts the workstation on the folder with the command's arguments
    // ("open", "F", "1"; "lines", "1", "150", "A1").
    void start(const QString& folder, const QStringList& command);
    // Waits for a line of its output, event-driven; false when it ends or
    // the wait passes first. The line is then at lines().
    bool waitForLine(int milliseconds = 30000);
    // Waits for its end; false when it has not ended within the wait.
    bool waitForEnd(int milliseconds = 120000);
    // Ended by the system (SIGKILL), as a crash or a power cut ends it.
    void kill();
    // Asked by the system to end (SIGTERM), as a desktop's log-out asks it.
    void terminate();
    // Sent the signal (SIGINT as Ctrl+C in a terminal, SIGHUP as a terminal
    // closing).
    void signal(int number);
    // It ended by itself, not by a signal.
    bool endedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
    const QStringList& lines() const { return lines_; }
    int exitCode() const { return process_.exitCode(); }

private:
    void readLines();

    QProcess process_;
    QByteArray pending_;
    QStringList lines_;
};

// The path of the workstation program next to the tests.
QString WorkstationProgram();
