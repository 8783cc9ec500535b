#include "platform/taborder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// Controls the focus enters as one, whatever they are built of.
bool IsWhole(const QWidget* w) {
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

// The controls of the window that Tab reaches, windows of their own (the
// child windows of a main window) left out.
void Collect(QWidget* parent, QList<QWidget*>& controls) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        if (IsWhole(w) || (!w->focusProxy() && (w->focusPolicy() & Qt::TabFocus))) {
            if (w->focusPolicy() & Qt::TabFocus)
                controls.append(w);
            continue;
        }
        Collect(w, controls);
    }
}

bool IsCommand(const QWidget* w) {
    const auto* button = qobject_cast<const QPushButton*>(w);
    return button && button->text() != QLatin1String("...");
}

} // namespace

void orderTabsByReading(QWidget* window) {
    if (QLayout* layout = window->layout())
        layout->activate();
    QList<QWidget*> controls;
    Collect(window, controls);
    struct Place {
        QWidget* control;
        QPoint at;
        bool command;
        int line = 0;
    };
    QList<Place> places;
    for (QWidget* w : controls)
        places.append({w, w->mapTo(window, QPoint(0, 0)), IsCommand(w)});
    // Controls whose tops are this close to the first of a line stand on it.
    constexpr int kLine = 8;
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.at.y() < b.at.y(); });
    int line = 0;
    int top = places.isEmpty() ? 0 : places.first().at.y();
    for (Place& place : places) {
        if (place.at.y() - top >= kLine) {
            ++line;
            top = place.at.y();
        }
        place.line = line;
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.command != b.command)
            return !a.command;
        if (a.line != b.line)
            return a.line < b.line;
        return a.at.x() < b.at.x();
    });
    for (int i = 1; i < places.size(); ++i)
        QWidget::setTabOrder(places[i - 1].control, places[i].control);
}

} // namespace platform
