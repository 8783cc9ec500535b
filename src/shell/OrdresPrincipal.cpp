/*
 * Turns the name of a main-window menu item into an action. Items that open a window are in
 * ItemsFinestra, the other commands in Ordres, and ExecutarOrdre looks them up in that order.
 * ObrirFinestra enters the first table by window name instead, so both ways open a window through
 * the same Obrir function. Changing firm or user first closes the open windows and goes no further
 * if one refuses.
 */
#include "shell/OrdresPrincipal.h"

#include "catalogue/F_ArticlesSelC.h"
#include "catalogue/F_FamiliesM.h"
#include "catalogue/F_IvasM.h"
#include "catalogue/F_MarquesM.h"
#include "catalogue/F_SubfamiliesM.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/PermisosMenus.h"
#include "core_ui/TraduccioFinestres.h"
#include "delivery_notes/F_AlbaransS.h"
#include "invoices/F_FacturesS.h"
#include "orders/F_ComandesS.h"
#include "partners/F_CPM.h"
#include "partners/F_ClientsM.h"
#include "partners/F_FormesPagamentM.h"
#include "partners/F_ProveidorsM.h"
#include "partners/F_VencimentsM.h"
#include "payments/F_PagamentsS.h"
#include "platform_ui/dialogs.h"
#include "purchases/F_AlbCompresS.h"
#include "quotes/F_PressupostosS.h"
#include "shell/Copia.h"
#include "shell/F_Cerca.h"
#include "shell/F_EmpresesM.h"
#include "shell/F_Help.h"
#include "shell/F_Principal.h"
#include "shell/F_Subinici.h"
#include "shell/F_UsuarisM.h"
#include "shell/ImprimirFormulari.h"
#include "shell/Principal.h"
#include "shell/SelectorEmpresa.h"
#include "shell/rules/M_Empresa.h"
#include "stock/F_AlbMagS.h"
#include "stock/F_MagatzemsM.h"
#include "stock/F_MovimentsS.h"
#include "stock/F_StocksM.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

namespace {

// item is the menu's name and the key of BuscarItem; finestra is the key of ObrirFinestra.
struct ItemFinestra {
    const char* item;
    const char* finestra;
    // Shows the window and returns it, none when it did not open; empty until
    // that window is part of the program.
    std::function<Formulari*()> obrir;
};

// Shows the window with the hourglass, which the entry hook takes away. A
// window whose Load fails is not shown; the failure is.
template <class W> Formulari* Obrir() {
    // On failure the pointer is set back before the message, so the box is not shown under the
    // hourglass. The error is taken inside the handler, while the exception is still current, and
    // the caller gets null.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        return ObrirFormulari<W>();
    } catch (...) {
        PunterNormal();
        MostrarFallada(platform::currentError());
    }
    return nullptr;
}

// The menu items that open a window, with the name passed to the entry hook.
const std::vector<ItemFinestra>& ItemsFinestra() {
    // Built once, at the first call, so the pointers that BuscarItem returns into it stay valid
    // for the whole run.
    static const std::vector<ItemFinestra> taula = {
        {"M_Empresa", "F_EMPRESESM", Obrir<F_EmpresesM>},
        {"M_Usuaris", "F_USUARISM", Obrir<F_UsuarisM>},
        {"M_Marques", "F_MARQUESM", Obrir<F_MarquesM>},
        {"M_Families", "F_FAMILIESM", Obrir<F_FamiliesM>},
        {"M_Subfamilies", "F_SUBFAMILIESM", Obrir<F_SubfamiliesM>},
        {"M_Articles_C", "F_ARTICLESSELC", Obrir<F_ArticlesSelC>},
        {"M_Magatzems", "F_MAGATZEMSM", Obrir<F_MagatzemsM>},
        {"M_Stocks", "F_STOCKSM", Obrir<F_StocksM>},
        {"M_Moviments", "F_MOVIMENTSS", Obrir<F_MovimentsS>},
        {"M_Clients", "F_CLIENTSM", Obrir<F_ClientsM>},
        {"M_Proveidors", "F_PROVEIDORSM", Obrir<F_ProveidorsM>},
        {"M_CP", "F_CPM", Obrir<F_CPM>},
        {"M_IVA", "F_IVASM", Obrir<F_IvasM>},
        {"M_FormesPagament", "F_FORMESPAGAMENTM", Obrir<F_FormesPagamentM>},
        {"M_Venciments", "F_VENCIMENTSM", Obrir<F_VencimentsM>},
        {"M_Pressupostos", "F_PRESSUPOSTOSS", Obrir<F_PressupostosS>},
        {"M_Comandes", "F_COMANDESS", Obrir<F_ComandesS>},
        {"M_Albarans", "F_ALBARANSS", Obrir<F_AlbaransS>},
        {"M_Factures", "F_FACTURESS", Obrir<F_FacturesS>},
        {"M_AlbMag", "F_ALBMAGS", Obrir<F_AlbMagS>},
        {"M_Compres", "F_ALBCOMPRESS", Obrir<F_AlbCompresS>},
        {"M_Cartera", "F_PAGAMENTSS", Obrir<F_PagamentsS>},
        {"M_Help", "F_HELP", Obrir<F_Help>},
    };
    return taula;
}

