/*
 * Describes the invoice margin list as data and hands it to the shared builder NouLlistat, which
 * turns it into a report. Nothing is queried or calculated here: cost, sale and margin must arrive
 * in the records under the field names given, and the sums are taken over those same fields.
 */
#include "invoices/DR_Factura_Marges.h"

#include "platform_ui/report/report.h"
#include "sales_lines/DissenyImpressio.h"

using namespace platform::report;
using namespace disseny;

// Positions are in twips. The headings start at 2580 in a header 2835 high, which leaves them the
// last 255, so a further filter row means raising both figures together. The cost column's field
// ends at 7020 + 1350 = 8370 and its total at 7005 + 1365 = 8370, which keeps the figures aligned.
Report NouDR_Factura_Marges() {
    return NouLlistat(
        {.nom = "DR_Factura_Marges",
         .titol = "Marges per Factura",
         .alcadaCapcalera = 2835,
         .alcadaDetall = 315,
         .alcadaPeu = 559,
         .esquerraEmpresa = 570,
         .ampladaEmpresa = 10770,
         .filtres = {{"L_FACTURA", 4395, 825, "L_TXT_FACTURA_ENTRE", 6060, "L_TXT_FACTURA_Y", 8130},
                     {"L_DATA", 4425, 1185, "L_TXT_DATA_ENTRE", 6075, "L_TXT_DATA_Y", 8145},
                     {"L_CLIENT", 4440, 1515, "L_TXT_CLIENT", 6105},
                     {"L_IMPORT", 4470, 1815, "L_TXT_IMPORT_ENTRE", 6135, "L_TXT_IMPORT_Y", 8205},
                     {"L_ARTICLE", 4455, 2130, "L_TXT_ARTICLE_CODI", 6120, "L_TXT_ARTICLE_DESC",
                      8190}},
         .daltColumnes = 2580,
         .columnes = {{"L_FACTURA_FC", 540, 1365, "NUMALB_FC", 525, 1395},
                      {"L_DATA_FC", 1950, 1335, "DATA_FC", 1950, 1335},
                      {"L_CLIENT_FC", 3315, 3660, "CLIENT_DESC_FC", 3315, 3660, Alignment::Left},
                      {"L_COST_NET_FL", 7005, 1350, "COST_NET_FL", 7020, 1350, Alignment::Right,
                       true},
                      {"L_VENDA_NET_FL", 8385, 1365, "IMPORT_NET_FL", 8400, 1365, Alignment::Right,
                       true},
                      {"L_MARGE_EUR_FL", 9840, 900, "MARGE_FL", 9840, 900, Alignment::Right, true}},
         .esquerraPagina = 9285,
         .daltPagina = 0,
         .daltSumes = 120,
         .sumes = {{"SUMA_COST_NET_FL", "COST_NET_FL", 7005, 1365},
                   {"SUMA_IMPORT_NET_FL", "IMPORT_NET_FL", 8415, 1365},
                   {"SUMA_MARGE_FL", "MARGE_FL", 9840, 930}}});
}
