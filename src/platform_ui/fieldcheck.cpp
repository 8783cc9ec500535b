#include "platform_ui/fieldcheck.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

// How a click reaches a control. A real click comes to the window first: the
// filter sees the press on the QWindow before the toolkit picks the control
// under the pointer and gives it the focus, so the check runs while the focus
// is still in the field and a refused press goes no further. A press handed
// straight to a control (as the test library's clicks are) has moved the focus
// before any filter sees it: the field's focus-out of a mouse reason is noted,
// and the check runs when that press reaches the control, which is swallowed
// on a refusal once the focus is back. A press that moves no focus (a tab of a
// tab strip, the menu bar, a control of another window) is checked when it
// reaches its control. Keys move the focus first: the check runs once the move
// is over and brings the focus back on a refusal, except for a shortcut,
// which is checked before it runs.
namespace platform::fieldcheck {
namespace {

bool IsPress(const QEvent* event) {
    return event->type() == QEvent::MouseButtonPress ||
           event->type() == QEvent::MouseButtonDblClick;
}

// The frame a control belongs to: its sub-window inside the main window, or
// its top-level window.
QWidget* FrameOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

// The control a press on that widget gives the focus to, as the toolkit
// chooses it: the first enabled one up to the window that takes the focus on
// a click. None when the press moves no focus.
QWidget* FocusTarget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        QWidget* proxy = w;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) &&
            (proxy->focusPolicy() & Qt::ClickFocus))
            return proxy;
        if (w->isWindow() || proxy->hasFocus())
            break;
    }
    return nullptr;
}

// A surface that does nothing with a click: a label, a frame, the
// background of a window.
bool Passive(const QWidget* widget) {
    const QMetaObject* kind = widget->metaObject();
    return widget->isWindow() || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QMdiSubWindow*>(widget) || kind == &QWidget::staticMetaObject ||
           kind == &QFrame::staticMetaObject || kind == &QGroupBox::staticMetaObject;
}

// Whether a press on that widget takes the user away from the field: it
// gives the focus to another control, or it lands on an enabled control that
// acts on a click without taking the focus (a tab strip, the menu bar).
bool Leaves(QWidget* field, QWidget* pressed) {
    if (!pressed)
        return false;
    QWidget* to = FocusTarget(pressed);
    if ((!to || to->isAncestorOf(field)) && pressed->isEnabled() && !Passive(pressed))
        to = pressed;
    return to && to != field && !field->isAncestorOf(to) && !to->isAncestorOf(field);
}

// The control a shortcut acts on: a label's buddy, or the control itself.
QWidget* ShortcutTarget(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
        return label->buddy();
    return widget;
}

// The widget a press on a window goes to, as the toolkit picks it; none while
// a popup takes every press.
QWidget* PressedIn(QWindow* window, const QMouseEvent* press) {
    if (QApplication::activePopupWidget())
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window) {
            QWidget* child = top->childAt(press->position().toPoint());
            return child ? child : top;
        }
    return nullptr;
}

// A popup of the field itself (a combo's list, a calendar) has the keyboard.
bool OwnPopupOpen(const QWidget* field) {
    for (const QWidget* w = QApplication::activePopupWidget(); w; w = w->parentWidget())
        if (w == field)
            return true;
    return false;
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

    void keepWritten(QLineEdit* box) {
        if (kept_.contains(box))
            return;
        kept_.insert(box, box->text());
        order_.append(box);
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            // Written by the program: setText clears the mark of the user's edits.
            if (!box->isModified())
                kept_[box] = box->text();
        });
        connect(box, &QObject::destroyed, this, [this, box] {
            kept_.remove(box);
            order_.removeAll(box);
        });
    }
    QString kept(const QLineEdit* box) const {
        return kept_.value(const_cast<QLineEdit*>(box), box->text());
    }
    void keep(QLineEdit* box) {
        if (kept_.contains(box))
            kept_[box] = box->text();
    }
    bool edited(const QLineEdit* box) const {
        const auto found = kept_.constFind(const_cast<QLineEdit*>(box));
        return found != kept_.cend() && *found != box->text();
    }

    void watch(QWidget* field, Check check) {
        if (!checks_.contains(field))
            connect(field, &QObject::destroyed, this,
                    [this, field] { checks_.remove(static_cast<QWidget*>(field)); });
        checks_.insert(field, std::move(check));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (IsPress(event))
            return pressed(object, static_cast<QMouseEvent*>(event));
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            return released(event);
        case QEvent::FocusIn:
            if (object->isWidgetType() && checks_.contains(static_cast<QWidget*>(object)))
                last_ = static_cast<QWidget*>(object);
            return false;
        case QEvent::FocusOut:
            focusLeft(object, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::Shortcut:
            return object->isWidgetType() &&
                   shortcut(ShortcutTarget(static_cast<QWidget*>(object)), event);
        case QEvent::Close:
            return object->isWidgetType() && closing(static_cast<QWidget*>(object));
        default:
            return false;
        }
    }

