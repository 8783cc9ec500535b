#include "platform/process.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

namespace platform::process {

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
    for (const QString& entry : environment) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        added.insert(entry.left(equals), equals < 0 ? QString() : entry.mid(equals + 1));
    }
    child.setProcessEnvironment(added);
    if (!child.startDetached())
        throw AppError(err::FileNotFound, QStringLiteral("%1: File not found").arg(program));
}

} // namespace platform::process
