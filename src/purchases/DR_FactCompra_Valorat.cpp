#include "purchases/DR_FactCompra_Valorat.h"

#include "platform_ui/report/report.h"
#include "sales_lines/DissenyImpressio.h"

#include <memory>

using namespace platform::report;
using namespace disseny;

namespace {

// The layout's own font, for every control that names none.
const Font kInforme{.pointSize = 8.25};
const Font kNegretaPetita{.pointSize = 8.25, .bold = true};

void Capcalera(Report& r) {
    r.add(2, Etiqueta("L_RAO_SOCIAL_EMP", 585, 30, 10755, 645,
                      {.family = QStringLiteral("Garamond"), .pointSize = 24, .bold = true}));
    r.add(2, Etiqueta("L_NIF_EMP", 585, 690, 3705, 285, Negreta));
    r.add(2, Etiqueta("L_ADREÇA_EMP", 585, 990, 4845, 285, Negreta));
    r.add(2, Etiqueta("L_CP_POBLACIO_EMP", 585, 1290, 4860, 360, Negreta));
    r.add(2, Creix(Etiqueta("L_NOM_COMERCIAL", 5760, 765, 4530, 255, Negreta)));
    r.add(2, Creix(Etiqueta("L_NOM_FISCAL", 5760, 1050, 4530, 255, Negreta)));
    r.add(2, Creix(Etiqueta("L_DIRECCIO", 5760, 1335, 4530, 255, Negreta)));
    r.add(2, Creix(Etiqueta("L_POBLACIO", 5760, 1635, 4530, 255, Negreta)));
    r.add(2, Dreta("L_ALBARA", 630, 1740, 1485, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_ALBARA", 2220, 1740, 1965, 255, Normal));
    r.add(2, Dreta("L_DATA", 600, 2040, 1515, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_DATA", 2220, 2040, 1950, 255, Normal));
    r.add(2, Dreta("L_NIF", 630, 2340, 1485, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_NIF", 2220, 2340, 1950, 255, Normal));
    r.add(2, Dreta("L_OBSR", 615, 2640, 1500, 255, Negreta));
    r.add(2, Creix(Etiqueta("L_TXT_OBSR", 2220, 2640, 8850, 300, {.pointSize = 12, .bold = true})));
    r.add(2, Vora(Grisa(Etiqueta("L_DESCRIPCIO_ACL", 585, 2985, 6735, 255, kInforme))));
    r.add(2, Vora(Grisa(Dreta("L_UNITATS_ACL", 7365, 2985, 660, 255, kInforme))));
    r.add(2, Vora(Grisa(Dreta("L_COST_ACL", 8055, 2985, 900, 255, kInforme))));
    r.add(2, Vora(Grisa(Dreta("L_TOTAL_IMPORT_ACL", 9000, 2985, 1710, 255, kInforme))));
    // The design captions of the firm block.
    r.control(2, QStringLiteral("L_RAO_SOCIAL_EMP")).caption = QStringLiteral("RAO _SOCIAL_EMP");
    r.control(2, QStringLiteral("L_NIF_EMP")).caption = QStringLiteral("NIF_EMP");
    r.control(2, QStringLiteral("L_ADREÇA_EMP")).caption = QStringLiteral("ADREÇA_EMP");
    r.control(2, QStringLiteral("L_CP_POBLACIO_EMP")).caption =
        QStringLiteral("CP_EMP POBLACIO_EMP");
}

void Detall(Report& r) {
    Control descripcio = Caixa("TXT_DESCRIPCIO_ACL", "DESCRIPCIO_AL", 600, 6705, 240);
    descripcio.alignment = Alignment::Left;
    descripcio.canGrow = true;
    r.add(3, descripcio);
    r.add(3, Caixa("TXT_UNITATS_AL", "UNITATS_AL", 7380, 630, 240));
    r.add(3, Caixa("TXT_PREU_UNITARI_AL", "PREU_UNITARI_AL", 8040, 900, 240));
    r.add(3, Caixa("TXT_TOTAL_IMPORT_AL", "TOTAL_IMPORT_AL", 8985, 1755, 240));
    for (Control& caixa : r.section(3).controls)
        caixa.font = kInforme;
}

// The sales documents' report footer, 15 twips higher, in the layout's font,
// with bordered headings and the two captions in bold.
void Peu(Report& r) {
    PeuInforme(r, 4245);
    for (Control& control : r.section(5).controls) {
        control.top -= 15;
        control.font = kInforme;
        control.border = control.background.has_value();
    }
    r.control(5, QStringLiteral("L_NETO")).font = kNegretaPetita;
    r.control(5, QStringLiteral("L_IMPORT_TOTAL")).font = kNegretaPetita;
}

} // namespace

Report NouDR_FactCompra_Valorat() {
    Report r(QStringLiteral("DR_FactCompra_Valorat"), QStringLiteral("Albara"));
    r.defaultFont = kInforme;
    r.section(2).height = 3240;
    r.section(3).height = 285;
    r.section(4).height = 506;
    r.section(5).height = 2539;
    Capcalera(r);
    Detall(r);
    NumeroPagina(r, 9300, 0);
    r.section(4).controls.first().font =
        Font{.family = QStringLiteral("Times New Roman"), .pointSize = 9, .bold = true};
    Peu(r);
    return r;
}

Report& DR_FactCompra_Valorat() {
    static std::unique_ptr<Report> informe;
    if (!informe)
        informe = std::make_unique<Report>(NouDR_FactCompra_Valorat());
    return *informe;
}
