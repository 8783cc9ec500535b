#pragma once

// The ways a user leaves a child window of the main window with the focus in
// a field he typed into: the close box of its title bar; a click on its title
// bar, then on its "Sortir"; another program's window taking the focus, then
// a click on its "Sortir" (which brings the main window back to the front).
// Each click comes to the screen's window first, as a real click does.

#include <QList>
#include <QPoint>
#include <utility>

class QWidget;

enum class WayOut { CloseBox, TitleBarThenExit, OtherWindowThenExit };
// The ways out by name, for a test's table.
QList<std::pair<const char*, WayOut>> WaysOut();
// Leaves the window that way; it is closed afterwards.
void LeaveWindow(QWidget* window, WayOut way);
// A click as a real one comes: to the screen's window under the point.
void ClickAsUser(QWidget* target, QPoint at);
