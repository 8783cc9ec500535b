/*
 * Runs the supplier list on top of FormulariLlista, with a fixed query and no filter. desti_
 * decides what opening a row does: with a window waiting, the supplier is delivered to it and the
 * list closes; otherwise the supplier's own window opens. TriarPer sets that target and the next
 * pick uses it up.
 */
#include "partners/F_ProveidorsM.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "partners/F_Proveidor.h"
#include "partners/rules/M_Proveidors.h"
#include "platform_ui/DataCombo.h"

#include <QApplication>
#include <QLineEdit>

F_ProveidorsM::F_ProveidorsM(QWidget* parent)
    : FormulariLlista(
          {.finestra = "F_ProveidorsM",
           .titol = "Proveïdors",
           .graella = "G_ProveidorsM",
           .botoCrear = "B_NouProveidor",
           .botoEsborrar = "B_EsborrarProveidor",
           .consulta = {QStringLiteral(
                            "SELECT NIF_PRO, RAO_SOCIAL_PRO, LOCALITAT_PRO, TELEFON_PRO, "
                            "FAX_PRO, EMAIL_PRO FROM PROVEIDORS"),
                        {}},
           .ordre = "RAO_SOCIAL_PRO",
           .columnes = {{.camp = "NIF_PRO", .titol = "NIF", .ampladaTwips = 1200},
                        {.camp = "RAO_SOCIAL_PRO", .titol = "Raó Social", .ampladaTwips = 3000},
                        {.camp = "LOCALITAT_PRO", .titol = "Localitat", .ampladaTwips = 2200},
                        {.camp = "TELEFON_PRO", .titol = "Telèfon", .ampladaTwips = 1000},
                        {.camp = "FAX_PRO", .titol = "Fax", .ampladaTwips = 1000},
                        {.camp = "EMAIL_PRO", .titol = "Email", .ampladaTwips = 2200}}},
          parent) {}

void F_ProveidorsM::TriarPer(DestiSeleccio<ProveidorTriat> desti) {
    desti_ = std::move(desti);
}

// The supplier must exist before its window can open on the key; the requery between the two
// brings the new row into the list.
void F_ProveidorsM::Crear() {
    const QString codi = Crear_Proveidor();
    RecordsetLlista()->requery();
    ObrirFormulari<F_Proveidor>(codi);
}

void F_ProveidorsM::Eliminar() {
    const QString codi = Valor("NIF_PRO").toString();
    if (ConfirmarEsborrar(PreguntaEsborrar_Proveidor(codi)))
        Esborrar_Proveidor(codi);
}

void F_ProveidorsM::Obrir() {
    // The test is whether the list was opened for a window, not whether that window still exists.
    // The result of Lliurar is not used, so the list closes even when the pick finds no taker,
    // unlike the customer list, which then opens the customer. Clearing desti_ first means that a
    // call arriving during the delivery finds no pick pending.
    if (desti_.PerFinestra()) {
        // A pick is made once, whether or not its window is still open.
        const DestiSeleccio<ProveidorTriat> desti = std::exchange(desti_, {});
        desti.Lliurar({Valor("NIF_PRO").toString(), Valor("RAO_SOCIAL_PRO").toString()});
        TancarFormulari(this);
        return;
    }
    ObrirFormulari<F_Proveidor>(Valor("NIF_PRO").toString());
}
