// The sales editors' side of the entry panel (its leave rules are
// FinestraDocumentBase's): its keyboard path, an order line put into it, and
// the line written with the footer in one transaction while input is blocked.
#include "sales_lines/FinestraDocument.h"

#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/EntradaBloquejada.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QGroupBox>
#include <QLineEdit>

using platform::AppError;

// The panel's boxes in the order of the keyboard's path: the discount and
// the two prices before the units, whose leaving writes the line.
void FinestraDocument::OrdenarTabs() {
    QWidget* anterior = article_;
    for (const char* arrel : {"DESCRIPCIO", "COST", "DTE_ART", "DESCOMPTE", "PORC_MARGE",
                              "PREU_UNITARI", "PVP", "UNITATS"}) {
        QWidget* seguent = qstrcmp(arrel, "DTE_ART") == 0
                               ? nova_->findChild<QLineEdit*>(QStringLiteral("TXT_DTE_ART"))
                               : caixaPanell(arrel);
        setTabOrder(anterior, seguent);
        anterior = seguent;
    }
}

void FinestraDocument::OmplirLiniaPerServir(const LiniaPerServir& l) {
    const std::pair<const char*, QString> textos[] = {
        {"ARTICLE", l.article},
        {"DESCRIPCIO", l.descripcio},
        {"COST", platform::numberToText(l.cost)},
        {"PORC_MARGE", platform::numberToText(l.porcMarge)},
        {"PREU_UNITARI", platform::numberToText(l.preuUnitari)},
        {"PVP", platform::numberToText(l.pvp)},
        {"DESCOMPTE", platform::numberToText(l.descompte)},
        {"COMANDA", QString::number(l.comanda)},
        {"COMANDA_LIN", QString::number(l.liniaComanda)},
        {"UNITATS", platform::numberToText(l.unitats)}};
    for (const auto& [arrel, text] : textos)
        caixaPanell(arrel)->setText(text);
    ivaArticle()->setText(l.codiIva);
    // Priced already, as the order line is.
    FixarArticlePreuat(l.article);
    unitatsPanell()->selectAll();
}

// The line and the footer in one transaction, input blocked meanwhile, run
// again when another workstation's transaction meets it; the commit's notice
// shows them, and the new line is the current one. After a
// failure neither is left, input is free, one box shows the failure (OK only;
// the kind says whether with the critical icon) once the transaction is
// rolled back, and the window shows what it showed, the panel as typed.
bool FinestraDocument::EscriureLinia() {
    try {
        BlocEntrada bloc;
        const LiniaVenda linia = Preuar_LiniaVenda(LiniaTeclejadaPanell(PercentatgesPanell()));
        EnTransaccio([&] {
            AfegirLinia_Document(*definicio_.taules, NumeroDesat(), Empresa(), linia,
                                 AmbRecarrec());
        });
    } catch (...) {
        const AppError error = platform::currentError();
        PunterNormal();
        MostrarFallada(error, definicio_.errorLiniaCritic ? platform::dialogs::Icon::Critical
                                                          : platform::dialogs::Icon::None);
        return !error.mayRetry();
    }
    AmbGestioError([this] { rsLin_->moveLast(); });
    return true;
}

PercentatgesIva FinestraDocument::PercentatgesPanell() const {
    return PercentatgesLinia(ivaArticle()->text(), AmbIva(), AmbRecarrec());
}
