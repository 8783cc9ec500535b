#include "core/EditorsOberts.h"

#include "core/Principal.h"
#include "core/Transaccio.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// Each editor with the kind it gave as it joined: the look-up never calls an
// editor that is being destroyed.
QList<std::pair<QString, EditorObert*>>& Oberts() {
    static QList<std::pair<QString, EditorObert*>> oberts;
    return oberts;
}

struct Avis {
    QString tipus;
    QString numero;
    QString empresa;

    bool operator==(const Avis&) const = default;
};

size_t qHash(const Avis& avis, size_t seed = 0) {
    return qHashMulti(seed, avis.tipus, avis.numero, avis.empresa);
}

// What the open transaction changed, in the order it was first told, each
// once: a run that changes a thousand documents looks each up in the set.
struct Retencio {
    QList<Avis> ordre;
    QSet<Avis> vistos;
};

Retencio& Retinguts() {
    static Retencio retinguts;
    return retinguts;
}

QList<LlistaOberta*>& Llistes() {
    static QList<LlistaOberta*> llistes;
    return llistes;
}

// Each list open once the notices of a commit have reached the editors.
void AvisarLlistes(const QList<Avis>& avisos) {
    const bool empresa = std::any_of(avisos.cbegin(), avisos.cend(), [](const Avis& avis) {
        return avis.empresa.compare(EmpresaActual, Qt::CaseInsensitive) == 0;
    });
    if (!empresa)
        return;
    const auto llistes = Llistes();
    for (LlistaOberta* llista : llistes) {
        if (!Llistes().contains(llista))
            continue;
        try {
            llista->DocumentsCanviats();
        } catch (...) {
            // As for an editor: the list has shown why.
        }
    }
}

bool Registrat(const EditorObert* editor) {
    return std::any_of(Oberts().cbegin(), Oberts().cend(),
                       [editor](const auto& obert) { return obert.second == editor; });
}

// An editor shows a document of the current firm only.
void Lliurar(const Avis& avis) {
    if (avis.empresa.compare(EmpresaActual, Qt::CaseInsensitive) != 0)
        return;
    const auto oberts = Oberts();
    for (const auto& [clau, editor] : oberts) {
        if (clau != avis.tipus || !Registrat(editor) || editor->DocumentBloquejat() != avis.numero)
            continue;
        try {
            editor->DocumentCanviat();
        } catch (...) {
            // What was written is stored: an editor that cannot show it
            // again has shown why, and the others are told all the same.
        }
    }
}

} // namespace

EditorObert::~EditorObert() {
    DesregistrarEditor(this);
}

LlistaOberta::~LlistaOberta() {
    DesregistrarLlista(this);
}

void RegistrarLlista(LlistaOberta* llista) {
    if (!Llistes().contains(llista))
        Llistes().append(llista);
}

void DesregistrarLlista(const LlistaOberta* llista) {
    Llistes().removeIf([llista](const LlistaOberta* obert) { return obert == llista; });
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

void AvisarCanvi_Document(const QString& tipus, const QVariant& numero, const QString& empresa) {
    const Avis avis{tipus, numero.toString(), empresa};
    if (!TransaccioOberta()) {
        Lliurar(avis);
        AvisarLlistes({avis});
        return;
    }
    if (!Retinguts().vistos.contains(avis)) {
        Retinguts().vistos.insert(avis);
        Retinguts().ordre.append(avis);
    }
}

void AvisarCanvi_Document(const TipusDocument& tipus, const QVariant& numero,
                          const QString& empresa) {
    AvisarCanvi_Document(QString::fromLatin1(tipus.bloqueig), numero, empresa);
}

void LliurarAvisos_Documents() {
    const QList<Avis> avisos = std::exchange(Retinguts(), {}).ordre;
    for (const Avis& avis : avisos)
        Lliurar(avis);
    AvisarLlistes(avisos);
}

void OblidarAvisos_Documents() {
    Retinguts() = {};
}
