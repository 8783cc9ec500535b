/*
 * Blocking rests on an event filter on the application object, which exists from block() to
 * release() and drops whatever isUserInput() picks out, while a separate flag answers blocked().
 */
#include "platform_ui/inputblock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace platform::input {

namespace {

bool isUserInput(const QEvent* event) {
    switch (event->type()) {
    // Shortcuts are keyboard input however they reach their target.
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close:
        // Spontaneous events come from the window system; a close() called by the program is not
        // spontaneous and still goes through.
        return event->spontaneous();
    default:
        return false;
    }
}

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return isUserInput(event); }
};

bool& state() {
    static bool isBlocked = false;
    return isBlocked;
}

QPointer<Filter>& filter() {
    static QPointer<Filter> instance;
    return instance;
}

} // namespace

void block() {
    state() = true;
    QCoreApplication* app = QCoreApplication::instance();
    // Repeated calls share one filter, so blocks do not nest and one release() ends them all.
    // Without an application object only the flag is set.
    if (app && !filter()) {
        filter() = new Filter(app);
        app->installEventFilter(filter());
    }
}

void release() {
    state() = false;
    // Destroying the filter also uninstalls it and nulls the QPointer, so the next block() creates
    // a new one; deleting null does nothing.
    delete filter().data();
}

bool blocked() {
    return state();
}

} // namespace platform::input
