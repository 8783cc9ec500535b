#pragma once

class QWidget;

namespace platform::notation {

// Marks a text box or label that shows a number: when the notation changes,
// its text is shown in the new one (renotate), without signalling an edit.
void holdsNumber(QWidget* box);

} // namespace platform::notation
