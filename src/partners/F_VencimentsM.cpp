/*
 * Describes the VENCIMENTS table to F_TaulaCodis and, once the base has loaded, turns the
 * payment-form column into a drop-down fed by a recordset the window owns.
 */
#include "partners/F_VencimentsM.h"

#include "core/Principal.h"
#include "partners/rules/M_Venciments.h"

namespace {

// Zero-based position of FP_VEN among the constructor's columns; it must follow any change of
// their order.
constexpr int kColumnaFormaPagament = 4;

} // namespace

// CODI_VEN is declared with 5, the same limit as the supplier window's term box, so a code picked
// here fits there.
F_VencimentsM::F_VencimentsM(QWidget* parent)
    : F_TaulaCodis(
          {.finestra = "F_VencimentsM",
           .titol = "Venciments",
           .graella = "G_VencimentsM",
           .taula = "VENCIMENTS",
           .columnaCodi = "CODI_VEN",
           .columnes = {ColumnaText("CODI_VEN", "Codi", 5),
                        ColumnaText("DESCRIPCIO_VEN", "Descripció", 50),
                        ColumnaEnter("DIES_VEN", "Dies"), ColumnaEnter("TERMINIS_VEN", "Terminis"),
                        ColumnaText("FP_VEN", "Forma Pagament", 10)},
           .ampladesTwips = {1200, 3000, 1000, 1000, 2200},
           .pregunta = PreguntaEsborrar_Venciment,
           .esborrar = Esborrar_Venciment,
           .referencies = ReferenciesVenciment,
           .tancaSenseDesti = false,
           .botoEsborrar = "B_EsborrarVenciment",
           .ampladaTwips = 9660,
           .ampladaGraellaTwips = 9255,
           .esquerraSortirTwips = 8520,
           .cercaBotoDret = true},
          parent) {}

F_VencimentsM::~F_VencimentsM() = default;

void F_VencimentsM::Load() {
    // The base loads first, because the drop-down is attached to a column of the grid it prepares.
    F_TaulaCodis::Load();
    // Read once per opening: a form added meanwhile shows at the next one.
    rsFormesPagament_ = std::make_unique<platform::Recordset>(
        Connexio,
        QStringLiteral("SELECT ID_FP, DESCRIPCIO_FP FROM FORMES_PAGAMENT ORDER BY DESCRIPCIO_FP"));
    rsFormesPagament_->open();
    G_CMB_FormesPagament_Definicio();
}

void F_VencimentsM::G_CMB_FormesPagament_Definicio() {
    // Pairs ID_FP, the code, with DESCRIPCIO_FP, its description. The list receives a bare
    // pointer, so the recordset stays in a member instead of ending with Load.
    FixarLlista(kColumnaFormaPagament, {rsFormesPagament_.get(), QStringLiteral("ID_FP"),
                                        QStringLiteral("DESCRIPCIO_FP")});
}
