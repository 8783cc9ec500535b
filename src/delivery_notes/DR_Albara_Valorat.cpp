/*
 * Builds the printed note as a report: plain labels in section 2 and, in section 3, boxes bound to
 * the print table's columns. NouDR_Albara_Valorat sets the section heights, then adds the labels,
 * the detail boxes, the page number and the closing part. DR_Albara_Valorat makes one such report
 * and hands out the same object on later calls.
 */
#include "delivery_notes/DR_Albara_Valorat.h"

#include "platform_ui/report/report.h"
#include "sales_lines/DissenyImpressio.h"

#include <memory>

using namespace platform::report;
using namespace disseny;

namespace {

void Capcalera(Report& r) {
    r.add(2, Etiqueta("L_RAO_SOCIAL_EMP", 585, 30, 10935, 645, {.pointSize = 16, .bold = true}));
    r.add(2, Etiqueta("L_NIF_EMP", 585, 690, 3705, 285, Normal));
    r.add(2, Etiqueta("L_ADREÇA_EMP", 585, 990, 4845, 285, Normal));
    r.add(2, Etiqueta("L_CP_POBLACIO_EMP", 585, 1290, 4860, 360, Normal));
    r.add(2, Creix(Etiqueta("L_NOM_COMERCIAL", 5760, 765, 4530, 255, Negreta)));
    r.add(2, Creix(Etiqueta("L_NOM_FISCAL", 5760, 1050, 4530, 255, Normal)));
    r.add(2, Creix(Etiqueta("L_DIRECCIO", 5760, 1335, 4530, 255, Normal)));
    r.add(2, Creix(Etiqueta("L_POBLACIO", 5760, 1635, 4530, 255, Normal)));
    r.add(2, Dreta("L_ALBARA", 630, 1740, 1485, 255, Negreta));
    r.add(2, Dreta("L_DATA", 600, 2040, 1515, 255, Negreta));
    r.add(2, Dreta("L_NIF", 630, 2340, 1485, 255, Negreta));
    r.add(2, Dreta("L_OBSR", 615, 2640, 1500, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_ALBARA", 2220, 1740, 1965, 255, Normal));
    r.add(2, Etiqueta("L_TXT_DATA", 2220, 2040, 1950, 255, Normal));
    r.add(2, Etiqueta("L_TXT_NIF", 2220, 2340, 1950, 255, Normal));
    r.add(2, Creix(Etiqueta("L_TXT_OBSR", 2220, 2640, 8850, 300, Normal)));
    // The shaded column heads end exactly at the section's height: top 2985 plus 255 gives 3240,
    // the value set for section 2. A taller or lower head needs that height raised too.
    r.add(2, Vora(Grisa(Etiqueta("L_DESCRIPCIO_AL", 585, 2985, 6735, 255, Petita))));
    r.add(2, Vora(Grisa(Dreta("L_UNITATS_AL", 7365, 2985, 660, 255, Petita))));
    r.add(2, Vora(Grisa(Dreta("L_PREU_UNITARI_AL", 8055, 2985, 900, 255, Petita))));
    r.add(2, Vora(Grisa(Dreta("L_DTE_AL", 8985, 2985, 795, 255, Petita))));
    r.add(2, Vora(Grisa(Dreta("L_TOTAL_IMPORT_AL", 9810, 2985, 900, 255, Petita))));
}

void Detall(Report& r) {
    // The description is the one box here that may grow, so a long text can take more than one
    // row; both settings are made before the box is added.
    Control descripcio = Caixa("TXT_DESCRIPCIO_AL", "DESCRIPCIO_AL", 600, 6705, 240);
    descripcio.alignment = Alignment::Left;
    descripcio.canGrow = true;
    r.add(3, descripcio);
    r.add(3, Caixa("TXT_UNITATS_AL", "UNITATS_AL", 7380, 630, 240));
    r.add(3, Caixa("TXT_PREU_UNITARI_AL", "PREU_UNITARI_AL", 8040, 900, 240));
    r.add(3, Caixa("TXT_DTE_AL", "DTE_AL", 8985, 795, 240));
    r.add(3, Caixa("TXT_TOTAL_IMPORT_AL", "TOTAL_IMPORT_AL", 9840, 900, 240));
}

} // namespace

Report NouDR_Albara_Valorat() {
    Report r(QStringLiteral("DR_Albara_Valorat"), QStringLiteral("Albarà"));
    r.defaultFont = Normal;
    r.section(2).height = 3240;
    r.section(3).height = 285;
    r.section(4).height = 506;
    r.section(5).height = 2539;
    Capcalera(r);
    Detall(r);
    NumeroPagina(r, 9300, 0);
    PeuInforme(r, 4245, true);
    return r;
}

Report& DR_Albara_Valorat() {
    // The pointer is never reset, so a reference handed out earlier stays valid until the program
    // ends.
    static std::unique_ptr<Report> informe;
    if (!informe)
        informe = std::make_unique<Report>(NouDR_Albara_Valorat());
    return *informe;
}
