#pragma once

#include <functional>

class QLineEdit;
class QString;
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

// A box whose check works on what the user typed since the program last
// wrote it: the box keeps the text the program put in it (shown at load,
// rewritten by a rule) and the user's typing does not change it, whatever
// takes the focus away and brings it back. A kept box whose text is not its
// kept one runs its check as its window closes, also where the focus left it
// without a check (another program, the window's title bar, the close box),
// so that the window saves what the rule made of it.
void keepWritten(QLineEdit* box);
// The kept text of a box (its own text when it is not kept).
QString kept(const QLineEdit* box);
// The box's text becomes its kept one: its rule has worked on it.
void keep(QLineEdit* box);
// Whether a kept box shows another text than its kept one.
bool edited(const QLineEdit* box);

} // namespace platform::fieldcheck
