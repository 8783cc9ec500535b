#include "quotes/DR_Pressupost_Valorat.h"

#include "core/Principal.h"
#include "platform/error.h"
#include "platform/report/report.h"

#include <memory>

using namespace platform::report;

namespace {

const QColor kGris(0xE0, 0xE0, 0xE0);

const Font Normal{.pointSize = 9.75};
const Font Negreta{.pointSize = 9.75, .bold = true};
const Font Petita{.pointSize = 8.25, .bold = true};

Control Etiqueta(const char* nom, int esquerra, int dalt, int amplada, int alcada, Font font,
                 Alignment alineacio = Alignment::Left) {
    return {.name = QString::fromUtf8(nom),
            .left = esquerra,
            .top = dalt,
            .width = amplada,
            .height = alcada,
            .alignment = alineacio,
            .font = font,
            .caption = QString::fromUtf8(nom)};
}

Control Dreta(const char* nom, int esquerra, int dalt, int amplada, int alcada, Font font) {
    return Etiqueta(nom, esquerra, dalt, amplada, alcada, font, Alignment::Right);
}

Control Grisa(Control control) {
    control.background = kGris;
    return control;
}

Control Creix(Control control) {
    control.canGrow = true;
    return control;
}

Control Caixa(const char* nom, const char* camp, int esquerra, int amplada) {
    return {.name = QString::fromLatin1(nom),
            .kind = ControlKind::TextBox,
            .left = esquerra,
            .top = 0,
            .width = amplada,
            .height = 255,
            .alignment = Alignment::Right,
            .font = Normal,
            .dataField = QString::fromLatin1(camp)};
}

void Capcalera(Report& r) {
    r.add(2, {.name = "IMG_LOGO",
              .kind = ControlKind::Image,
              .left = 585,
              .top = 30,
              .width = 10560,
              .height = 1305,
              .pictureSize = PictureSize::Zoom});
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
    Control descripcio = Caixa("TXT_DESCRIPCIO_PL", "DESCRIPCIO_PL", 600, 6765);
    descripcio.alignment = Alignment::Left;
    descripcio.canGrow = true;
    r.add(3, descripcio);
    r.add(3, Caixa("TXT_UNITATS_PL", "UNITATS_PL", 7395, 630));
    r.add(3, Caixa("TXT_PREU_UNITARI_PL", "PREU_UNITARI_PL", 8055, 900));
    r.add(3, Caixa("TXT_DTE_PL", "DTE_PL", 9015, 795));
    r.add(3, Caixa("TXT_TOTAL_IMPORT_PL", "TOTAL_IMPORT_PL", 9825, 900));
}

void PeuPagina(Report& r) {
    Control client = Etiqueta("L_FIRMA_CLIENT", 1170, 75, 2355, 255, Negreta);
    client.caption = QStringLiteral("Firma Client");
    r.add(4, client);
    Control instalador = Etiqueta("L_FIRMA_INSTALADOR", 5850, 90, 2355, 255, Negreta);
    instalador.caption = QStringLiteral("Firma Instal·lador");
    r.add(4, instalador);
    r.add(4, Etiqueta("L_PRESS_PEU1_EMP", 675, 480, 10680, 270, {.pointSize = 8.25}));
    r.add(4, Etiqueta("L_PRESS_PEU2_EMP", 660, 810, 10680, 270, {.pointSize = 8.25}));
    Control pagina = Dreta("Texto20", 9405, 1170, 1815, 300, Normal);
    pagina.caption = QStringLiteral("%p/%P");
    r.add(4, pagina);
}

void PeuInforme(Report& r) {
    r.add(5, Dreta("L_NETO", 7035, 150, 1950, 255, Negreta));
    r.add(5, Dreta("L_NETO_IMP", 9675, 150, 1050, 255, Negreta));
    // The VAT table: six columns of 1050, headings and then four rows.
    static const char* const columnes[] = {"L_BASE",    "L_IVA_PORC", "L_IVA_IMP",
                                           "L_RE_PORC", "L_RE_IMP",   "L_IMPORT_BRUT"};
    for (int c = 0; c < 6; ++c) {
        const int esquerra = 4215 + 1095 * c;
        const QByteArray nom(columnes[c]);
        r.add(5, Grisa(Dreta(nom.constData(), esquerra, 570, 1050, 255, Petita)));
        for (int fila = 1; fila <= 4; ++fila) {
            const QByteArray nomFila = nom + '_' + QByteArray::number(fila);
            r.add(5,
                  Dreta(nomFila.constData(), esquerra, 840 + 270 * (fila - 1), 1050, 255, Normal));
        }
    }
    r.add(5, Dreta("L_IMPORT_TOTAL", 5910, 2010, 3030, 255, {.pointSize = 12, .bold = true}));
    r.add(5, Dreta("L_IMPORT_TOTAL_IMP", 8970, 1995, 1785, 255, {.pointSize = 12, .bold = true}));
}

// The firm block starts at the workstation's setting, one label every 260.
void DataReport_Initialize(Report& r) {
    const QString valor = Parametre(QStringLiteral("P_Posicio_Top")).trimmed();
    int dalt = 0;
    if (!valor.isEmpty()) {
        bool ok = false;
        const double twips = valor.toDouble(&ok);
        if (!ok)
            throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
        dalt = qRound(twips);
    }
    static const char* const blocEmpresa[] = {"L_COMENTARI_EMP", "L_RAO_SOCIAL_EMP", "L_NIF_EMP",
                                              "L_ADREÇA_EMP", "L_CP_POBLACIO_EMP"};
    for (int i = 0; i < 5; ++i)
        r.control(2, QString::fromUtf8(blocEmpresa[i])).top = dalt + 260 * i;
}

} // namespace

Report NouDR_Pressupost_Valorat() {
    Report r(QStringLiteral("DR_Pressupost_Valorat"), QStringLiteral("Pressupost"));
    r.defaultFont = Normal;
    r.section(1).name = QStringLiteral("Sección1");
    r.section(2).name = QStringLiteral("EncabezadoDePágina");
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
    PeuInforme(r);
    DataReport_Initialize(r);
    return r;
}

Report& DR_Pressupost_Valorat() {
    static std::unique_ptr<Report> informe;
    if (!informe)
        informe = std::make_unique<Report>(NouDR_Pressupost_Valorat());
    return *informe;
}
