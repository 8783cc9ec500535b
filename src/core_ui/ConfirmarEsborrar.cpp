/*
 * Two message boxes around a deletion: the question asked before it and the reason shown when it
 * is refused.
 */
#include "core_ui/ConfirmarEsborrar.h"

#include "platform_ui/dialogs.h"

namespace dialogs = platform::dialogs;

bool ConfirmarEsborrar(const QString& pregunta) {
    return dialogs::show(pregunta, QStringLiteral("Pelvanor"), dialogs::Ok | dialogs::Cancel) ==
           dialogs::Ok;
}

void MostrarRefusEsborrar(const QString& refus) {
    // An empty text means there was no refusal, so no box appears.
    if (!refus.isEmpty())
        dialogs::show(refus, QStringLiteral("Pelvanor"));
}
