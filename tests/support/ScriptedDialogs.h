#pragma once

#include "platform_ui/dialogs.h"

#include <QList>

// Answers every message box while it lives and keeps what each one said. Boxes
// are answered from the queue of answers, then with their first button.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();

    void answer(platform::dialogs::Button button) { answers_.append(button); }
    const QList<platform::dialogs::Message>& shown() const { return shown_; }
    const platform::dialogs::Message& last() const { return shown_.constLast(); }
    int count() const { return int(shown_.size()); }
    void clear() { shown_.clear(); }

private:
    QList<platform::dialogs::Button> answers_;
    QList<platform::dialogs::Message> shown_;
};
