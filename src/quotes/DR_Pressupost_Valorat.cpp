/*
 * Builds the printed quote as named controls placed in numbered report sections.
 * NouDR_Pressupost_Valorat sets names and heights, then the helpers fill section 2 (page header),
 * 3 (detail line), 4 (page footer) and 5 (end of the report). The header must be filled before
 * SituarBlocEmpresa runs, since that step finds the firm's labels by name and moves them.
 * DR_Pressupost_Valorat keeps one finished layout, which its callers share and change in place.
 */
#include "quotes/DR_Pressupost_Valorat.h"

#include "platform_ui/report/report.h"
#include "sales_lines/DissenyImpressio.h"

#include <memory>

using namespace platform::report;

namespace {

using namespace disseny;

// Each label starts with its own name as caption (see Etiqueta), so a label that gets no text
// keeps showing its name.
void Capcalera(Report& r) {
    r.add(2, {.name = "IMG_LOGO",
              .kind = ControlKind::Image,
              .left = 585,
              .top = 30,
              .width = 10560,
              .height = 1305,
              .pictureSize = PictureSize::Zoom});
    // The tops of this label and the four firm labels after it are provisional: SituarBlocEmpresa
    // overwrites them, while left, width and font stay.
    r.add(2, Etiqueta("L_COMENTARI_EMP", 570, 1635, 10590, 255,
                      {.family = "Times New Roman", .pointSize = 9, .bold = true}));
    r.add(2, Etiqueta("L_RAO_SOCIAL_EMP", 570, 1935, 10185, 300, {.pointSize = 12, .bold = true}));
    r.add(2, Etiqueta("L_NIF_EMP", 570, 2250, 3705, 255, Normal));
    r.add(2, Etiqueta("L_ADREÇA_EMP", 570, 2520, 4845, 255, Normal));
    r.add(2, Etiqueta("L_CP_POBLACIO_EMP", 570, 2790, 4860, 285, Normal));
    r.add(2, Creix(Etiqueta("L_NOM_COMERCIAL", 6240, 2850, 4530, 255, Negreta)));
    r.add(2, Creix(Etiqueta("L_NOM_FISCAL", 6240, 3135, 4530, 255, Normal)));
    r.add(2, Creix(Etiqueta("L_DIRECCIO", 6240, 3420, 4530, 255, Normal)));
    r.add(2, Creix(Etiqueta("L_POBLACIO", 6240, 3720, 4530, 255, Normal)));
    r.add(2, Dreta("L_ALBARA", 1185, 3420, 1860, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_ALBARA", 3150, 3420, 1965, 255, Normal));
    r.add(2, Dreta("L_DATA", 1170, 3720, 1875, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_DATA", 3150, 3720, 1950, 255, Normal));
    r.add(2, Dreta("L_NIF", 1155, 4020, 1890, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_NIF", 3150, 4020, 1950, 255, Normal));
    r.add(2, Dreta("L_OBSR", 1140, 4590, 1905, 255, Negreta));
    r.add(2, Etiqueta("L_TXT_OBSR", 3150, 4590, 6495, 255, Normal));
    r.add(2, Grisa(Etiqueta("L_DESCRIPCIO_PL", 600, 5100, 6765, 255, Petita)));
    r.add(2, Grisa(Dreta("L_UNITATS_PL", 7380, 5100, 660, 255, Petita)));
    r.add(2, Grisa(Dreta("L_PREU_UNITARI_PL", 8070, 5100, 900, 255, Petita)));
    r.add(2, Grisa(Dreta("L_DTE_PL", 9000, 5100, 795, 255, Petita)));
    r.add(2, Grisa(Dreta("L_TOTAL_IMPORT_PL", 9825, 5100, 900, 255, Petita)));
}

void Detall(Report& r) {
    // Caixa makes a right-aligned box of fixed height; the description needs the opposite on both
    // counts, so that a long text can run over several lines.
    Control descripcio = Caixa("TXT_DESCRIPCIO_PL", "DESCRIPCIO_PL", 600, 6765, 255);
    descripcio.alignment = Alignment::Left;
    descripcio.canGrow = true;
    r.add(3, descripcio);
    r.add(3, Caixa("TXT_UNITATS_PL", "UNITATS_PL", 7395, 630, 255));
    r.add(3, Caixa("TXT_PREU_UNITARI_PL", "PREU_UNITARI_PL", 8055, 900, 255));
    r.add(3, Caixa("TXT_DTE_PL", "DTE_PL", 9015, 795, 255));
    r.add(3, Caixa("TXT_TOTAL_IMPORT_PL", "TOTAL_IMPORT_PL", 9825, 900, 255));
}

void PeuPagina(Report& r) {
    Control client = Etiqueta("L_FIRMA_CLIENT", 1170, 75, 2355, 255, Negreta);
    // A fixed heading: it replaces the control name that Etiqueta put in the caption.
    client.caption = QStringLiteral("Firma Client");
    r.add(4, client);
    Control instalador = Etiqueta("L_FIRMA_INSTALADOR", 5850, 90, 2355, 255, Negreta);
    instalador.caption = QStringLiteral("Firma Instal·lador");
    r.add(4, instalador);
    r.add(4, Etiqueta("L_PRESS_PEU1_EMP", 675, 480, 10680, 270, {.pointSize = 8.25}));
    r.add(4, Etiqueta("L_PRESS_PEU2_EMP", 660, 810, 10680, 270, {.pointSize = 8.25}));
    NumeroPagina(r, 9405, 1170);
}

} // namespace

Report NouDR_Pressupost_Valorat() {
    Report r(QStringLiteral("DR_Pressupost_Valorat"), QStringLiteral("Pressupost"));
    r.defaultFont = Normal;
    r.section(1).name = QStringLiteral("Sección1");
    r.section(2).name = QStringLiteral("EncabezadoDePágina");
    // The column headings start at 5100 and are 255 high, so they end exactly at 5355 and the
    // first detail line follows directly.
    r.section(2).height = 5355;
    r.section(3).name = QStringLiteral("Detalle");
    r.section(3).height = 315;
    r.section(4).name = QStringLiteral("PieDePágina");
    r.section(4).height = 1725;
    r.section(5).name = QStringLiteral("Sección2");
    r.section(5).height = 2539;
    Capcalera(r);
    Detall(r);
    PeuPagina(r);
    // 4215 is the left edge the footer was drawn for, so its totals are not shifted.
    PeuInforme(r, 4215);
    SituarBlocEmpresa(r);
    return r;
}

Report& DR_Pressupost_Valorat() {
    static std::unique_ptr<Report> informe;
    // The pointer is set only after the layout is complete, so an exception leaves it null and the
    // test holds again on the next call. The position setting is read here during that building,
    // not on later calls.
    if (!informe)
        informe = std::make_unique<Report>(NouDR_Pressupost_Valorat());
    return *informe;
}
