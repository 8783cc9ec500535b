#include "core_ui/EditorsDocument.h"

#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "platform_ui/dialogs.h"

namespace {

QWidget* Editor(const QString& tipus) {
    const QString finestra = FinestraBloqueig(tipus);
    return finestra.isEmpty() ? nullptr : FormulariObert(finestra);
}

// The number of the document the editor shows under its lock: every editor
// has the property DocumentBloquejat.
QString Document(const QWidget* editor) {
    return editor->property("DocumentBloquejat").toString();
}

} // namespace

bool EditorDocumentObert(const QString& tipus, const QString& numero) {
    QWidget* obert = Editor(tipus);
    if (!obert)
        return false;
    if (numero.isEmpty() || Document(obert) != numero) {
        namespace dialogs = platform::dialogs;
        dialogs::show(TextIdioma("La finestra ja té obert un altre document: tanca'l abans "
                                 "d'obrir-ne un altre.",
                                 "La ventana ya tiene abierto otro documento: ciérrelo antes de "
                                 "abrir otro.",
                                 "The window already has another document open: close it "
                                 "before opening another."),
                      QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Information);
    }
    ActivarFormulari(obert);
    return true;
}

bool EditorMostraDocument(const QString& tipus, const QString& numero) {
    const QWidget* obert = Editor(tipus);
    return obert && Document(obert) == numero;
}

bool ObrirDocumentBloquejat(const QString& tipus, const QString& numero,
                            const std::function<void()>& obrir) {
    if (EditorDocumentObert(tipus, numero))
        return false;
    BloquejarPerTipus_Document(tipus, numero);
    const QString empresa = EmpresaActual;
    try {
        obrir();
    } catch (...) {
        if (!EditorMostraDocument(tipus, numero))
            Desbloquejar_Document(tipus, empresa, numero);
        throw;
    }
    if (EditorMostraDocument(tipus, numero))
        return true;
    Desbloquejar_Document(tipus, empresa, numero);
    return false;
}

namespace {

// A lock (kind, firm, number) that an editor of this run shows.
bool BloqueigMostrat(const QStringList& clau) {
    return clau[1] == EmpresaActual && EditorMostraDocument(clau[0], clau[2]);
}

} // namespace

void AlliberarBloquejosSenseFinestra() {
    AlliberarBloquejos_Equip(BloqueigMostrat);
}

void TancarConnexions() {
    TancarConnexions(BloqueigMostrat);
}
