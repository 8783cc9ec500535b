/*
 * Sets up the shared search window for delivery notes and gives its two actions: opening the list
 * and showing the margins. The list receives this window itself and asks it for its filters, while
 * the report takes a copy of the filters when it is requested.
 */
#include "delivery_notes/F_AlbaransS.h"

#include "core/M_Idiomes.h"
#include "delivery_notes/DR_Albara_Marges.h"
#include "delivery_notes/F_AlbaransM.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/report/report.h"
#include "sales_lines/ImpressioLlistat.h"

F_AlbaransS::F_AlbaransS(QWidget* parent)
    : FormulariCercaDocument({.finestra = TipusAlbara.cerca,
                              .titol = "Selecció Albarans",
                              .etiquetaNumero = "Albarà",
                              .numeroEntre = "TXT_ALBARA_ENTRE",
                              .numeroY = "TXT_ALBARA_Y",
                              .botoLlista = "B_Albarans",
                              .textLlista = "Albarans",
                              .nomEtiquetaNumero = "L_ALBARA",
                              .esquerraMarges = 5280},
                             parent) {}

void F_AlbaransS::ObrirLlista() {
    ObrirFormulari<F_AlbaransM>(this);
}

void F_AlbaransS::MostrarMarges() {
    // The filters are read once and used for both the query and the page heading, so the heading
    // describes exactly the rows printed. The field order follows the report's columns, from
    // number to margin.
    const FiltresDocument filtres = Filtres();
    MostrarLlistat_Document(
        NouDR_Albara_Marges(),
        TextIdioma("Marges per Albarà", "Márgenes por Albarán", "Margins by Delivery Note"),
        SqlMarges_Albarans(filtres),
        {"NUMALB_AC", "DATA_AC", "CLIENT_DESC_AC", "COST_NET_AL", "IMPORT_NET_AL", "MARGE_AL"},
        {"ALBARA", filtres, comboClients()->currentText()});
}
