/*
 * Registers a box once for notation changes and rewrites its text from the previous notation when
 * one comes.
 */
#include "platform_ui/numberbox.h"

#include "platform/notation.h"

#include <QLabel>
#include <QLineEdit>

namespace platform::notation {

namespace {

constexpr const char* kHoldsNumber = "platform_holdsNumber";

} // namespace

void holdsNumber(QWidget* box) {
    if (box->property(kHoldsNumber).toBool())
        return;
    // Set before registering, so a second call returns above and the text is not converted twice.
    box->setProperty(kHoldsNumber, true);
    onChange(box, [box](const QLocale& previous) {
        const QSignalBlocker quiet(box);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setText(renotate(line->text(), previous));
        else if (auto* label = qobject_cast<QLabel*>(box))
            label->setText(renotate(label->text(), previous));
    });
}

} // namespace platform::notation