private:
    bool watched(QWidget* field) const {
        return field && checks_.contains(field) && field->isVisible() && field->isEnabled();
    }

    // The field a press or a shortcut leaves: the focus widget, or the field
    // that held the focus of a window the user left for another one of ours.
    QWidget* current() const {
        QWidget* focus = QApplication::focusWidget();
        if (watched(focus))
            return focus;
        if (last_ && watched(last_) && last_->window()->focusWidget() == last_ &&
            !last_->window()->isActiveWindow() && !QApplication::activeModalWidget())
            return last_;
        return nullptr;
    }

    bool pressed(QObject* object, QMouseEvent* press) {
        if (!press->spontaneous() || running_)
            return false;
        // The toolkit hands one press on to the parents of the control that
        // ignores it, and a real click reaches its window before its control.
        const bool again = press->timestamp() == pressTime_;
        pressTime_ = press->timestamp();
        if (again) {
            windowPress_ = windowPress_ && !object->isWidgetType();
            return swallowing_ && swallow(press);
        }
        swallowing_ = false;
        if (auto* window = qobject_cast<QWindow*>(object)) {
            mouseLeft_ = nullptr;
            QWidget* pressed = PressedIn(window, press);
            QWidget* field = current();
            if (field && Leaves(field, pressed) && !decide(field))
                return swallow(press);
            // The focus this press moves out of the field has been seen to.
            windowPress_ = pressed != nullptr;
            return false;
        }
        windowPress_ = false;
        const QPointer<QWidget> left = std::exchange(mouseLeft_, nullptr);
        if (!object->isWidgetType())
            return false;
        // The press moved the focus out of the field before it came here.
        if (left && !left->hasFocus())
            return watched(left) && !decide(left) && swallow(press);
        return refuse(static_cast<QWidget*>(object)) && swallow(press);
    }

    // A press that reaches that control with the focus still in a field:
    // checked before it acts.
    bool refuse(QWidget* pressed) {
        QWidget* field = current();
        return field && Leaves(field, pressed) && !decide(field);
    }

    // A shortcut is checked before it acts; the focus it then moves out of
    // the field has been seen to.
    bool shortcut(QWidget* target, QEvent* event) {
        QWidget* field = running_ ? nullptr : current();
        if (!field || target == field || field->isAncestorOf(target))
            return false;
        if (!decide(field)) {
            event->accept();
            return true;
        }
        shortcutLeft_ = field;
        QMetaObject::invokeMethod(
            this, [this] { shortcutLeft_ = nullptr; }, Qt::QueuedConnection);
        return false;
    }

    // The rest of a refused click goes nowhere.
    bool swallow(QEvent* event) {
        swallowing_ = true;
        event->accept();
        return true;
    }

    bool released(QEvent* event) {
        if (!swallowing_ || !event->spontaneous())
            return false;
        swallowing_ = false;
        event->accept();
        return true;
    }

    void focusLeft(QObject* object, Qt::FocusReason reason) {
        auto* field = qobject_cast<QWidget*>(object);
        if (!field || !checks_.contains(field) || running_ || restoring_)
            return;
        if (reason == Qt::MouseFocusReason) {
            if (windowPress_)
                return;
            mouseLeft_ = field;
            // A focus given by a mouse reason with no press to follow.
            QMetaObject::invokeMethod(
                this,
                [this, field = QPointer<QWidget>(field)] {
                    if (field && mouseLeft_ == field) {
                        mouseLeft_ = nullptr;
                        leftByKey(field);
                    }
                },
                Qt::QueuedConnection);
            return;
        }
        if (reason == Qt::ShortcutFocusReason && field == shortcutLeft_) {
            shortcutLeft_ = nullptr;
            return;
        }
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason && reason != Qt::OtherFocusReason)
            return;
        QMetaObject::invokeMethod(
            this, [this, field = QPointer<QWidget>(field)] { leftByKey(field); },
            Qt::QueuedConnection);
    }

    // Leaving by keyboard or by code: the focus has moved on already, unless
    // it came back and opened the field's own popup meanwhile. A check that
    // rewrites the box the focus went to (a save, a price worked out anew)
    // leaves its text selected as Tab left it, so that what is typed next
    // replaces it.
    void leftByKey(QWidget* field) {
        if (!field || field->hasFocus() || OwnPopupOpen(field) || !watched(field))
            return;
        const QPointer<QLineEdit> entered = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const bool whole = entered && !entered->text().isEmpty() &&
                           entered->selectedText() == entered->text();
        decide(field);
        if (whole && entered && entered->hasFocus() && !entered->isModified() &&
            entered->selectedText() != entered->text())
            entered->selectAll();
    }

    // The window that holds the focused field closes: the field is left
    // first, so that the window's closing finds it as the check left it. A
    // refusal does not keep the window open: its closing decides what becomes
    // of a value the check did not take.
    bool closing(QWidget* frame) {
        if (running_ || (!frame->isWindow() && !qobject_cast<QMdiSubWindow*>(frame)))
            return false;
        // The frame's window closes after it: one check of each field for both.
        if (closed_.isEmpty())
            QMetaObject::invokeMethod(
                this, [this] { closed_.clear(); }, Qt::QueuedConnection);
        QWidget* field = QApplication::focusWidget();
        if (watched(field) && frame->isAncestorOf(field) && !closed_.contains(field)) {
            closed_.append(field);
            decide(field);
        }
        // The other kept boxes typed into and not left through a check: each
        // runs its check, whose refusal the window's closing sees to as for
        // the focused field.
        const QList<QPointer<QLineEdit>> boxes(order_.cbegin(), order_.cend());
        for (const QPointer<QLineEdit>& box : boxes)
            if (QWidget* other = box.data(); other && frame->isAncestorOf(other) && edited(box) &&
                                             checks_.contains(other) && !closed_.contains(other)) {
                closed_.append(other);
                run(other);
            }
        return false;
    }

    bool run(QWidget* field) {
        const Check check = checks_.value(field);
        running_ = true;
        bool ok = true;
        try {
            ok = check();
        } catch (...) {
            running_ = false;
            throw;
        }
        running_ = false;
        return ok;
    }

    // Runs the field's check; a refusal brings the focus back to the field
    // with its text selected.
    bool decide(QWidget* field) {
        if (!checks_.contains(field))
            return true;
        const QPointer<QWidget> guard(field);
        const bool ok = run(field);
        if (ok || !guard)
            return true;
        restore(field);
        return false;
    }

    void restore(QWidget* field) {
        restoring_ = true;
        QWidget* frame = FrameOf(field);
        if (frame && !frame->isActiveWindow())
            frame->activateWindow();
        // Bringing a window of the main window back to the front may move the
        // focus within it as it becomes active: the field takes it back.
        for (int i = 0; i < 2 && !field->hasFocus(); ++i)
            field->setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(field))
            box->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
            spin->selectAll();
        restoring_ = false;
    }

    QHash<QWidget*, Check> checks_;
    QHash<QLineEdit*, QString> kept_; // the kept boxes' texts
    QList<QLineEdit*> order_;         // the kept boxes in the order they were set
    QPointer<QWidget> last_;          // the checked field that got the focus last
    QPointer<QWidget> mouseLeft_;     // left by a press that has not come here yet
    QPointer<QWidget> shortcutLeft_;  // left by a shortcut checked already
    QList<QPointer<QWidget>> closed_; // left by a closing checked already
    quint64 pressTime_ = 0;
    bool swallowing_ = false;
    bool windowPress_ = false; // a press checked on its window is on its way
    bool running_ = false;
    bool restoring_ = false;
};

} // namespace

void onLeave(QWidget* field, Check check) {
    Watcher::instance()->watch(field, std::move(check));
}

void keepWritten(QLineEdit* box) {
    Watcher::instance()->keepWritten(box);
}

QString kept(const QLineEdit* box) {
    return Watcher::instance()->kept(box);
}

void keep(QLineEdit* box) {
    Watcher::instance()->keep(box);
}

bool edited(const QLineEdit* box) {
    return Watcher::instance()->edited(box);
}

} // namespace platform::fieldcheck
