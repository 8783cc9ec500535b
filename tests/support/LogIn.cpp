/*
 * Polls the window through a QPointer, since it may be destroyed during the wait, then flushes
 * pending deferred deletions.
 */
#include "support/LogIn.h"

#include "shell/F_Subinici.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

bool WaitForLogIn(F_Subinici* window) {
    QPointer<F_Subinici> login(window);
    const bool ended = QTest::qWaitFor([&] { return !login || !login->Comprovant(); }, 10000);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ended;
}
