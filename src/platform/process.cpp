#include "platform/process.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

namespace platform::process {

int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder,
               QString* errorOutput) {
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
    if (child.state() != QProcess::NotRunning)
        loop.exec();
    if (errorOutput)
        *errorOutput = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    if (child.exitStatus() != QProcess::NormalExit)
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("%1: %2").arg(program, child.errorString()));
    return child.exitCode();
}

void startDetached(const QString& program, const QStringList& arguments,
                   const QString& workingFolder) {
    if (!QProcess::startDetached(program, arguments, workingFolder))
        throw AppError(err::FileNotFound, QStringLiteral("%1: File not found").arg(program));
}

} // namespace platform::process
