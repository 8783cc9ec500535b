/*
 * Lists a customer's pending order lines and hands the picked one to a delivery-note editor.
 * Filtrar copies the filter boxes into members and Llegir queries from those members, so a reread
 * for another note keeps the filters of the list shown and ignores text still being typed. A pick
 * goes through Obrir to Servir, which checks the customer and then the payment flags before it
 * fills the note's entry panel. The editor is held by a QPointer, which turns null when the editor
 * is destroyed, so it is tested before use.
 */
#include "orders/F_ComandesMCS.h"

#include "catalogue/rules/M_IVA.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/FuncionsFinestres.h"
#include "orders/rules/LlistaComandes.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/M_Pagaments.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/FinestraDocument.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

namespace {

// Finds the box by its object name. No editor and no such box both give an empty text, which
// callers that need a number turn into 0.
QString TextAlbara(const FinestraDocument* albara, const char* caixa) {
    auto* control = albara ? albara->findChild<QLineEdit*>(QString::fromLatin1(caixa)) : nullptr;
    return control ? control->text() : QString();
}

// The customer whose lines are listed: none without the note editor.
QVariant ClientAlbara(const FinestraDocument* albara) {
    return albara ? QVariant(TextAlbara(albara, "TXT_CLIENT_AC")) : QVariant();
}

// The hidden columns are all values that Servir reads by field name from the picked row, so they
// belong to the hand-over although the user does not see them.
QVector<ColumnaLlista> Columnes() {
    constexpr Qt::Alignment kDreta = Qt::AlignRight;
    return {
        {.camp = "NUMALB_CC", .titol = "Comanda", .ampladaTwips = 1600, .visible = false},
        {.camp = "DATA_CC", .titol = "Data", .ampladaTwips = 1200, .data = true},
        {.camp = "CLIENT_DESC_CC", .titol = "Client", .ampladaTwips = 3000},
        {.camp = "LIN_CL", .titol = "Línia", .ampladaTwips = 1600, .visible = false},
        {.camp = "ARTICLE_CL", .titol = "Codi", .ampladaTwips = 1400},
        {.camp = "DESCRIPCIO_CL", .titol = "Descripció Article", .ampladaTwips = 4000},
        {.camp = "COST_CL",
         .titol = "Preu Cost",
         .ampladaTwips = 1000,
         .alineacio = kDreta,
         .format = "0.00",
         .visible = false},
        {.camp = "PENDENTS",
         .titol = "Pendents",
         .ampladaTwips = 1000,
         .alineacio = kDreta,
         .format = "0.00"},
        {.camp = "PORC_MARGE_CL",
         .titol = "Marge (%)",
         .ampladaTwips = 600,
         .format = "0.00",
         .visible = false},
        {.camp = "PREU_UNITARI_CL",
         .titol = "Preu",
         .ampladaTwips = 600,
         .format = "0.00",
         .visible = false},
        {.camp = "PORC_IVA_CL", .titol = "IVA (%)", .ampladaTwips = 1000, .visible = false},
        {.camp = "PVP_CL", .titol = "PVP", .ampladaTwips = 2000, .visible = false},
        {.camp = "DTE_CL", .titol = "Descompte", .ampladaTwips = 1000, .visible = false},
    };
}

// The first listing: lines whose code and description both hold "NULO",
// which in practice is none, until the user filters.
const QString kInicial = QStringLiteral("NULO");

} // namespace

// The base class is built before the members, so the query has to use the albara parameter and not
// albara_. The stored filters start with the same kInicial as that query, so a reread before the
// first filtering repeats the same list.
F_ComandesMCS::F_ComandesMCS(FinestraDocument* albara, QWidget* parent)
    : FormulariLlista(
          {.finestra = "F_ComandesMCS",
           .titol = "Comandes Pendents",
           .graella = "G_ComandesMCS",
           .botoCrear = nullptr,
           .botoEsborrar = nullptr,
           .consulta = ConsultaPendents_Comanda(ClientAlbara(albara), kInicial, kInicial),
           .columnes = Columnes()},
          parent),
      albara_(albara), llistada_(Nota(albara)), codiLlistat_(kInicial),
      descripcioLlistada_(kInicial) {
    // The callback runs Filtrar, which reads codi_ and descripcio_, so both must be assigned here
    // before the user can filter.
    const FiltresArticle filtres = CrearFiltresArticle([this] { Filtrar(); });
    codi_ = filtres.codi;
    descripcio_ = filtres.descripcio;
    IntroComTab_Formulari(this);
}

// Number and customer together identify a listing: note 12 for customer A and note 12 for customer
// B compare as different. Without an editor the result is number 0 and no customer.
F_ComandesMCS::NotaLlistada F_ComandesMCS::Nota(const FinestraDocument* albara) {
    if (!albara)
        return {};
    return {TextAlbara(albara, "TXT_NUMALB_AC").trimmed().toInt(), ClientAlbara(albara).toString()};
}

void F_ComandesMCS::Llegir() {
    ObrirConsulta(
        ConsultaPendents_Comanda(ClientAlbara(albara_), codiLlistat_, descripcioLlistada_));
    // Recorded with each reading, so that ServirPer compares against the note the rows on screen
    // belong to.
    llistada_ = Nota(albara_);
}

