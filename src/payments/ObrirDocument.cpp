#include "payments/ObrirDocument.h"

#include "core/Errors.h"
#include "core/Permisos.h"

#include <QHash>

namespace {

QHash<QString, EditorDocument>& Editors() {
    static QHash<QString, EditorDocument> editors;
    return editors;
}

} // namespace

void FixarEditor_Document(const QString& tipus, EditorDocument editor) {
    if (editor)
        Editors().insert(tipus, std::move(editor));
    else
        Editors().remove(tipus);
}

bool ObrirDocument_Pagament(const QString& tipus, int numero, const QString& context) {
    const auto editor = Editors().constFind(tipus);
    if (editor == Editors().constEnd())
        return false;
    if (!PermetObrir_Document(tipus))
        return true;
    (*editor)(numero, context);
    return true;
}

void ObrirDocumentLlista_Pagament(const QString& tipus, int numero, const QString& context) {
    try {
        ObrirDocument_Pagament(tipus, numero, context);
    } catch (const platform::AppError& error) {
        if (error.number() != ErrDocument)
            throw;
        MostrarErrorBloqueig(error);
    }
}
