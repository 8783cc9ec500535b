/*
 * Builds the order's report in code: labels in the page header (section 2), a row of boxes bound
 * to order line fields in the detail (section 3), and the page number and closing block from the
 * shared layout helpers. The builder returns a fresh report on each call, while the accessor hands
 * out one shared report that it builds when first asked.
 */
#include "orders/DR_Comanda_Valorat.h"

#include "platform_ui/report/report.h"
#include "sales_lines/DissenyImpressio.h"

#include <memory>

using namespace platform::report;
using namespace disseny;

namespace {

void Capcalera(Report& r) {
    r.add(2, Etiqueta("L_RAO_SOCIAL_EMP", 1140, 150, 10215, 645, {.pointSize = 16, .bold = true}));
    r.add(2, Etiqueta("L_NIF_EMP", 1140, 810, 3705, 285, Normal));
    r.add(2, Etiqueta("L_ADREÇA_EMP", 1140, 1110, 4845, 285, Normal));
    r.add(2, Etiqueta("L_CP_POBLACIO_EMP", 1140, 1410, 4860, 360, Normal));
    r.add(2, Creix(Etiqueta("L_NOM_COMERCIAL", 6255, 2850, 4530, 255, Negreta)));
    r.add(2, Creix(Etiqueta("L_NOM_FISCAL", 6255, 3120, 4530, 255, Normal)));
    r.add(2, Creix(Etiqueta("L_DIRECCIO", 6255, 3420, 4530, 255, Normal)));
    r.add(2, Creix(Etiqueta("L_POBLACIO", 6255, 3720, 4530, 255, Normal)));
    // The captions start at different places but all end at 3060, as 1200 + 1860 and 1155 + 1905
    // do, so their right-aligned texts line up just before the values at 3165.
    r.add(2, Dreta("L_ALBARA", 1200, 3420, 1860, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_ALBARA", 3165, 3420, 1965, 255, Normal));
    r.add(2, Dreta("L_DATA", 1185, 3720, 1875, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_DATA", 3165, 3720, 1950, 255, Normal));
    r.add(2, Dreta("L_NIF", 1170, 4020, 1890, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_NIF", 3165, 4020, 1950, 255, Normal));
    r.add(2, Dreta("L_OBSR", 1155, 4590, 1905, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_OBSR", 3165, 4590, 6495, 255, Normal));
    // The column captions end at 5100 + 255 = 5355, exactly the height given to section 2, so the
    // detail rows follow straight below. Moving them down needs a taller section.
    r.add(2, Grisa(Etiqueta("L_DESCRIPCIO_CL", 630, 5100, 6750, 255, Petita)));
    r.add(2, Grisa(Dreta("L_UNITATS_CL", 7395, 5100, 660, 255, Petita)));
    r.add(2, Grisa(Dreta("L_PREU_UNITARI_CL", 8085, 5100, 900, 255, Petita)));
    r.add(2, Grisa(Dreta("L_DTE_CL", 9015, 5100, 795, 255, Petita)));
    r.add(2, Grisa(Dreta("L_TOTAL_IMPORT_CL", 9840, 5100, 900, 255, Petita)));
}

void Detall(Report& r) {
    // The description alone is set to the left and may grow, so a long text can take more than the
    // 240 of height.
    Control descripcio = Caixa("TXT_DESCRIPCIO_CL", "DESCRIPCIO_CL", 630, 6765, 240);
    descripcio.alignment = Alignment::Left;
    descripcio.canGrow = true;
    r.add(3, descripcio);
    Control unitats = Caixa("TXT_UNITATS_CL", "UNITATS_CL", 7410, 630, 240);
    unitats.top = 15;
    r.add(3, unitats);
    Control preu = Caixa("TXT_PREU_UNITARI_CL", "PREU_UNITARI_CL", 8070, 900, 240);
    preu.top = 15;
    r.add(3, preu);
    r.add(3, Caixa("TXT_DTE_CL", "DTE_CL", 9015, 795, 240));
    r.add(3, Caixa("TXT_TOTAL_IMPORT_CL", "TOTAL_IMPORT_CL", 9840, 900, 240));
}

} // namespace

Report NouDR_Comanda_Valorat() {
    Report r(QStringLiteral("DR_Comanda_Valorat"), QStringLiteral("Comanda"));
    r.defaultFont = Normal;
    r.section(1).name = QStringLiteral("Sección1");
    r.section(2).name = QStringLiteral("EncabezadoDePágina");
    r.section(2).height = 5355;
    r.section(3).name = QStringLiteral("Detalle");
    r.section(3).height = 300;
    r.section(4).name = QStringLiteral("PieDePágina");
    r.section(4).height = 506;
    r.section(5).name = QStringLiteral("Sección2");
    r.section(5).height = 2539;
    Capcalera(r);
    Detall(r);
    NumeroPagina(r, 9345, 0);
    PeuInforme(r, 4230);
    return r;
}

Report& DR_Comanda_Valorat() {
    static std::unique_ptr<Report> informe;
    // The static pointer owns the report: the reference stays valid from call to call, and callers
    // must not delete it.
    if (!informe)
        informe = std::make_unique<Report>(NouDR_Comanda_Valorat());
    return *informe;
}
