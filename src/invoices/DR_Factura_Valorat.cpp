/*
 * Builds the printed invoice control by control, unlike the list reports that go through
 * NouLlistat. Small helpers fill the numbered sections: 2 the heading, 3 the detail line, 4 the
 * page footer and 5 the closing block. Detail boxes are bound to field names, while the L_TXT_
 * labels are empty places that a print fills by name, so renaming a control breaks whoever sets
 * it.
 */
#include "invoices/DR_Factura_Valorat.h"

#include "platform_ui/report/report.h"
#include "sales_lines/DissenyImpressio.h"

#include <memory>

using namespace platform::report;
using namespace disseny;

namespace {

// The captions L_ALBARA to L_OBSR differ in left and width but share a right edge, as 1185 + 1860
// and 1140 + 1905 both give 3045, and their values start at 3135. The grey column headings start
// at 5100 and are 255 high, which ends them exactly at the section's height of 5355.
void Capcalera(Report& r) {
    r.add(2, {.name = "IMG_LOGO",
              .kind = ControlKind::Image,
              .left = 585,
              .top = 45,
              .width = 10560,
              .height = 1305,
              .pictureSize = PictureSize::Zoom});
    r.add(2, Etiqueta("L_COMENTARI_EMP", 600, 1605, 10590, 255,
                      {.family = "Times New Roman", .pointSize = 9, .bold = true}));
    r.add(2, Etiqueta("L_RAO_SOCIAL_EMP", 600, 1905, 10185, 300, {.pointSize = 12, .bold = true}));
    r.add(2, Etiqueta("L_NIF_EMP", 600, 2220, 3705, 255, Normal));
    r.add(2, Etiqueta("L_ADREÇA_EMP", 600, 2490, 4845, 255, Normal));
    r.add(2, Etiqueta("L_CP_POBLACIO_EMP", 600, 2760, 4860, 285, Normal));
    r.add(2, Creix(Etiqueta("L_NOM_COMERCIAL", 6225, 2850, 4530, 255, Negreta)));
    r.add(2, Creix(Etiqueta("L_NOM_FISCAL", 6225, 3135, 4530, 255, Normal)));
    r.add(2, Creix(Etiqueta("L_DIRECCIO", 6225, 3420, 4530, 255, Normal)));
    r.add(2, Creix(Etiqueta("L_POBLACIO", 6225, 3720, 4530, 255, Normal)));
    r.add(2, Dreta("L_ALBARA", 1185, 3420, 1860, 255, Negreta));
    r.add(2, Dreta("L_DATA", 1170, 3720, 1875, 255, Negreta));
    r.add(2, Dreta("L_NIF", 1155, 4020, 1890, 255, Negreta));
    r.add(2, Dreta("L_CODI_CLIENT", 1155, 4305, 1890, 255, Negreta));
    r.add(2, Dreta("L_OBSR", 1140, 4590, 1905, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_ALBARA", 3135, 3420, 1965, 255, Normal));
    r.add(2, Etiqueta("L_TXT_DATA", 3135, 3720, 1950, 255, Normal));
    r.add(2, Etiqueta("L_TXT_NIF", 3135, 4020, 1950, 255, Normal));
    r.add(2, Etiqueta("L_TXT_CODI_CLIENT", 3135, 4305, 1950, 255, Normal));
    r.add(2, Etiqueta("L_TXT_OBSR", 3135, 4590, 6495, 255, Normal));
    r.add(2, Vora(Grisa(Etiqueta("L_DESCRIPCIO_FL", 615, 5100, 6750, 255, Petita))));
    r.add(2, Vora(Grisa(Dreta("L_UNITATS_FL", 7395, 5100, 660, 255, Petita))));
    r.add(2, Vora(Grisa(Dreta("L_PREU_UNITARI_FL", 8085, 5100, 900, 255, Petita))));
    r.add(2, Vora(Grisa(Dreta("L_DTE_FL", 9015, 5100, 795, 255, Petita))));
    r.add(2, Vora(Grisa(Dreta("L_TOTAL_IMPORT_FL", 9840, 5100, 900, 255, Petita))));
}

void Detall(Report& r) {
    // The description is the one box here set to grow, so a long text takes more lines instead of
    // being cut at 255 twips. It ends at 615 + 6735 = 7350, short of the units at 7410.
    Control descripcio = Caixa("TXT_DESCRIPCIO_FL", "DESCRIPCIO_FL", 615, 6735, 255);
    descripcio.alignment = Alignment::Left;
    descripcio.canGrow = true;
    r.add(3, descripcio);
    r.add(3, Caixa("TXT_UNITATS_FL", "UNITATS_FL", 7410, 630, 255));
    r.add(3, Caixa("TXT_PREU_UNITARI_FL", "PREU_UNITARI_FL", 8070, 900, 255));
    r.add(3, Caixa("TXT_DTE_FL", "DTE_FL", 9000, 795, 255));
    r.add(3, Caixa("TXT_TOTAL_IMPORT_FL", "TOTAL_IMPORT_FL", 9825, 900, 255));
}

void PeuPagina(Report& r) {
    NumeroPagina(r, 9315, 0);
    r.add(4, Creix(Vora(Dreta("L_FACT_PEU1", 615, 30, 1890, 255, Negreta))));
    r.add(4, Creix(Vora(Etiqueta("L_FACT_PEU1_EMP", 2610, 45, 6405, 255, {.pointSize = 8.25}))));
}

// These rows share section 5 with what PeuInforme adds, hence their start at 2295. The last one
// ends at 2580 + 255 = 2835, just inside the section's 2838.
void Venciments(Report& r) {
    r.add(5, Vora(Dreta("L_VENCIMENTS", 675, 2295, 1620, 255, Negreta)));
    r.add(5, Vora(Etiqueta("L_TXT_PAGAMENT", 2340, 2310, 8370, 255, Normal)));
    r.add(5, Vora(Etiqueta("L_TXT_VENCIMENTS", 2340, 2580, 8385, 255, Normal)));
}

} // namespace

Report NouDR_Factura_Valorat() {
    Report r(QStringLiteral("DR_Factura_Valorat"), QStringLiteral("Factura"));
    r.defaultFont = Normal;
    r.section(2).height = 5355;
    r.section(3).height = 300;
    r.section(4).height = 867;
    r.section(5).height = 2838;
    Capcalera(r);
    Detall(r);
    PeuPagina(r);
    PeuInforme(r, 4245, true);
    Venciments(r);
    // Must follow Capcalera, which creates the firm labels that are placed here.
    SituarBlocEmpresa(r);
    return r;
}

// The pointer is assigned only once the layout is complete, so an error raised while making it
// leaves the pointer null. The setting for the firm block is read at that first making and not
// again on later calls.
Report& DR_Factura_Valorat() {
    static std::unique_ptr<Report> informe;
    if (!informe)
        informe = std::make_unique<Report>(NouDR_Factura_Valorat());
    return *informe;
}
