/*
 * Sets up the shared search window for invoices and starts their two reports. Filtres() turns the
 * boxes into one FiltresDocument, the invoice rules turn that into a query, and
 * MostrarLlistat_Document receives the query with the report, its title, the columns to show and
 * the data for its heading.
 */
#include "invoices/F_FacturesS.h"

#include "core/M_Idiomes.h"
#include "invoices/DR_Factura_Marges.h"
#include "invoices/DR_Factures.h"
#include "invoices/F_FacturesM.h"
#include "invoices/rules/LlistaFactures.h"
#include "invoices/rules/M_Factures.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/report/report.h"
#include "sales_lines/ImpressioLlistat.h"

F_FacturesS::F_FacturesS(QWidget* parent)
    : FormulariCercaDocument({.finestra = TipusFactura.cerca,
                              .titol = "Selecció Factures",
                              .etiquetaNumero = "Factura",
                              .numeroEntre = "TXT_FACTURA_ENTRE",
                              .numeroY = "TXT_FACTURA_Y",
                              .botoLlista = "B_Factures",
                              .textLlista = "Factures",
                              .nomEtiquetaNumero = "L_FACTURA",
                              .ambPendents = false,
                              .esquerraMarges = 5400},
                             parent) {}

// The list receives this window itself, not a copy of the filters, so its report button can read
// the boxes again later.
void F_FacturesS::ObrirLlista() {
    ObrirFormulari<F_FacturesM>(this);
}

// The filters are read once, so the query and the heading describe the same choice. The column
// names must match those SqlMarges_Factures returns.
void F_FacturesS::MostrarMarges() {
    const FiltresDocument filtres = Filtres();
    MostrarLlistat_Document(
        NouDR_Factura_Marges(),
        TextIdioma("Marges per Factura", "Márgenes por Factura", "Margins by Invoice"),
        SqlMarges_Factures(filtres),
        {"NUMALB_FC", "DATA_FC", "CLIENT_DESC_FC", "COST_NET_FL", "IMPORT_NET_FL", "MARGE_FL"},
        {"FACTURA", filtres, comboClients()->currentText()});
}

// The report query raises an error unless both dates are valid, so without a search window the
// filters start from today's date instead of being blank as in the list.
void ImprimirLlistat_Factures(const FormulariCercaDocument* cerca) {
    const FiltresDocument filtres =
        cerca ? cerca->Filtres() : FiltresInicials_Document(QDate::currentDate());
    // BASE, IVA, RE and TOTAL are the aliases given in ConsultaLlistat_Factures; a name changed
    // there must change here too.
    MostrarLlistat_Document(
        NouDR_Factures(), TextIdioma("Factures", "Facturas", "Invoices"),
        ConsultaLlistat_Factures(filtres),
        {"NUMALB_FC", "DATA_FC", "CLIENT_DESC_FC", "BASE", "IVA", "RE", "TOTAL"},
        {"FACTURA", filtres, cerca ? cerca->comboClients()->currentText() : QString()});
}
