#pragma once

#include <functional>

class QWidget;

// A check that runs when the focus leaves a field and can keep the focus
// there. It runs once whatever takes the focus away: Tab, Shift+Tab, Enter as
// Tab, a shortcut, code moving the focus, a mouse click on any other control
// (a box, a button, a check box, a combo, a grid cell, a tab of a tab strip,
// the menu bar, a control of another window) and the closing of the window
// that holds the field. A click on a control that does nothing with it (a
// label, the window's background) leaves the field where it is.
//
// A refusal keeps the focus in the field with its whole text selected, and
// what asked to leave does nothing: the click does not reach its control (a
// button is not pressed, a grid row does not change, a tab is not shown), the
// shortcut is not run. The closing of the window runs the check before the
// window's own closing, which finds the field as the check left it and
// decides itself what becomes of a value the check refused. Switching to
// another program, opening a popup of the field itself or a message box runs
// no check.
namespace platform::fieldcheck {

// Decides whether the field may be left; a refusal shows its own box.
using Check = std::function<bool()>;

// Sets the check of the field for as long as the field lives.
void onLeave(QWidget* field, Check check);

} // namespace platform::fieldcheck
