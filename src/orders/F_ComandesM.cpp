/*
 * Sets up the order list as a configuration of the shared document list: the base constructor
 * receives the query, sort column, grid columns, button names and order tables. The overrides then
 * supply what is particular to orders, namely creating one, showing its editor and deleting the
 * current row's order. The search window goes both into the query, through its filters, and on to
 * the base class.
 */
#include "orders/F_ComandesM.h"

#include "core/Principal.h"
#include "core_ui/FormulariCercaDocument.h"
#include "orders/EsborrarComanda.h"
#include "orders/F_Comanda.h"
#include "orders/rules/LlistaComandes.h"
#include "orders/rules/M_Comandes.h"

namespace {

// The list over its search window's filters; the defaults without one.
ConsultaSql ConsultaComandes(const FormulariCercaDocument* cerca) {
    // A null search window gives default-constructed filters, so the list can be built without
    // one.
    return SqlLlista_Comandes(cerca ? cerca->FiltresLlista() : FiltresDocument{});
}

} // namespace

// The field names in .camp and .ordre must match columns of the list query, as the grid and the
// sort refer to them by name.
F_ComandesM::F_ComandesM(FormulariCercaDocument* cerca, QWidget* parent)
    : LlistaDocument(
          {.finestra = TipusComanda.llista,
           .titol = "Comandes",
           .graella = "G_ComM",
           .botoCrear = "B_NovaComanda",
           .botoEsborrar = "B_EsborrarComanda",
           .consulta = ConsultaComandes(cerca),
           .ordre = "NUMALB_CC",
           .columnes = {{.camp = "NUMALB_CC",
                         .titol = "Comanda",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight},
                        {.camp = "DATA_CC",
                         .titol = "Data",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .data = true},
                        {.camp = "CLIENT_DESC_CC", .titol = "Client", .ampladaTwips = 4000},
                        {.camp = "OBSR_CC", .titol = "Observacions", .ampladaTwips = 2000},
                        {.camp = "IMPORT_CC",
                         .titol = "Import",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .format = "#,##0.00"},
                        {.camp = "ESTAT_CC",
                         .titol = "OK?",
                         .ampladaTwips = 1000,
                         .alineacio = Qt::AlignHCenter,
                         .casella = true}}},
          {.taules = &TaulesComanda,
           .seleccioSenseClient = platform::DataGrid::RowSelection::Current},
          cerca, parent) {}

int F_ComandesM::CrearDocument() {
    return Crear_Comanda();
}

void F_ComandesM::MostrarEditor(int numero, Obertura obertura) {
    ObrirFormulari<F_Comanda>(numero, obertura);
}

// The order is identified by the current row's number together with the current firm, since a
// number alone does not name an order. A value that does not convert gives number 0.
void F_ComandesM::Eliminar() {
    Esborrar_Comanda(Valor("NUMALB_CC").toInt(), EmpresaActual);
}
