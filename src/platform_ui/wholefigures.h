#pragma once

// A figure too wide for its text box is shown whole: the box draws it in a
// smaller size of its font, the largest at which it fits, down to the
// smallest size still read at a glance; where even that is too narrow, the
// box shows the figure from its first digit while it does not have the
// keyboard. A box that holds a shorter text again gets its own font back. A
// text box aligned right is a box of figures, as every number box of the
// program is. One application-wide rule.
namespace platform {

// Puts the rule in force for every text box of the application; calling it
// again does nothing.
void showFiguresWhole();

} // namespace platform
