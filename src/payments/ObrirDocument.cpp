/*
 * Keeps a registry of opening routines by payment kind and opens documents through it, after
 * checking the user's rights.
 */
#include "payments/ObrirDocument.h"

#include "core/Errors.h"
#include "core/Permisos.h"

#include <QHash>

namespace {

struct Editor {
    // Only the address is kept, so the kind given to FixarEditor_Document must outlive its entry.
    const TipusDocument* tipus;
    EditorDocument obrir;
};

// By payment kind.
QHash<QString, Editor>& Editors() {
    // Created on first use, so registration does not depend on the initialization order of
    // globals.
    static QHash<QString, Editor> editors;
    return editors;
}

} // namespace

void FixarEditor_Document(const TipusDocument& tipus, EditorDocument editor) {
    const QString pagament = QString::fromLatin1(tipus.pagament);
    if (editor)
        Editors().insert(pagament, {&tipus, std::move(editor)});
    else
        Editors().remove(pagament);
}

bool ObrirDocument_Pagament(const QString& tipus, int numero) {
    const auto editor = Editors().constFind(tipus);
    if (editor == Editors().constEnd())
        return false;
    if (!PermetObrir_Document(*editor->tipus))
        return true;
    editor->obrir(numero);
    return true;
}

void ObrirDocumentLlista_Pagament(const QString& tipus, int numero) {
    try {
        ObrirDocument_Pagament(tipus, numero);
    } catch (const platform::AppError& error) {
        if (error.number() != ErrDocument)
            throw;
        MostrarErrorBloqueig(error);
    }
}
