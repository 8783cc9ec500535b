/*
 * Has the rules swap the window's current line with its neighbour, then reads the lines again so
 * that the moved line stays current.
 */
#include "line_editor/MoureLinia.h"

#include "core/Errors.h"
#include "core_ui/FuncionsFinestres.h"
#include "line_editor/rules/M_MoureLinia.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/FinestraDocument.h"

void MoureLinia_Document(bool avall, FinestraDocument& finestra) {
    const TaulesDocument& document = finestra.Taules();
    platform::Recordset* linies = finestra.RecordsetLinies();
    if (!document.passosLinia || !linies)
        return;
    try {
        if (!MoureLinia_Document(document, *linies, avall))
            return;
        const int posicio = linies->absolutePosition();
        linies->requery();
        // The position was taken before the requery: from position 3, a move down makes 4 current
        // and a move up makes 2.
        linies->setAbsolutePosition(avall ? posicio + 1 : posicio - 1);
    } catch (...) {
        const platform::AppError error = platform::currentError();
        PunterNormal();
        MostrarError(error, platform::dialogs::Icon::None);
    }
}
