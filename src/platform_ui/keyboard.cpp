#include "platform_ui/keyboard.h"

#include "platform/notation.h"
#include "platform_ui/numberbox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

#include <memory>

namespace platform::keyboard {

namespace {

class Conventions : public QObject {
public:
    explicit Conventions(QObject* parent) : QObject(parent) {}

    QHash<const QObject*, KeepsEnter> windows;
    QSet<const QObject*> grids;
    QSet<const QObject*> decimalBoxes;
    QHash<const QObject*, std::function<void()>> enterRuns;
    QPointer<const QWidget> menuWindow;

    // The key is the shortcut of one of the menu window's items that can run.
    bool isMenuKey(const QWidget* focus, const QKeyEvent* key) const {
        if (!menuWindow || !(key->modifiers() & Qt::ControlModifier) ||
            focus->window() != menuWindow->window())
            return false;
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* item :
             menuWindow->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            if (item->isEnabled() && item->isVisible() && item->shortcuts().contains(pressed))
                return true;
        return false;
    }
    bool noControls = false;

    void watch(QWidget* widget) {
        if (watched_.contains(widget))
            return;
        watched_.insert(widget);
        connect(widget, &QObject::destroyed, this, [this](QObject* gone) {
            watched_.remove(gone);
            windows.remove(gone);
            grids.remove(gone);
            decimalBoxes.remove(gone);
            enterRuns.remove(gone);
        });
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QSet<const QObject*> watched_;
};

Conventions& conventions() {
    static QPointer<Conventions> filter;
    if (!filter) {
        filter = new Conventions(qApp);
        qApp->installEventFilter(filter);
    }
    return *filter;
}

void selectText(QWidget* widget) {
    constexpr int length = 255;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setSelection(0, length);
    } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(0);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, length);
        text->setTextCursor(cursor);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(0);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, length);
        plain->setTextCursor(cursor);
    }
}

// A widget whose text the user edits.
bool editsText(const QWidget* widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

QPushButton* DefaultButton(const QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isDefault() && button->isEnabled() && button->isVisible())
            return button;
    return nullptr;
}

bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

bool BreaksTheLine(QChar c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Every edit of the user's goes through textEdited, which a box emits after
// the change and before textChanged: the text without its controls replaces
// it, as one more edit. An undo or a redo that lands on a text as it came
// goes one step further the same way, to the text the box made of it or to
// the one before it. The textChanged of the edit replaced comes last, with
// the text as it came: the box's own text is the one it shows.
void TakeNoControls(QLineEdit* box) {
    auto before = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, [box, before] { *before = box->text(); });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, before](const QString& text) {
        int position = box->cursorPosition();
        const QString line = oneLineText(text, &position);
        if (line == text)
            return;
        if (box->isRedoAvailable()) {
            if (*before == line)
                box->undo();
            else
                box->redo();
            return;
        }
        box->selectAll();
        box->insert(line);
        box->setCursorPosition(position);
    });
}

