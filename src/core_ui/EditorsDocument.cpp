/*
 * Keeps a document's lock in step with the editor window that shows it. Opening first looks for an
 * editor of that kind already open, then takes the lock, runs the caller's function and releases
 * the lock unless an editor ends up showing the document. The same test of what an editor shows is
 * handed to the routines that release locks and close connections.
 */
#include "core_ui/EditorsDocument.h"

#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/EditorsOberts.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "platform_ui/dialogs.h"

bool EditorDocumentObert(const QString& tipus, const QString& numero) {
    EditorObert* obert = EditorObert_Tipus(tipus);
    if (!obert)
        return false;
    // An empty number gets the message even when the open editor has no number either; only a
    // request for the very document it shows passes silently.
    if (numero.isEmpty() || obert->DocumentBloquejat() != numero) {
        namespace dialogs = platform::dialogs;
        dialogs::show(TextIdioma("La finestra ja té obert un altre document: tanca'l abans "
                                 "d'obrir-ne un altre.",
                                 "La ventana ya tiene abierto otro documento: ciérrelo antes de "
                                 "abrir otro.",
                                 "The window already has another document open: close it "
                                 "before opening another."),
                      QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Information);
    }
    // Every editor is a window.
    ActivarFormulari(dynamic_cast<QWidget*>(obert));
    // True for the same document too: its window has been brought forward and the caller has
    // nothing left to open.
    return true;
}

bool EditorMostraDocument(const QString& tipus, const QString& numero) {
    const EditorObert* obert = EditorObert_Tipus(tipus);
    return obert && obert->DocumentBloquejat() == numero;
}

bool ObrirDocumentBloquejat(const TipusDocument& tipusDocument, const QString& numero,
                            const std::function<void()>& obrir) {
    const QString tipus = QString::fromLatin1(tipusDocument.bloqueig);
    if (EditorDocumentObert(tipus, numero))
        return false;
    // Taken before obrir runs, so the lock is already held while the editor opens.
    BloquejarPerTipus_Document(tipusDocument, numero);
    // A copy, so that the release names the firm the lock was taken under even if obrir changes
    // the current one.
    const QString empresa = EmpresaActual;
    try {
        obrir();
    } catch (...) {
        // An editor that already shows the document when the exception comes keeps its lock.
        if (!EditorMostraDocument(tipus, numero))
            Desbloquejar_Document(tipus, empresa, numero);
        throw;
    }
    if (EditorMostraDocument(tipus, numero))
        return true;
    // obrir returned normally but no editor shows the document, so the lock is given back.
    Desbloquejar_Document(tipus, empresa, numero);
    return false;
}

namespace {

// A lock (kind, firm, number) that an editor of this run shows.
bool BloqueigMostrat(const QStringList& clau) {
    // The firm is compared as well, because an editor is asked only for its number and two firms
    // can use the same one.
    return clau[1] == EmpresaActual && EditorMostraDocument(clau[0], clau[2]);
}

} // namespace

void AlliberarBloquejosSenseFinestra() {
    AlliberarBloquejos_Equip(BloqueigMostrat);
}

void TancarConnexions() {
    // Calls the overload that takes a test, not itself.
    TancarConnexions(BloqueigMostrat);
}
