/*
 * Closes a child window the way a person would, with mouse events sent through the main window
 * rather than calls to close(). LeaveWindow finds the frame round the form, clicks the part of it
 * that the chosen way needs and, where that way ends with the exit button, presses B_Exit.
 */
#include "support/WaysOut.h"

#include "core_ui/Formulari.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

namespace {

// Where a part of a child window's title bar lies in the frame.
QRect TitleBarPart(QMdiSubWindow* frame, QStyle::SubControl part) {
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame->windowFlags();
    option.titleBarState = frame->windowState();
    option.text = frame->windowTitle();
    const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
    // The style lays the parts out within this rectangle, so it must span the frame's width and
    // just the title bar's height.
    option.rect = QRect(0, 0, frame->width(), height);
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &option, part, frame);
}

void ClickExit(QWidget* window) {
    auto* exit = window->findChild<QPushButton*>(QStringLiteral("B_Exit"));
    // QVERIFY leaves this function alone; the caller carries on, with the test already marked as
    // failed.
    QVERIFY(exit);
    ClickAsUser(exit, exit->rect().center());
}

} // namespace

void ClickAsUser(QWidget* target, QPoint at) {
    // The window must have been shown, or it has no handle. The point goes from widget to screen
    // to window coordinates, since the click is sent to the window.
    QWindow* screenWindow = target->window()->windowHandle();
    QTest::mouseClick(screenWindow, Qt::LeftButton, {},
                      screenWindow->mapFromGlobal(target->mapToGlobal(at)));
    QTest::qWait(0);
}

QList<std::pair<const char*, WayOut>> WaysOut() {
    return {{"close box", WayOut::CloseBox},
            {"title bar, then Sortir", WayOut::TitleBarThenExit},
            {"another program, then Sortir", WayOut::OtherWindowThenExit}};
}

void LeaveWindow(QWidget* window, WayOut way) {
    auto* frame = qobject_cast<QMdiSubWindow*>(MarcFormulari(window));
    QVERIFY2(frame, "a child window of the main window");
    switch (way) {
    case WayOut::CloseBox:
        ClickAsUser(frame, TitleBarPart(frame, QStyle::SC_TitleBarCloseButton).center());
        break;
    case WayOut::TitleBarThenExit:
        ClickAsUser(frame, TitleBarPart(frame, QStyle::SC_TitleBarLabel).center());
        ClickExit(window);
        break;
    case WayOut::OtherWindowThenExit: {
        // Lives until the end of this case, so it is still open when the exit button is clicked.
        QWidget other;
        other.setGeometry(1100, 0, 200, 80);
        auto* box = new QLineEdit(&other);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("x"));
        // The user comes back with a click: the main window takes the front.
        window->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        ClickExit(window);
        break;
    }
    }
    // Carries out pending deleteLater() calls now, so a form deleted on closing is gone on return;
    // the caller's pointer may then be dangling.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
