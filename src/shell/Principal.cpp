/*
 * Starts the program and ends it. Arrencar_Aplicacio sets font and language, then
 * Iniciar_Aplicacio runs a fixed list of steps, from paths and connections to the main and log-in
 * windows, and decides after a failure whether the program goes on. Tancar_Aplicacio goes the
 * other way: windows, shared recordsets, connections, then the event loop. FormulariPrincipal is
 * the shared state, and several functions test it because they may run before it exists.
 */
#include "shell/Principal.h"

#include "core/Connexions.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/IdEquip.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Disseny.h"
#include "core_ui/EditorsDocument.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/PermisosMenus.h"
#include "core_ui/TraduccioFinestres.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/F_AlbaransM.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/F_Factura.h"
#include "invoices/F_Facturar.h"
#include "invoices/rules/M_Factures.h"
#include "line_editor/F_Detall_Linia.h"
#include "orders/F_Comanda.h"
#include "orders/rules/M_Comandes.h"
#include "payments/F_PagPendM.h"
#include "payments/ObrirDocument.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/error.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/endrequest.h"
#include "shell/F_Principal.h"
#include "shell/F_Subinici.h"
#include "shell/rules/M_Inici.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <functional>
#include <vector>

namespace err = platform::err;

namespace {

QString PrefixErrorInici() {
    return TextIdioma("Avui no estàs de sort !!!, ", "¡¡¡ Hoy no estás de suerte !!!, ",
                      "Not lucky !!!, ");
}

void MostrarErrorInici(const platform::AppError& error) {
    // Pending events are handled first, so the windows behind are painted before the box blocks.
    QApplication::processEvents();
    platform::dialogs::show(PrefixErrorInici() + QStringLiteral("\r\n") +
                                error.numberAndDescription(QStringLiteral("/")),
                            QStringLiteral("Pelvanor"), platform::dialogs::Ok);
}

// Maximised: a window manager makes it so; on a display without one the
// window takes the screen's room itself.
void MostrarPrincipal() {
    // Stored before it is shown, so that a failure while showing still leaves Iniciar_Aplicacio a
    // pointer to delete.
    FormulariPrincipal = new F_Principal;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        FormulariPrincipal->setGeometry(screen->availableGeometry());
    FormulariPrincipal->showMaximized();
}

struct PasInici {
    std::function<void()> accio;
    bool principalMostrat; // the main window exists once this step has run
};

} // namespace

ResultatInici Iniciar_Aplicacio() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Registered before the first step, so a request to end that comes during the start is already
    // answered.
    AtendrePeticioFi();
    // The order counts: the connections need the settings read before them, and the title, the
    // menus and the log-in window need the main window.
    const std::vector<PasInici> passos = {
        {[] { FixarCamins(); }, false},
        {[] { LlegirIni(); }, false},
        {[] { ObrirConnexions(); }, false},
        // Kept in the local database: known once the connections are open.
        {[] { IdEquip = IdentificadorEquip(ConnexioLocal); }, false},
        {[] { ReservarCarpeta_Programa(); }, false},
        {[] { CarregarConfiguracio(); }, false},
        {[] { FixarEditorsDocuments(); }, false},
        {[] { MostrarPrincipal(); }, false},
        {[] { FormulariPrincipal->setWindowTitle(QStringLiteral("Pelvanor 1.27.04")); }, true},
        {[] { ActivarMenus(false); }, true},
        {[] { ObrirFormulari<F_Subinici>(); }, true},
        {[] {
             Traduir_Objecte(QStringLiteral("F_PRINCIPAL"));
             Traduir_Objecte(QStringLiteral("F_SUBINICI"));
         },
         true},
    };
    ResultatInici resultat = ResultatInici::Funcionant;
    for (const PasInici& pas : passos) {
        try {
            pas.accio();
        } catch (...) {
            const platform::AppError error = platform::currentError();
            // A missing file only cuts its own step short; the next step still runs.
            if (error.number() == err::FileNotFound)
                continue;
            BarreraErrors([&] {
                PunterNormal();
                MostrarErrorInici(error);
            });
            // Before the main window is up there is nothing to go on with: what exists is deleted,
            // the connections are closed and the result is Acabat. In a later step the failure is
            // shown, the remaining steps are dropped and the program goes on with its main window.
            if (!pas.principalMostrat) {
                delete FormulariPrincipal.data();
                BarreraErrors([] { TancarConnexions(); });
                resultat = ResultatInici::Acabat;
            }
            return resultat;
        }
    }
    return resultat;
}

ResultatInici Arrencar_Aplicacio() {
    // Done before any step, so the first windows and a start failure already use this font and
    // language.
    AplicarFontDisseny();
    EstablirIdioma(IdiomaActual);
    return Iniciar_Aplicacio();
}

void FixarEditorsDocuments() {
    FixarTipus_Documents();
    FixarOmplirPendents([](QWidget* llista) {
        // The cast gives null for any other kind of list, which is then left alone.
        if (auto* pendents = qobject_cast<F_PagPendM*>(llista))
            pendents->Reomplir();
    });
    FixarEditor_Document(TipusComanda, Editar_Comanda);
    FixarEditor_Document(TipusAlbara, Editar_Albara);
    FixarEditor_Document(TipusFactura, Editar_Factura);
    FixarObrirFacturacio(Obrir_Facturar);
    FixarEditorsLinia();
}

void TancarRecordsetsGlobals() {
    // A pointer that was never filled is skipped, and each ends up null, so a second call does
    // nothing.
    for (auto* rs : {&RsComboIdiomes, &RsComboFamilies, &RsComboSubfamilies, &RsComboMarques,
                     &RsComboClients, &RsComboProveidors, &RsComboFormesPagament}) {
        if (*rs && (*rs)->isOpen())
            (*rs)->close();
        rs->reset();
    }
}

bool TancarFinestres() {
    if (!FormulariPrincipal)
        return true;
    QMdiArea* area = FormulariPrincipal->area();
    while (!area->subWindowList().isEmpty()) {
        // There may be open windows with none active; the last of the list is then taken, so the
        // loop always has one to close.
        QMdiSubWindow* window = area->activeSubWindow();
        if (!window)
            window = area->subWindowList().constLast();
        // The first refusal stops the loop; windows closed before it stay closed.
        if (!window->close())
            return false;
        // After close the pointer is only compared, as the window may be gone. One still listed is
        // marked for deletion, and the deferred deletes are run at once; otherwise the loop would
        // meet the same window again.
        if (area->subWindowList().contains(window))
            window->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

namespace {

// Set while the program is ending, so a nested call to Tancar_Aplicacio returns at once instead of
// closing everything twice.
bool tancant = false;

} // namespace

bool Tancar_Aplicacio() {
    if (tancant)
        return true;
    if (!TancarFinestres())
        return false;
    tancant = true;
    // The recordsets were opened on the connections, so they are closed before them.
    TancarRecordsetsGlobals();
    TancarConnexions();
    QApplication::quit();
    tancant = false;
    return true;
}

void AtendrePeticioFi() {
    // The main window is looked up when the request arrives, not when this is registered: if it
    // exists it is asked to close, otherwise the event loop is told to quit.
    platform::endrequest::onRequest([] {
        if (FormulariPrincipal)
            FormulariPrincipal->close();
        else
            QApplication::quit();
    });
}
