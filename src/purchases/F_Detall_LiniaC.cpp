/*
 * Adapts the general line editor to a line of a purchase note by answering its questions about the
 * document and passing its calculations and updates to the purchase rules. TriarDocument copies
 * the number, the firm and the VAT flags from the note window, and the later methods work from
 * those copies. The lines recordset is not copied: it is reached through the note window each
 * time, so that window must still be there.
 */
#include "purchases/F_Detall_LiniaC.h"

#include "catalogue/rules/M_Articles.h"
#include "core/Funcions_Comuns.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Formulari.h"
#include "platform/db.h"
#include "platform_ui/lockedlook.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/rules/CalcularLiniaCompra.h"
#include "purchases/rules/M_AlbCompres.h"

#include <QLineEdit>

namespace {

// Typed into: white; only read: the yellow of the design.
void Blanca(QLineEdit* caixa, bool blanca) {
    // Changes the look only; whether a box can be typed in is set separately in AplicarEdicio.
    if (blanca)
        platform::showTyped(caixa);
    else
        platform::showLocked(caixa);
}

} // namespace

F_Detall_LiniaC::F_Detall_LiniaC(F_AlbCompra* albara, QWidget* parent)
    : EditorLinia({.finestra = "F_Detall_LiniaC", .sufixCalcul = "ACL", .formatCost = "#,##0.000"},
                  parent),
      albara_(albara) {
    FixarFinestraCoberta(this, albara);
}

bool F_Detall_LiniaC::TriarDocument() {
    if (!albara_ || !albara_->RsAlbCompraLin())
        return false;
    // This is the number whose lock the note window holds, not the text in its number box, so a
    // number typed but not yet accepted is not used.
    numero_ = albara_->numeroAlbCompra();
    empresa_ = albara_->empresaAlbCompra();
    ambIva_ = albara_->ivaAlbCompra();
    ambRecarrec_ = albara_->recarrecAlbCompra();
    return true;
}

const TaulesDocument& F_Detall_LiniaC::Taules() const {
    return TaulesAlbCompra;
}

platform::Recordset& F_Detall_LiniaC::LiniesDocument() const {
    // Dereferenced without a test: it relies on TriarDocument having returned true.
    return *albara_->RsAlbCompraLin();
}

QVariant F_Detall_LiniaC::NumeroDocument() const {
    return numero_;
}

QString F_Detall_LiniaC::EmpresaDocument() const {
    return empresa_;
}

bool F_Detall_LiniaC::IvaDocument() const {
    return ambIva_;
}

bool F_Detall_LiniaC::RecarrecDocument() const {
    return ambRecarrec_;
}

bool F_Detall_LiniaC::NomesLectura() {
    return Tancat_AlbCompra(numero_, empresa_);
}

// The VAT type, the cost, the units and a free-text line's description; the
// two prices take the focus but no typing.
void F_Detall_LiniaC::AplicarEdicio(bool nomesLectura) {
    // The base goes first, as the lines below override what it set. Margin and discount end up
    // disabled whatever nomesLectura says.
    EditorLinia::AplicarEdicio(nomesLectura);
    for (const char* nom : {"TXT_PORC_MARGE_PL", "TXT_DTE_PL"}) {
        caixa(nom)->setEnabled(false);
        caixa(nom)->setReadOnly(true);
    }
    for (const char* nom : {"TXT_PREU_UNITARI_PL", "TXT_PVP_PL"})
        caixa(nom)->setReadOnly(true);
    for (const char* nom : {"TXT_COST_PL", "TXT_UNITATS_PL"})
        Blanca(caixa(nom), true);
    for (const char* nom : {"TXT_PORC_MARGE_PL", "TXT_PREU_UNITARI_PL", "TXT_DTE_PL", "TXT_PVP_PL"})
        Blanca(caixa(nom), false);
}

// The cost is the field the user comes to change: it takes the keyboard,
// its text selected.
void F_Detall_LiniaC::Load() {
    EditorLinia::Load();
    caixa("TXT_PREU_UNITARI_PL")->deselect();
    // When the cost box is disabled, the focus stays where the base left it.
    if (caixa("TXT_COST_PL")->isEnabled()) {
        caixa("TXT_COST_PL")->selectAll();
        caixa("TXT_COST_PL")->setFocus();
    }
}

LiniaCalculada F_Detall_LiniaC::Calcular(double cost, double unitats, double porcMarge,
                                         double dteArticle, double porcIva, double porcRe,
                                         double preu, double pvp, double dte,
                                         const QString& camp) const {
    return CalcularLinia_AlbCompra(cost, unitats, porcMarge, dteArticle, porcIva, porcRe, preu, pvp,
                                   dte, camp);
}

// The cost as now shown, to its three decimals, times the units.
std::pair<double, double> F_Detall_LiniaC::Imports(const LiniaCalculada&) const {
    // Reads the boxes and ignores the calculated line, so the amounts agree with what the user
    // sees. A cost of 1.23456 shows as 1.235, and 10 units then give 12.35 before VAT, not
    // 12.3456.
    return ImportsLinia_AlbCompra(NumeroCamp("TXT_COST_PL"), NumeroCamp("TXT_UNITATS_PL"),
                                  PorcIvaLinia(), PorcReLinia());
}

void F_Detall_LiniaC::CorregirStock(double abans, double ara) {
    CorregirStock_AlbCompra(numero_, TextCamp("TXT_ARTICLE_PL"), abans, ara);
}

void F_Detall_LiniaC::RecalcularPeu() {
    RecalcularPeu_AlbCompra(numero_, empresa_);
}

void F_Detall_LiniaC::DespresDesar() {
    // Passes on the cost as shown in the box, the same figure Imports multiplies.
    ActualitzarUltimCost_Article(TextCamp("TXT_ARTICLE_PL"), NumeroCamp("TXT_COST_PL"));
}

void F_Detall_LiniaC::RellegirDocument(bool desat) {
    // The note window or its lines may be gone by now, and then there is nothing to refresh.
    if (!albara_ || !albara_->RsAlbCompraLin())
        return;
    // Without a save, the note window shows its lines, footer and total again as stored. After a
    // save, only the lines recordset is reread here.
    if (!desat) {
        albara_->MostrarDesat();
        return;
    }
    RellegirAPosicio(*albara_->RsAlbCompraLin());
}
