/*
 * Installs a responder that captures this object, so the destructor must remove it; without a
 * queued answer, Ok, Yes, No and Cancel are tried in that order.
 */
#include "support/ScriptedDialogs.h"

using namespace platform::dialogs;

ScriptedDialogs::ScriptedDialogs() {
    setResponder([this](const Message& message) {
        shown_.append(message);
        if (!answers_.isEmpty())
            return answers_.takeFirst();
        for (Button b : {Ok, Yes, No, Cancel})
            if (message.buttons & b)
                return b;
        return Ok;
    });
}

ScriptedDialogs::~ScriptedDialogs() {
    setResponder({});
}
