#include "platform/desktop.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace platform::desktop {

namespace {

UrlOpener& opener() {
    static UrlOpener current;
    return current;
}

// How long the desktop's opener is given to say that no program handles a
// file; one that is still running then has started the program.
constexpr int kGraceMs = 1500;

// The toolkit reports a file as opened as soon as the desktop's opener has
// started, also when the opener then finds no program for the file: the
// opener is run here and its answer read. A program that opens the file may
// keep the opener running; that counts as opened, and the opener is left to
// end on its own (it is not ended with this program).
bool openFile(const QString& path) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    QEventLoop loop;
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kGraceMs, &loop, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning)
        loop.exec();
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    process->deleteLater();
    return opened;
}

} // namespace

bool openUrl(const QUrl& url) {
    if (opener())
        return opener()(url);
    if (url.isLocalFile())
        return openFile(url.toLocalFile());
    return QDesktopServices::openUrl(url);
}

void setUrlOpener(UrlOpener replacement) {
    opener() = std::move(replacement);
}

} // namespace platform::desktop
