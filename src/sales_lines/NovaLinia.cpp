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

// The line and the footer in one transaction, input blocked meanwhile; the
// commit's notice shows them, and the new line is the current one. After a
// failure neither is left, input is free, one box shows the failure (OK only;
// the kind says whether with the critical icon) once the transaction is
// rolled back, and the window shows what it showed.
bool FinestraDocument::EscriureLinia() {
    AccioUsuari accio;
    try {
        BlocEntrada bloc;
        Transaccio transaccio;
        CalcularPVP(PercentatgesPreuats().iva, PercentatgesPreuats().re);
        AfegirLinia();
        transaccio.commit();
    } catch (...) {
        const AppError error = platform::currentError();
        PunterNormal();
        MostrarErrorUnCop(error, definicio_.errorLiniaCritic ? platform::dialogs::Icon::Critical
                                                             : platform::dialogs::Icon::None);
        return !error.mayRetry();
    }
    AmbGestioError([this] { rsLin_->moveLast(); });
    return true;
}

// The net unit price rounded to the cent, and the gross price from it.
void FinestraDocument::CalcularPVP(double porcIva, double porcRe) {
    const double net = Arrodonir(numeroPanell("PREU_UNITARI"), 2);
    const double brut = net + Arrodonir(net * porcIva / 100, 2) + Arrodonir(net * porcRe / 100, 2);
    caixaPanell("PVP")->setText(platform::numberToText(brut));
    caixaPanell("PREU_UNITARI")->setText(platform::numberToText(net));
}

// Inside the units box's transaction: the header still stored, the kind's
// check, the new line priced from its net unit price, the footer rebuilt, the
// document open again, and what the kind does after.
void FinestraDocument::AfegirLinia() {
    const TaulesDocument& t = *definicio_.taules;
    ExigirCapcalera_Document(t, NumeroDesat(), Empresa());
    AbansLiniaNova();
    platform::Recordset linia(
        Connexio,
        QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QString::fromLatin1(t.linies)));
    linia.setUpdateTable(QString::fromLatin1(t.linies));
    linia.open();
    linia.addNew();
    const int numero = NumeroDesat();
    const int lin = SeguentLinia_Document(t, numero, Empresa());
    linia.setValue(t.lin("NUMALB"), numero);
    linia.setValue(t.lin("EMPRESA"), Empresa());
    linia.setValue(t.lin("LIN"), lin);
    linia.setValue(t.lin("ARTICLE"), article_->text());
    linia.setValue(t.lin("DESCRIPCIO"), caixaPanell("DESCRIPCIO")->text());
    linia.setValue(t.lin("COST"), numeroPanell("COST"));
    const PercentatgesIva percentatges = PercentatgesPanell();
    linia.setValue(t.lin("PORC_IVA"), percentatges.iva);
    linia.setValue(t.lin("PORC_RE"), percentatges.re);
    linia.setValue(t.lin("UNITATS"), numeroPanell("UNITATS"));
    const LiniaCalculada valors = LiniaPanell(percentatges);
    const std::pair<const char*, linia::Valor> calculats[] = {{"PORC_MARGE", linia::PorcMarge},
                                                              {"PREU_UNITARI", linia::PreuUnitari},
                                                              {"PVP", linia::Pvp},
                                                              {"IMPORT_NET", linia::ImportNet},
                                                              {"IMPORT_BRUT", linia::ImportBrut},
                                                              {"MARGE", linia::Marge},
                                                              {"DTE", linia::Dte}};
    for (const auto& [arrel, valor] : calculats)
        linia.setValue(t.lin(arrel), valors[valor]);
    OmplirLiniaNova(linia);
    linia.update();
    linia.close();
    RecalcularPeu();
    // A document that takes a new line is open again.
    Obrir_Document(t, numero, Empresa());
    DespresLiniaNova(lin);
}

PercentatgesIva FinestraDocument::PercentatgesPanell() const {
    return PercentatgesLinia(ivaArticle()->text(), AmbIva(), AmbRecarrec());
}
