#pragma once

#include <functional>

class QWidget;

// A check that runs when the focus leaves a field and can keep the focus
// there: the field is left by Tab, by Enter as Tab, by a shortcut, by code
// moving the focus, or by a click on another control of its window. A click
// that the check refuses does not reach the control clicked (a button is not
// pressed). Switching to another window, opening a popup or closing the
// window runs no check.
namespace platform::fieldcheck {

// Decides whether the field may be left; a refusal shows its own box. After a
// refusal the focus is back in the field with its whole text selected.
using Check = std::function<bool()>;

// Sets the check of the field for as long as the field lives.
void onLeave(QWidget* field, Check check);

} // namespace platform::fieldcheck
