#pragma once

#include <QColor>

class QWidget;

namespace platform {

// The light yellow of the boxes the user only reads.
QColor lockedYellow();

// A box the user only reads ("locked"): drawn on that background, its text
// in the normal text colour whether the box is enabled or not, so that it
// reads as well as a box he types into. Only a disabled control that is not
// locked is greyed.
void showLocked(QWidget* box, const QColor& background = lockedYellow());

// A box the user types into: white, its text greyed while it is disabled.
void showTyped(QWidget* box);

} // namespace platform
