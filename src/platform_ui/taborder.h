#pragma once

#include <QList>

class QWidget;

namespace platform {

// Sets the window's tab order as a user reads it: the fields top to bottom,
// each line left to right, and the command buttons ("Crear", "Sortir" ...)
// after the fields, in the same reading order. A "..." picker button is left
// out: it is clicked, and Tab from its box goes on to the next box. A control
// built of several (a date picker with its check box) keeps the order of its
// parts. The fields of a container laid out in columns (readInColumns) are
// read down the first column, then down the next.
void orderTabsByReading(QWidget* window);

// The control is read right after `previous`, wherever the two stand: a
// window whose work goes in another order than its layout says so before it
// is shown (a document's header: its number, its date, then its customer).
void readAfter(QWidget* control, QWidget* previous);

// The container's fields stand in columns side by side, split at these x
// positions (pixels, in the container, left to right): Tab goes down one
// column before the next. A field that reaches across a split (a grid under
// the columns) ends the band of columns above it and is read after it.
void readInColumns(QWidget* container, const QList<int>& splits);

} // namespace platform
