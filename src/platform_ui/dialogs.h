#pragma once

#include "platform/notices.h"

#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through here, so that tests can
// answer it and read what it said.
namespace platform::dialogs {

enum Button { NoButton = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };
using Buttons = int;

// The icons of the notices a rule hands over are the boxes' icons.
using Icon = platform::notices::Icon;

struct Message {
    QString text;
    QString title;
    Buttons buttons = Ok;
    Icon icon = Icon::None;
    // The button Enter presses; the toolkit's choice (the first affirmative
    // one) when none is named.
    Button defaultButton = NoButton;
};

// Shows the box modally and returns the button pressed (Cancel or No when the
// box is closed without a choice, whichever it offers). Blocked input is
// released first.
//
// While a write to the shared database is in progress (notices::writeInProgress) a box
// that waits for an answer would keep every other workstation waiting: a box
// with only OK is held and shown as soon as the write ends (showHeld), and
// show() answers Ok at once; any other box is a fault of its caller, reported
// to the fault handler and then shown.
Button show(const Message& message, QWidget* parent = nullptr);

inline Button show(const QString& text, const QString& title, Buttons buttons = Ok,
                   Icon icon = Icon::None) {
    return show(Message{text, title, buttons, icon});
}

// Replaces the real boxes; an empty function brings them back.
using Responder = std::function<Button(const Message&)>;
void setResponder(Responder responder);

// Shows the boxes held during a write, in their order; nothing while the write
// goes on. The notices of the rules come here too: this layer installs itself
// as their receiver when the program starts.
void showHeld();
// Called with a box that asks a question during a write, before it is shown;
// tests make it fail the test.
void setFaultHandler(std::function<void(const Message&)> handler);

} // namespace platform::dialogs
