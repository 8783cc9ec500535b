#include "platform/fieldcheck.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>

namespace platform::fieldcheck {
namespace {

// The window a control belongs to: its frame inside the main window, or its
// top-level window.
QWidget* WindowOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

// The control a click gives the focus to, if any.
QWidget* ClickTarget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

class Watcher : public QObject {
public:
    explicit Watcher(QObject* parent) : QObject(parent) {}

    static Watcher* instance() {
        static QPointer<Watcher> watcher;
        if (!watcher) {
            watcher = new Watcher(qApp);
            qApp->installEventFilter(watcher);
        }
        return watcher;
    }

    void watch(QWidget* field, Check check) {
        if (!checks_.contains(field))
            connect(field, &QObject::destroyed, this,
                    [this, field] { checks_.remove(static_cast<QWidget*>(field)); });
        checks_.insert(field, std::move(check));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return refuseClick(object, event);
        case QEvent::FocusOut:
            focusLeft(object, static_cast<QFocusEvent*>(event)->reason());
            return false;
        default:
            return false;
        }
    }

private:
    bool leaving(QWidget* field, QWidget* to) const {
        return !restoring_ && field->isVisible() && field->isEnabled() && to && to != field &&
               !field->isAncestorOf(to) && WindowOf(to) == WindowOf(field);
    }

    // A click elsewhere in the window is checked before it lands: a refused
    // one never reaches its control.
    bool refuseClick(QObject* object, QEvent* event) {
        // A click that no control takes passes on to the parents: one check.
        const auto* click = static_cast<QInputEvent*>(event);
        if (!object->isWidgetType() || (click == lastClick_ && click->timestamp() == lastTime_))
            return false;
        lastClick_ = click;
        lastTime_ = click->timestamp();
        QWidget* field = QApplication::focusWidget();
        const auto check = checks_.constFind(field);
        if (check == checks_.constEnd())
            return false;
        if (!leaving(field, ClickTarget(static_cast<QWidget*>(object))))
            return false;
        if ((*check)())
            return false;
        restore(field);
        return true;
    }

    // Leaving by keyboard or by code: the focus has moved on already, so the
    // check runs once the move is over and brings the focus back on a refusal.
    void focusLeft(QObject* object, Qt::FocusReason reason) {
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason && reason != Qt::OtherFocusReason)
            return;
        auto* field = qobject_cast<QWidget*>(object);
        if (!field || !checks_.contains(field) || !leaving(field, QApplication::focusWidget()))
            return;
        QMetaObject::invokeMethod(
            field,
            [this, field] {
                const auto check = checks_.constFind(field);
                if (check == checks_.constEnd() || !field->isVisible())
                    return;
                if (!(*check)())
                    restore(field);
            },
            Qt::QueuedConnection);
    }

    void restore(QWidget* field) {
        restoring_ = true;
        field->setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(field))
            box->selectAll();
        restoring_ = false;
    }

    QHash<QWidget*, Check> checks_;
    const QInputEvent* lastClick_ = nullptr;
    quint64 lastTime_ = 0;
    bool restoring_ = false;
};

} // namespace

void onLeave(QWidget* field, Check check) {
    Watcher::instance()->watch(field, std::move(check));
}

} // namespace platform::fieldcheck
