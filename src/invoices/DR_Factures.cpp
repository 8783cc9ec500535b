/*
 * Describes the invoice list as data for the shared builder NouLlistat, in the same form as the
 * margin list. Base, VAT, surcharge and total have to come ready in the records, since this code
 * only names the fields and adds them up at the end.
 */
#include "invoices/DR_Factures.h"

#include "platform_ui/report/report.h"
#include "sales_lines/DissenyImpressio.h"

using namespace platform::report;
using namespace disseny;

// Each total repeats the left and width of its column's field, such as 6735 and 1350 for BASE, so
// moving a column means moving its sum too. The headings start 255 above the header's end, 2280 +
// 255 = 2535.
Report NouDR_Factures() {
    return NouLlistat(
        {.nom = "DR_Factures",
         .titol = "Factures",
         .alcadaCapcalera = 2535,
         .alcadaDetall = 285,
         .alcadaPeu = 469,
         .esquerraEmpresa = 570,
         .ampladaEmpresa = 10755,
         .filtres = {{"L_FACTURA", 5610, 780, "L_TXT_FACTURA_ENTRE", 7275, "L_TXT_FACTURA_Y", 9345},
                     {"L_DATA", 5610, 1080, "L_TXT_DATA_ENTRE", 7275, "L_TXT_DATA_Y", 9345},
                     {"L_CLIENT", 5610, 1380, "L_TXT_CLIENT", 7275},
                     {"L_IMPORT", 5610, 1680, "L_TXT_IMPORT_ENTRE", 7275, "L_TXT_IMPORT_Y", 9345}},
         .daltColumnes = 2280,
         .columnes = {{"L_FACTURA_FC", 255, 1365, "NUMALB_FC", 240, 1395},
                      {"L_DATA_FC", 1665, 1335, "DATA_FC", 1665, 1335},
                      {"L_CLIENT_FC", 3030, 3660, "CLIENT_DESC_FC", 3030, 3660, Alignment::Left},
                      {"L_BASE", 6720, 1350, "BASE", 6735, 1350, Alignment::Right, true},
                      {"L_IVA", 8115, 900, "IVA", 8130, 900, Alignment::Right, true},
                      {"L_RE", 9045, 900, "RE", 9075, 900, Alignment::Right, true},
                      {"L_TOTAL", 9990, 1365, "TOTAL", 10005, 1365, Alignment::Right, true}},
         .esquerraPagina = 9525,
         .daltPagina = 75,
         .daltSumes = 90,
         .sumes = {{"SUMA_BASE", "BASE", 6735, 1350},
                   {"SUMA_IVA", "IVA", 8130, 900},
                   {"SUMA_RE", "RE", 9075, 900},
                   {"SUMA_TOTAL", "TOTAL", 10005, 1365}}});
}
