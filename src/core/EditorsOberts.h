#pragma once

// The document editors loaded in this run, for the rules that write through
// the editor showing a document (the payment-carrier flag, the order's state
// and footer, the purchase note's footer) and for the paths that open one.
// Each editor joins as it loads and leaves as it unloads; a kind has one
// editor at a time. A rule asks for the editor of a kind and reaches what it
// needs of it through an interface the kind's rules state (FinestraPagament
// and each kind's own).

#include <QString>

class EditorObert {
public:
    // The kind, as the locks name it (TipusDocument::bloqueig).
    virtual QString TipusEditor() const = 0;
    // The number whose edit lock the editor holds: the number loaded, or the
    // last one a change of number accepted.
    virtual QString DocumentBloquejat() const = 0;

protected:
    // An editor destroyed without unloading leaves too.
    ~EditorObert();
};

void RegistrarEditor(EditorObert* editor);
void DesregistrarEditor(const EditorObert* editor);

// The loaded editor of that kind (exact); none otherwise.
EditorObert* EditorObert_Tipus(const QString& tipus);

// The loaded editor of that kind as the interface I the rule calls; none when
// none is loaded or it does not offer I.
template <class I> I* EditorObert_Com(const QString& tipus) {
    return dynamic_cast<I*>(EditorObert_Tipus(tipus));
}
