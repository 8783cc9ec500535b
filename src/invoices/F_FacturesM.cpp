/*
 * Fits the document list shared by the sales documents to invoices. The constructor gives the base
 * the window's names, its query and its columns, and the overrides supply what differs: creating,
 * editing and deleting an invoice. The list's query is built from the search filters as they stand
 * at construction, while the report button reads the search window again at each click.
 */
#include "invoices/F_FacturesM.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/FormulariCercaDocument.h"
#include "core_ui/FuncionsFinestres.h"
#include "invoices/EsborrarFactura.h"
#include "invoices/F_Factura.h"
#include "invoices/F_FacturesS.h"
#include "invoices/rules/LlistaFactures.h"
#include "invoices/rules/M_Factures.h"

#include <QPushButton>

namespace {

// The list over the search window's filters as they stand; the defaults
// without one.
ConsultaSql ConsultaFactures(const FormulariCercaDocument* cerca) {
    return SqlLlista_Factures(cerca ? cerca->Filtres() : FiltresDocument{});
}

} // namespace

// The query is built while the base is still being constructed, so it works from the cerca
// argument and not from Cerca(). A null cerca gives the default filters. NUMALB_FC must stay among
// the columns queried: the list is ordered by it and Eliminar reads it from the current row.
F_FacturesM::F_FacturesM(FormulariCercaDocument* cerca, QWidget* parent)
    : LlistaDocument(
          {.finestra = TipusFactura.llista,
           .titol = "Factures",
           .graella = "G_FactM",
           .botoCrear = "B_NovaFactura",
           .botoEsborrar = "B_EsborrarFactura",
           .consulta = ConsultaFactures(cerca),
           .ordre = "NUMALB_FC",
           .columnes = {{.camp = "NUMALB_FC",
                         .titol = "Factura",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight},
                        {.camp = "DATA_FC",
                         .titol = "Data",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .data = true},
                        {.camp = "CLIENT_DESC_FC", .titol = "Client", .ampladaTwips = 4000},
                        {.camp = "OBSR_FC", .titol = "Observacions", .ampladaTwips = 3000},
                        {.camp = "IMPORT_FC",
                         .titol = "Import",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .format = "#,##0.00"}}},
          {.taules = &TaulesFactura}, cerca, parent) {
    // The invoice-list report of the search window's filters starts here.
    auto* llistat = new QPushButton(QStringLiteral("Factures"), this);
    llistat->setObjectName(QStringLiteral("B_Llistat_Factures"));
    Situar(llistat, 8760, 120, 975, 855);
    // ImprimirLlistat_Factures lets its failures through, so they are caught here, before they
    // could leave the slot. Without a search window it gets null and chooses its own starting
    // filters.
    connect(llistat, &QPushButton::clicked, this, [this] {
        AmbGestioError([this] {
            PunterEspera espera;
            ImprimirLlistat_Factures(Cerca());
        });
    });
}

// The selection mode is set after the base has loaded, so nothing the base does to the grid while
// loading can undo it.
void F_FacturesM::Load() {
    LlistaDocument::Load();
    graella()->setRowSelection(platform::DataGrid::RowSelection::None);
}

int F_FacturesM::CrearDocument() {
    return Crear_Factura();
}

void F_FacturesM::MostrarEditor(int numero, Obertura obertura) {
    ObrirFormulari<F_Factura>(numero, obertura);
}

// A number identifies an invoice only together with its firm, so both are passed.
void F_FacturesM::Eliminar() {
    Esborrar_Factura(Valor("NUMALB_FC").toInt(), EmpresaActual);
}