// An exact, case-sensitive match; null tells the callers that the item opens no window.
const ItemFinestra* BuscarItem(const QString& item) {
    for (const ItemFinestra& i : ItemsFinestra())
        if (item == QLatin1String(i.item))
            return &i;
    return nullptr;
}

// Closes only the active child window. With none active, or no main window yet, the same command
// ends the program.
void TancarFormulari() {
    QMdiSubWindow* active =
        FormulariPrincipal ? FormulariPrincipal->area()->activeSubWindow() : nullptr;
    if (active)
        active->close();
    else
        Tancar_Aplicacio();
}

void CanviarEmpresa() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The result is kept and looked at only after the pointer is restored, so a window that
    // refuses to close does not leave the hourglass behind.
    const bool tancades = TancarFinestres();
    // The user picks the firm with the normal pointer.
    QApplication::restoreOverrideCursor();
    if (!tancades)
        return;
    try {
        // An empty answer means no firm was chosen: the notice is shown and the current firm is
        // kept. Otherwise the firm is made current first and the title is set after it.
        const QString triada = SelectorEmpresa::Triar(EmpresaActual, IdiomaActual);
        if (triada.isEmpty())
            AvisSenseEmpresa();
        else {
            Seleccionar_Empresa(triada);
            TitolarEmpresa();
        }
    } catch (const platform::AppError&) {
        // The change of firm fails silently; the current firm stays.
    }
}

void CanviarUsuari() {
    // A window that refuses to close stops the change here, with the menus still unlocked. Past
    // this point they are locked before the log-in window appears, so no command can be run
    // between two users.
    if (!TancarFinestres())
        return;
    ActivarMenus(false);
    MostrarSubinici();
}

// The menu mark is set before the change is tried. If that throws, the mark goes back to
// IdiomaActual and the error passes on to the caller.
void Idioma(int idioma) {
    MarcarIdioma(idioma);
    try {
        CanviarIdioma(idioma);
    } catch (...) {
        // The mark stays on the language in use.
        MarcarIdioma(IdiomaActual);
        throw;
    }
}

// The commands that open no window from ItemsFinestra. The three language items differ only in the
// number passed to Idioma: 0, 1 and 2.
const std::vector<std::pair<const char*, std::function<void()>>>& Ordres() {
    static const std::vector<std::pair<const char*, std::function<void()>>> taula = {
        {"M_Exit", [] { Tancar_Aplicacio(); }},
        {"M_CloseForm", TancarFormulari},
        {"M_COPIA", Copia_Seguretat},
        {"M_Sel_Empresa", CanviarEmpresa},
        {"M_CanviUsuari", CanviarUsuari},
        {"M_Catalan", [] { Idioma(0); }},
        {"M_Spanish", [] { Idioma(1); }},
        {"M_English", [] { Idioma(2); }},
        {"M_Search", Cercar},
        {"M_PrintScreen", ImprimirFormulari},
    };
    return taula;
}

} // namespace

QString FinestraDeItem(const QString& item) {
    const ItemFinestra* i = BuscarItem(item);
    return i ? QString::fromLatin1(i->finestra) : QString();
}

Formulari* ObrirFinestra(const QString& finestra) {
    // An entry whose function is empty is passed over: calling an empty std::function would throw.
    for (const ItemFinestra& i : ItemsFinestra())
        if (finestra == QLatin1String(i.finestra) && i.obrir)
            return i.obrir();
    return nullptr;
}

// An item of the window table ends here even if its function is empty, so a name present in both
// tables would never reach Ordres. M_Clients opens F_ClientsM, M_Spanish falls through to
// Idioma(1), and an unknown name does nothing.
void ExecutarOrdre(const QString& item) {
    if (const ItemFinestra* i = BuscarItem(item)) {
        if (i->obrir)
            i->obrir();
        return;
    }
    for (const auto& [name, ordre] : Ordres())
        if (item == QLatin1String(name)) {
            ordre();
            return;
        }
}
