#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through here, so that tests can
// answer it and read what it said.
namespace platform::dialogs {

enum Button { NoButton = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };
using Buttons = int;

enum class Icon { None, Information, Question, Warning, Critical };

struct Message {
    QString text;
    QString title;
    Buttons buttons = Ok;
    Icon icon = Icon::None;
};

// Shows the box modally and returns the button pressed (Cancel or No when the
// box is closed without a choice, whichever it offers). Blocked input is
// released first.
Button show(const Message& message, QWidget* parent = nullptr);

inline Button show(const QString& text, const QString& title, Buttons buttons = Ok,
                   Icon icon = Icon::None) {
    return show(Message{text, title, buttons, icon});
}

// Replaces the real boxes; an empty function brings them back.
using Responder = std::function<Button(const Message&)>;
void setResponder(Responder responder);

} // namespace platform::dialogs
