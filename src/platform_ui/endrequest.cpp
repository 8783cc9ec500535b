#include "platform_ui/endrequest.h"

#include "platform/process.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace platform::endrequest {

namespace {

// Closes the innermost dialog or popup open; false when none is.
bool CloseADialog() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}

// The main event loop is the only one running: the program's own exit may
// close its windows and the connections under them.
bool InMainLoop() {
    return QThread::currentThread()->loopLevel() <= 1;
}

void EndOnceNoDialog(const std::function<void()>& end) {
    auto* closer = new QTimer(qApp);
    closer->setInterval(10);
    QObject::connect(closer, &QTimer::timeout, closer, [closer, end] {
        if (CloseADialog() || !InMainLoop())
            return;
        closer->stop();
        closer->deleteLater();
        end();
    });
    closer->start();
}

} // namespace

void onRequest(std::function<void()> end) {
    process::onTerminateRequest([end = std::move(end)] { EndOnceNoDialog(end); });
}

} // namespace platform::endrequest
