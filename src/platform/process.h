#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform::process {

// Starts a program with an argument list (never through a shell) and waits for
// it to end while the windows keep handling their events. Returns its exit
// code; throws AppError when it cannot be started or crashes.
// What the program wrote on its error output goes to errorOutput, and what it
// wrote on its standard output to output, when given.
int runAndWait(const QString& program, const QStringList& arguments = {},
               const QString& workingFolder = {}, QString* errorOutput = nullptr,
               QString* output = nullptr);

// Starts a program with an argument list and does not wait for it. It gets
// this program's environment with the "NAME=value" entries of environment
// added.
void startDetached(const QString& program, const QStringList& arguments = {},
                   const QString& workingFolder = {}, const QStringList& environment = {});

// When the system asks this process to end (SIGTERM, as a desktop's log-out
// or a "kill" sends it; SIGINT, as Ctrl+C in its terminal; SIGHUP, as its
// terminal closing), the handler runs from the event loop instead of the
// process ending at once; once it has run, a second request ends the process
// as the system would have ended it. A request the process was started to
// ignore (SIGHUP under "nohup") stays ignored. Installed once; a later call
// replaces the handler.
void onTerminateRequest(std::function<void()> handler);

} // namespace platform::process
