#pragma once

#include <QList>

class QWidget;

namespace platform {

// Sets the window's tab order as a user reads it: the fields top to bottom,
// each line left to right, a "..." picker button right after the field beside
// or above it, and the command buttons ("Crear", "Sortir" ...) after the
// fields, in the same reading order. A control built of several (a date
// picker with its check box) keeps the order of its parts. The fields of a
// container laid out in columns (readInColumns) are read down the first
// column, then down the next.
void orderTabsByReading(QWidget* window);

// The container's fields stand in columns side by side, split at these x
// positions (pixels, in the container, left to right): Tab goes down one
// column before the next. A field that reaches across a split (a grid under
// the columns) ends the band of columns above it and is read after it.
void readInColumns(QWidget* container, const QList<int>& splits);

} // namespace platform
