#include "sales_lines/DissenyImpressio.h"

#include "core/Principal.h"
#include "platform/error.h"

using namespace platform::report;

namespace disseny {

namespace {
const QColor kGris(0xE0, 0xE0, 0xE0);
}

Control Etiqueta(const char* nom, int esquerra, int dalt, int amplada, int alcada, Font font,
                 Alignment alineacio) {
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

Control Vora(Control control) {
    control.border = true;
    return control;
}

Control Creix(Control control) {
    control.canGrow = true;
    return control;
}

Control Caixa(const char* nom, const char* camp, int esquerra, int amplada, int alcada) {
    return {.name = QString::fromLatin1(nom),
            .kind = ControlKind::TextBox,
            .left = esquerra,
            .top = 0,
            .width = amplada,
            .height = alcada,
            .alignment = Alignment::Right,
            .font = Normal,
            .dataField = QString::fromLatin1(camp)};
}

void PeuInforme(Report& r, int esquerra, bool vores) {
    const int dx = esquerra - 4215;
    const auto afegir = [&](Control control) {
        control.border = vores;
        r.add(5, control);
    };
    afegir(Dreta("L_NETO", 7035 + dx, 150, 1950, 255, Negreta));
    afegir(Dreta("L_NETO_IMP", 9675 + dx, 150, 1050, 255, Negreta));
    // Six columns of 1050, headings and then four rows.
    static const char* const columnes[] = {"L_BASE",    "L_IVA_PORC", "L_IVA_IMP",
                                           "L_RE_PORC", "L_RE_IMP",   "L_IMPORT_BRUT"};
    for (int c = 0; c < 6; ++c) {
        const int x = esquerra + 1095 * c;
        const QByteArray nom(columnes[c]);
        afegir(Grisa(Dreta(nom.constData(), x, 570, 1050, 255, Petita)));
        for (int fila = 1; fila <= 4; ++fila) {
            const QByteArray nomFila = nom + '_' + QByteArray::number(fila);
            afegir(Dreta(nomFila.constData(), x, 840 + 270 * (fila - 1), 1050, 255, Normal));
        }
    }
    const Font gran{.pointSize = 12, .bold = true};
    afegir(Dreta("L_IMPORT_TOTAL", 5910 + dx, 2010, 3030, 255, gran));
    afegir(Dreta("L_IMPORT_TOTAL_IMP", 8970 + dx, 1995, 1785, 255, gran));
}

void NumeroPagina(Report& r, int esquerra, int dalt) {
    Control pagina = Dreta("Texto20", esquerra, dalt, 1815, 300, Normal);
    pagina.caption = QStringLiteral("%p/%P");
    r.add(4, pagina);
}

void SituarBlocEmpresa(Report& r) {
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

} // namespace disseny
