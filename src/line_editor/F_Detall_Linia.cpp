#include "line_editor/F_Detall_Linia.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Formulari.h"
#include "line_editor/AcceptarLinia.h"
#include "line_editor/MoureLinia.h"
#include "platform/db.h"
#include "sales_lines/FinestraDocument.h"
#include "stock/rules/M_Stock.h"

#include <QPushButton>

F_Detall_Linia::F_Detall_Linia(FinestraDocument& finestra, QWidget* parent)
    : EditorLinia({.finestra = "F_Detall_Linia", .sufixCalcul = "PL", .formatCost = "#,##0.00"},
                  parent),
      finestra_(&finestra) {
    FixarFinestraCoberta(this, &finestra);
    acceptar_ = NouBoto("B_ACCEPTAR", "Acceptar", 4680);
    descartar_ = NouBoto("B_DESCARTAR", "Descartar", 5880);
    connect(acceptar_, &QPushButton::clicked, this, [this] { Acceptar(true); });
    connect(descartar_, &QPushButton::clicked, this, [this] { Acceptar(false); });
}

bool F_Detall_Linia::TriarDocument() {
    if (!finestra_ || !finestra_->Taules().passosLinia || !finestra_->RecordsetLinies())
        return false;
    document_ = &finestra_->Taules();
    acceptar_->setVisible(Passos().ambAcceptar);
    descartar_->setVisible(Passos().ambAcceptar);
    importDocument_ = finestra_->ImportMostrat();
    numero_ = finestra_->NumeroDesat();
    empresa_ = finestra_->Empresa();
    ambIva_ = finestra_->AmbIva();
    ambRecarrec_ = finestra_->AmbRecarrec();
    return true;
}

platform::Recordset& F_Detall_Linia::LiniesDocument() const {
    return *finestra_->RecordsetLinies();
}

QVariant F_Detall_Linia::NumeroDocument() const {
    return numero_;
}

QString F_Detall_Linia::EmpresaDocument() const {
    return empresa_;
}

bool F_Detall_Linia::IvaDocument() const {
    return ambIva_;
}

bool F_Detall_Linia::RecarrecDocument() const {
    return ambRecarrec_;
}

// Asked of the row the editor loaded, the document window's current line.
bool F_Detall_Linia::NomesLectura() {
    if (!Passos().nomesLectura)
        return false;
    const platform::Recordset& linies = LiniesDocument();
    return Passos().nomesLectura(numero_, empresa_, Linia(), [&](const char* arrel) {
        return linies.value(document_->lin(arrel));
    });
}

// A line the invoicing run copied into an invoice took no goods out: its
// units move none when they change.
bool F_Detall_Linia::MouStock() const {
    return Passos().moviment &&
           (!Passos().liniaMouStock || Passos().liniaMouStock(numero_, empresa_, Linia()));
}

void F_Detall_Linia::MoureStock(double signe, double unitats) {
    MoureStock_Linia(Passos().moviment, signe, TextCamp("TXT_ARTICLE_PL"), unitats, numero_);
}

bool F_Detall_Linia::FinestraOberta() const {
    return finestra_ && finestra_->RecordsetLinies() && finestra_->RecordsetPeu();
}

// Through the document's window, which shows the new total; when the window
// has closed before the editor (the program closing), straight into the
// header.
void F_Detall_Linia::RecalcularPeu() {
    if (FinestraOberta())
        finestra_->RecalcularPeu();
    else
        RecalcularPeuDirecte_Document(*document_, numero_, empresa_, ambRecarrec_ ? 1 : 0);
}

// The lines read again on the row they showed.
void F_Detall_Linia::RellegirDocument(bool desat) {
    if (!FinestraOberta())
        return;
    if (!desat) {
        finestra_->Rellegir(importDocument_);
        return;
    }
    RellegirAPosicio(*finestra_->RecordsetLinies());
}

void F_Detall_Linia::Acceptar(bool acceptar) {
    if (!teDocument_ || !Passos().ambAcceptar) {
        TancarFormulari(this);
        return;
    }
    if (Ordre_DetallLinia(*this, acceptar))
        TancarFormulari(this);
}

void FixarEditorsLinia() {
    FixarEditorLinia_Document([](FinestraDocument& finestra) {
        // One editor at a time: it covers its own document alone.
        for (QWidget* carregat : FormularisCarregats())
            if (qobject_cast<F_Detall_Linia*>(carregat))
                return;
        ObrirFormulari<F_Detall_Linia>(finestra);
    });
    FixarMoureLinia_Document(MoureLinia_Document);
}