void F_ComandesMCS::Filtrar() {
    codiLlistat_ = codi_->text();
    descripcioLlistada_ = descripcio_->text();
    Llegir();
}

// Typing can start in the code filter at once when the window is activated.
void F_ComandesMCS::Activate() {
    codi_->setFocus();
}

// The order's flag says whether the order carries its chain's payments, the
// note's whether the note does.
bool F_ComandesMCS::PotServir(int comanda, FinestraDocument& albara) const {
    const int numero = TextAlbara(&albara, "TXT_NUMALB_AC").trimmed().toInt();
    const bool comandaPorta = FlagPagament_Document(QStringLiteral("P"), comanda);
    const bool albaraPorta = FlagPagament_Document(QStringLiteral("A"), numero);
    const char* refus = nullptr;
    // Two combinations of flags can refuse. If order and note both carry payments, the order is
    // refused only when it really has some; if neither does, it is refused only when the note
    // already has lines. With one flag set and the other clear the line may be served.
    if (comandaPorta && albaraPorta && TePagaments_Document(QStringLiteral("P"), comanda))
        refus = "Aquesta comanda no es pot servir en aquest albarà, té pagaments!";
    else if (!comandaPorta && !albaraPorta &&
             TeLinies_Document(albara.Taules(), numero, EmpresaActual))
        refus = "Aquesta comanda no es pot servir en aquest albarà, no té pagaments!";
    if (!refus)
        return true;
    platform::dialogs::show(QString::fromUtf8(refus), QStringLiteral("Pelvanor"),
                            platform::dialogs::Ok, platform::dialogs::Icon::Critical);
    return false;
}

// The comparison uses the customer stored under the note's saved number, not the text now in the
// customer box. No quantity is passed, as the units are still to be entered in the note. An empty
// text means no refusal.
bool F_ComandesMCS::DelClient(int comanda, FinestraDocument& albara) const {
    const QString refus = RefusServir_LiniaComanda(
        comanda, albara.Empresa(), Valor("LIN_CL").toInt(),
        Client_Document(albara.Taules(), albara.NumeroDesat(), albara.Empresa()));
    if (refus.isEmpty())
        return true;
    platform::dialogs::show(refus, QStringLiteral("Pelvanor"), platform::dialogs::Ok,
                            platform::dialogs::Icon::Critical);
    return false;
}

// The new target is kept even when it is null; the rows then stay listed, but a pick writes
// nothing. The query runs again only when the number or customer differs from the listed note.
void F_ComandesMCS::ServirPer(FinestraDocument* albara) {
    albara_ = albara;
    if (albara && Nota(albara) != llistada_)
        Llegir();
}

// Only for the note editor the picker serves, while it is loaded: the note
// editor that took the line, none when the pick wrote nothing.
FinestraDocument* F_ComandesMCS::Servir() {
    FinestraDocument* albara = albara_;
    if (!albara)
        return nullptr;
    TancarCerca();
    // The opening mode is set before the checks, so it stays set on the note editor even when the
    // pick is then refused.
    albara->FixarObertura(Obertura::LiniaComanda);
    const int comanda = Valor("NUMALB_CC").toInt();
    // The customer is tested first, and the short circuit means that a refused pick shows one
    // message, not two.
    if (!DelClient(comanda, *albara) || !PotServir(comanda, *albara))
        return nullptr;
    // The pending units are proposed as the units to serve: 10 ordered and 4 served arrive as 6.
    // The order and line numbers travel along so the note line can be tied to its order line, and
    // the VAT percentage is turned into its code.
    albara->OmplirLiniaPerServir({.article = Valor("ARTICLE_CL").toString(),
                                  .descripcio = Valor("DESCRIPCIO_CL").toString(),
                                  .cost = Valor("COST_CL").toDouble(),
                                  .porcMarge = Valor("PORC_MARGE_CL").toDouble(),
                                  .preuUnitari = Valor("PREU_UNITARI_CL").toDouble(),
                                  .codiIva = CodiIva_Percentatge(Valor("PORC_IVA_CL").toDouble()),
                                  .pvp = Valor("PVP_CL").toDouble(),
                                  .descompte = Valor("DTE_CL").toDouble(),
                                  .comanda = comanda,
                                  .liniaComanda = Valor("LIN_CL").toInt(),
                                  .unitats = Valor("PENDENTS").toDouble()});
    return albara;
}

// The picker closes in every case; the note editor that took the line comes
// to the front, its units box next.
void F_ComandesMCS::Obrir() {
    // A QPointer again, because the editor could be destroyed while the picker closes.
    QPointer<FinestraDocument> albara;
    {
        // The guard closes the picker at the end of this block, on a refusal or an exception too,
        // and so before the note editor is activated. After the block only the local pointer is
        // used, as the picker has already been told to close.
        const auto tancar = qScopeGuard([this] { TancarFormulari(this); });
        albara = Servir();
    }
    if (albara)
        ActivarFormulari(albara);
}
