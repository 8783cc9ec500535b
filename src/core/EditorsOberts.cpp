#include "core/EditorsOberts.h"

#include <QList>
#include <utility>

namespace {

// Each editor with the kind it gave as it joined: the look-up never calls an
// editor that is being destroyed.
QList<std::pair<QString, EditorObert*>>& Oberts() {
    static QList<std::pair<QString, EditorObert*>> oberts;
    return oberts;
}

} // namespace

EditorObert::~EditorObert() {
    DesregistrarEditor(this);
}

void RegistrarEditor(EditorObert* editor) {
    DesregistrarEditor(editor);
    Oberts().append({editor->TipusEditor(), editor});
}

void DesregistrarEditor(const EditorObert* editor) {
    Oberts().removeIf([editor](const auto& obert) { return obert.second == editor; });
}

EditorObert* EditorObert_Tipus(const QString& tipus) {
    for (const auto& [clau, editor] : std::as_const(Oberts()))
        if (clau == tipus)
            return editor;
    return nullptr;
}
