#include "platform_ui/taborder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVariant>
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

bool IsPicker(const QWidget* w) {
    const auto* button = qobject_cast<const QPushButton*>(w);
    return button && button->text() == QLatin1String("...");
}

bool IsCommand(const QWidget* w) {
    return qobject_cast<const QPushButton*>(w) && !IsPicker(w);
}

// A picker button "..." beside a box is clicked, never tabbed to: the keys
// typed after Tab from its box go on to the next box.
void LeavePickersToTheMouse(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (IsPicker(button) && (button->focusPolicy() & Qt::TabFocus))
            button->setFocusPolicy(Qt::ClickFocus);
}

constexpr const char* kColumns = "readingColumns";
constexpr const char* kReadAfter = "readAfter";

// Where a field stands in the columns of its container: the container and
// the column, -1 for a field across a split.
struct Columns {
    const QWidget* container = nullptr;
    int column = 0;
};

struct Place {
    QWidget* control;
    QPoint at;
    bool command;
    Columns columns;
    int line = 0;
};

Columns ColumnsOf(const QWidget* w, const QWidget* window) {
    for (const QWidget* c = w->parentWidget(); c && c != window->parentWidget();
         c = c->parentWidget()) {
        const QVariant splits = c->property(kColumns);
        if (!splits.isValid())
            continue;
        const int left = w->mapTo(c, QPoint(0, 0)).x();
        const int right = left + w->width();
        Columns columns{c, 0};
        for (int split : splits.value<QList<int>>()) {
            if (left < split && right > split)
                return {c, -1};
            if (left >= split)
                ++columns.column;
        }
        return columns;
    }
    return {};
}

// The places in reading order, the fields of each container in columns
// regrouped where its first field stands: band by band, each band down one
// column after the other.
QList<Place> ReadColumns(const QList<Place>& places) {
    QList<Place> read;
    QList<const QWidget*> done;
    for (const Place& place : places) {
        const QWidget* container = place.columns.container;
        if (!container || place.command) {
            read.append(place);
            continue;
        }
        if (done.contains(container))
            continue;
        done.append(container);
        QList<Place> band;
        const auto flush = [&] {
            std::stable_sort(band.begin(), band.end(), [](const Place& a, const Place& b) {
                return a.columns.column < b.columns.column;
            });
            read.append(band);
            band.clear();
        };
        for (const Place& p : places) {
            if (p.command || p.columns.container != container)
                continue;
            if (p.columns.column < 0) {
                flush();
                read.append(p);
            } else {
                band.append(p);
            }
        }
        flush();
    }
    return read;
}

// Each control read after another goes right after it, taken in the order
// of those others, so that a chain of them stays whole.
void PutReadAfter(const QList<Place>& places) {
    for (const Place& place : places)
        for (const Place& after : places) {
            auto* previous =
                qobject_cast<QWidget*>(after.control->property(kReadAfter).value<QObject*>());
            if (previous == place.control)
                QWidget::setTabOrder(place.control, after.control);
        }
}

} // namespace

void readAfter(QWidget* control, QWidget* previous) {
    control->setProperty(kReadAfter, QVariant::fromValue<QObject*>(previous));
}

void readInColumns(QWidget* container, const QList<int>& splits) {
    container->setProperty(kColumns, QVariant::fromValue(splits));
}

void orderTabsByReading(QWidget* window) {
    if (QLayout* layout = window->layout())
        layout->activate();
    LeavePickersToTheMouse(window);
    QList<QWidget*> controls;
    Collect(window, controls);
    QList<Place> places;
    for (QWidget* w : controls)
        places.append({w, w->mapTo(window, QPoint(0, 0)), IsCommand(w), ColumnsOf(w, window)});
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
    places = ReadColumns(places);
    for (int i = 1; i < places.size(); ++i)
        QWidget::setTabOrder(places[i - 1].control, places[i].control);
    PutReadAfter(places);
}

} // namespace platform