bool Conventions::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::Polish && noControls) {
        if (auto* box = qobject_cast<QLineEdit*>(object))
            TakeNoControls(box);
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride && object->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(object);
        // Kept from the widget and the parents it travels to (a grid under
        // its cell's editor), the key goes to its menu item; the editors
        // offer cut, copy, paste and undo on their context menu.
        if (isMenuKey(widget, static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        if (widget->window()->focusWidget() != widget)
            return false;
        // Accepted here, the key is no shortcut and comes to the editor.
        if (!editsText(widget) || !isEditingKey(static_cast<QKeyEvent*>(event)))
            return false;
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress || !object->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(object);
    // Only where the key is delivered first, not again as it travels to the parents.
    if (widget->window()->focusWidget() != widget)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return false;

    const QWidget* windowRule = nullptr;
    bool grid = false;
    bool decimal = false;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!windowRule && windows.contains(w))
            windowRule = w;
        grid = grid || grids.contains(w);
        decimal = decimal || decimalBoxes.contains(w);
        if (w->isWindow())
            break;
    }

    // The keypad's decimal key reads as a comma on some keyboard layouts.
    const bool pointKey = key->key() == Qt::Key_Period ||
                          (key->key() == Qt::Key_Comma && (modifiers & Qt::KeypadModifier));
    if (pointKey && decimal && !(modifiers & Qt::ControlModifier)) {
        const QString separator = notation::locale().decimalPoint();
        if (key->text() == separator)
            return false;
        const int code = separator == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period;
        QKeyEvent typed(QEvent::KeyPress, code, modifiers & Qt::KeypadModifier, separator);
        QCoreApplication::sendEvent(widget, &typed);
        return true;
    }

    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Enter presses the button that has the keyboard, in every window: the
    // toolkit's buttons take only the space bar outside a dialog.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->click();
        return true;
    }
    if (const auto run = enterRuns.constFind(widget); run != enterRuns.constEnd()) {
        (*run)();
        return true;
    }
    if (windowRule) {
        const KeepsEnter& keepsEnter = windows[windowRule];
        if (keepsEnter && keepsEnter(widget))
            return false;
        moveOnAsEnter(widget);
        // Enter from the last box, past which only buttons follow, presses
        // the window's default button.
        if (QPushButton* byDefault = DefaultButton(windowRule);
            byDefault && qobject_cast<QPushButton*>(QApplication::focusWidget()))
            byDefault->click();
        return true;
    }
    if (grid && !(modifiers & Qt::ControlModifier)) {
        pressTab(widget);
        return true;
    }
    return false;
}

// focusNextPrevChild is protected; a pointer to it taken through a subclass
// calls it on any widget.
struct FocusAccess : QWidget {
    static auto next() { return &FocusAccess::focusNextPrevChild; }
};

} // namespace

bool isEditingKey(const QKeyEvent* key) {
    for (QKeySequence::StandardKey edit :
         {QKeySequence::SelectAll, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
          QKeySequence::Undo, QKeySequence::Redo})
        if (key->matches(edit))
            return true;
    return false;
}

void editingKeysStayInEditors() {
    conventions();
}

void menuKeysWinEverywhere(const QWidget* menuWindow) {
    conventions().menuWindow = menuWindow;
}

void enterRuns(QWidget* control, std::function<void()> run) {
    Conventions& c = conventions();
    c.enterRuns.insert(control, std::move(run));
    c.watch(control);
}

void oneLineBoxesTakeNoControls() {
    conventions().noControls = true;
}

QString oneLineText(const QString& text, int* position) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsControl(text[first]))
        ++first;
    while (last > first && IsControl(text[last - 1]))
        --last;
    QString line;
    line.reserve(last - first);
    const qsizetype at = position ? *position : 0;
    qsizetype moved = at <= first ? 0 : -1;
    for (qsizetype i = first; i < last; ++i) {
        if (i == at)
            moved = line.size();
        const QChar c = text[i];
        if (!IsControl(c))
            line += c;
        else if (BreaksTheLine(c) && !(c == u'\r' && i + 1 < last && text[i + 1] == u'\n'))
            line += u' ';
    }
    if (position)
        *position = int(moved < 0 ? line.size() : moved);
    return line;
}

void enterAsTabInWindow(QWidget* window, KeepsEnter keepsEnter) {
    Conventions& c = conventions();
    c.windows.insert(window, std::move(keepsEnter));
    c.watch(window);
}

void enterAsTabInGrid(QWidget* grid) {
    Conventions& c = conventions();
    c.grids.insert(grid);
    c.watch(grid);
}

void pointAsDecimalSeparator(QWidget* widget) {
    Conventions& c = conventions();
    c.decimalBoxes.insert(widget);
    c.watch(widget);
    notation::holdsNumber(widget);
}

void moveOnAsEnter(QWidget* from) {
    const QPointer<QWidget> top = from ? from->window() : QApplication::activeWindow();
    pressTab(from);
    if (top)
        selectText(top->focusWidget());
}

void pressTab(QWidget* from) {
    QWidget* start = from ? from : QApplication::focusWidget();
    // A grid moves to its next cell; an editor that takes Tab itself (a
    // multi-line box) declines, and its parent moves the focus on.
    for (QWidget* w = start; w; w = w->parentWidget()) {
        if ((w->*FocusAccess::next())(true) || w->isWindow())
            break;
    }
    QCoreApplication::processEvents();
}

} // namespace platform::keyboard
