#pragma once

class QWidget;

namespace platform {

// Sets the window's tab order as a user reads it: the fields top to bottom,
// each line left to right, a "..." picker button right after the field beside
// or above it, and the command buttons ("Crear", "Sortir" ...) after the
// fields, in the same reading order. A control built of several (a date
// picker with its check box) keeps the order of its parts.
void orderTabsByReading(QWidget* window);

} // namespace platform
