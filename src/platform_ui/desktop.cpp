#include "platform_ui/desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>
#include <utility>

namespace platform::desktop {

namespace {

UrlOpener& opener() {
    static UrlOpener current;
    return current;
}

// How long a program is given to start on a file: the desktop's opener that
// is still running then has started one that keeps the file open.
constexpr int kStartMs = 30000;

} // namespace

bool openUrl(const QUrl& url) {
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

// The toolkit reports a file as opened as soon as the desktop's opener has
// started, also when the opener then finds no program for the file: the
// opener is run here and its answer read, without waiting for it (it may
// take seconds to look, or run as long as the program it started). It is
// not ended with this program.
void openFile(const QString& path, std::function<void(bool opened)> answered) {
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(answered));
    const auto answer = [pending](bool opened) {
        if (auto once = std::exchange(*pending, {}))
            once(opened);
    };
    const QUrl url = QUrl::fromLocalFile(path);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener() || program.isEmpty()) {
        answer(openUrl(url));
        return;
    }
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         answer(false);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer](int code, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && code == 0);
                         process->deleteLater();
                     });
    QTimer::singleShot(kStartMs, process, [answer] { answer(true); });
    process->start();
}

void setUrlOpener(UrlOpener replacement) {
    opener() = std::move(replacement);
}

} // namespace platform::desktop
