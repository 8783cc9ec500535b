/*
 * Describes the layout of one printed list as a single table of names and positions, which
 * NouLlistat turns into the Report handed back to the caller. The filter labels stand in the
 * heading above the column titles, and the three sums name the same fields as the last three
 * columns.
 */
#include "delivery_notes/DR_Albara_Marges.h"

#include "platform_ui/report/report.h"
#include "sales_lines/DissenyImpressio.h"

using namespace platform::report;
using namespace disseny;

// Designated initialisers must keep the order in which the structure declares its members.
// Changing a field name such as COST_NET_AL means changing it in both columnes and sumes.
// Neighbouring columns must not overlap: 600 + 1365 = 1965 ends before the next title at 2010.
Report NouDR_Albara_Marges() {
    return NouLlistat(
        {.nom = "DR_Albara_Marges",
         .titol = "Marges per Albarà",
         .alcadaCapcalera = 2835,
         .alcadaDetall = 285,
         .alcadaPeu = 559,
         .esquerraEmpresa = 630,
         .ampladaEmpresa = 10695,
         .filtres = {{"L_ALBARA", 4455, 825, "L_TXT_ALBARA_ENTRE", 6120, "L_TXT_ALBARA_Y", 8190},
                     {"L_DATA", 4485, 1185, "L_TXT_DATA_ENTRE", 6135, "L_TXT_DATA_Y", 8205},
                     {"L_CLIENT", 4500, 1515, "L_TXT_CLIENT", 6165},
                     {"L_IMPORT", 4530, 1815, "L_TXT_IMPORT_ENTRE", 6195, "L_TXT_IMPORT_Y", 8265},
                     {"L_ARTICLE", 4515, 2130, "L_TXT_ARTICLE_CODI", 6180, "L_TXT_ARTICLE_DESC",
                      8250}},
         .daltColumnes = 2580,
         .columnes = {{"L_ALBARA_AC", 600, 1365, "NUMALB_AC", 585, 1395},
                      {"L_DATA_AC", 2010, 1335, "DATA_AC", 2010, 1335},
                      {"L_CLIENT_AC", 3375, 3660, "CLIENT_DESC_AC", 3375, 3660, Alignment::Left},
                      {"L_COST_NET_AL", 7065, 1350, "COST_NET_AL", 7080, 1350, Alignment::Right,
                       true},
                      {"L_VENDA_NET_AL", 8445, 1365, "IMPORT_NET_AL", 8460, 1365, Alignment::Right,
                       true},
                      {"L_MARGE_EUR_AL", 9900, 900, "MARGE_AL", 9900, 900, Alignment::Right, true}},
         .esquerraPagina = 9345,
         .daltPagina = 0,
         .daltSumes = 120,
         .sumes = {{"SUMA_COST_NET_AL", "COST_NET_AL", 7065, 1365},
                   {"SUMA_IMPORT_NET_AL", "IMPORT_NET_AL", 8475, 1365},
                   {"SUMA_MARGE_AL", "MARGE_AL", 9900, 930}}});
}
