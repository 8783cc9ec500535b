/*
 * Carries the editor's "Acceptar" and "Descartar" from the question to the message shown at the
 * end. The line and its document are gathered into one OrigenLinia, which the overload taking it
 * works on; this layer only asks, runs it and reports.
 */
#include "line_editor/AcceptarLinia.h"

#include "core/Errors.h"
#include "core_ui/FuncionsFinestres.h"
#include "line_editor/F_Detall_Linia.h"
#include "line_editor/rules/M_AcceptarLinia.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/EsborrarDocument.h"
#include "sales_lines/FinestraDocument.h"

namespace dialogs = platform::dialogs;

namespace {

// The line and its document as the editor and the document's window show
// them.
OrigenLinia Origen(const F_Detall_Linia& editor) {
    // The editor must have a document window here, as the pointer is dereferenced unchecked. The
    // values below fill OrigenLinia by position, so their order must follow its members.
    const FinestraDocument& finestra = *editor.FinestraDocumentLinia();
    return {editor.Document(),      finestra.NumeroDesat(), finestra.Empresa(),
            finestra.Client(),      finestra.NomClient(),   finestra.AmbIva(),
            finestra.AmbRecarrec(), editor.Linia(),         editor.LiniaMostrada()};
}

} // namespace

bool Ordre_DetallLinia(F_Detall_Linia& editor, bool acceptar) {
    PunterEspera espera;
    const OrigenLinia origen = Origen(editor);
    if (!Preguntar_Document(Pregunta_DetallLinia(acceptar, *origen.document)))
        return true;
    // Stays empty when the order went through; a text is a refusal, which still closes the editor,
    // unlike an exception.
    std::optional<QString> refus;
    try {
        refus = Ordre_DetallLinia(origen, acceptar);
    } catch (...) {
        const platform::AppError error = platform::currentError();
        PunterNormal();
        if (RefusBloqueig(error))
            MostrarErrorBloqueig(error);
        else
            MostrarFallada(error, dialogs::Icon::None);
        return false;
    }
    if (refus)
        dialogs::show(*refus, QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Critical);
    return true;
}
