/*
 * Adapts the shared document list to quotes. The constructor turns the search window's filters
 * into the list query and passes it to the base with the columns and button names. From then on
 * the base calls the overrides, which create a quote through the rules, open F_Pressupost on a
 * number, or delete the current row's quote.
 */
#include "quotes/F_PressupostosM.h"

#include "core/Principal.h"
#include "core_ui/FormulariCercaDocument.h"
#include "quotes/EsborrarPressupost.h"
#include "quotes/F_Pressupost.h"
#include "quotes/rules/LlistaPressupostos.h"
#include "quotes/rules/M_Pressupostos.h"

namespace {

// The list over its search window's filters; the defaults without one.
ConsultaSql ConsultaPressupostos(const FormulariCercaDocument* cerca) {
    // The search window may be null, so it is tested before its filters are read.
    return SqlLlista_Pressupostos(cerca ? cerca->FiltresLlista() : FiltresDocument{});
}

} // namespace

// The query is built while the base's arguments are prepared, so it takes the filters as they
// stand when the list opens. The search window is also passed on to the base.
F_PressupostosM::F_PressupostosM(FormulariCercaDocument* cerca, QWidget* parent)
    : LlistaDocument(
          {.finestra = TipusPressupost.llista,
           .titol = "Pressupostos",
           .graella = "G_PressM",
           .botoCrear = "B_NouPressupost",
           .botoEsborrar = "B_EsborrarPressupost",
           .consulta = ConsultaPressupostos(cerca),
           .ordre = "NUMALB_PC",
           .columnes = {{.camp = "NUMALB_PC",
                         .titol = "Pressupost",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight},
                        {.camp = "DATA_PC",
                         .titol = "Data",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .data = true},
                        {.camp = "CLIENT_DESC_PC", .titol = "Client", .ampladaTwips = 4000},
                        {.camp = "OBSR_PC", .titol = "Observacions", .ampladaTwips = 2000},
                        {.camp = "IMPORT_PC",
                         .titol = "Import",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .format = "#,##0.00"},
                        {.camp = "ESTAT_PC",
                         .titol = "OK?",
                         .ampladaTwips = 1000,
                         .alineacio = Qt::AlignHCenter,
                         .casella = true}}},
          {.taules = &TaulesPressupost}, cerca, parent) {}

// Relies on the default date of Crear_Pressupost, today, and returns the new number to the base.
int F_PressupostosM::CrearDocument() {
    return Crear_Pressupost();
}

void F_PressupostosM::MostrarEditor(int numero, Obertura obertura) {
    ObrirFormulari<F_Pressupost>(numero, obertura);
}

// The number comes from the current row, the firm from the session. The result is not needed here,
// since Esborrar_Pressupost does its own asking and reporting.
void F_PressupostosM::Eliminar() {
    Esborrar_Pressupost(Valor("NUMALB_PC").toInt(), EmpresaActual);
}
