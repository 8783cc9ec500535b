/*
 * Supplies the building blocks of the printed layouts. The small functions make a control or
 * return a changed copy of one, so they can be nested before the result is added to a report. On
 * top of them stand the shared parts: the totals footer, the page number, the placing of the firm
 * block, and NouLlistat, which builds a whole list from a DissenyLlistat description. Positions
 * are relative to the section a control is added to: 2 for the page header, 3 for the detail, 4
 * for the page footer, 5 for the end.
 */
#include "sales_lines/DissenyImpressio.h"

#include "core/Principal.h"
#include "platform/error.h"

using namespace platform::report;

namespace disseny {

namespace {
const QColor kGris(0xE0, 0xE0, 0xE0);
}

// The name doubles as the first caption, so fixed texts must be set afterwards. It is read as
// UTF-8 because names such as L_ADREÇA_EMP have letters outside ASCII.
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

// Name and field are read as Latin-1, one character per byte, so they must be plain ASCII: an
// accented letter in UTF-8 would become two characters.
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
    // The net and total labels were drawn for a left edge of 4215 and move by the difference: with
    // 4000, dx is -215 and L_NETO starts at 6820.
    const int dx = esquerra - 4215;
    const auto afegir = [&](Control control) {
        // Sets the border for each control of this footer, overriding what the control came with.
        control.border = vores;
        r.add(5, control);
    };
    afegir(Dreta("L_NETO", 7035 + dx, 150, 1950, 255, Negreta));
    afegir(Dreta("L_NETO_IMP", 9675 + dx, 150, 1050, 255, Negreta));
    // Six columns of 1050, headings and then four rows.
    static const char* const columnes[] = {"L_BASE",    "L_IVA_PORC", "L_IVA_IMP",
                                           "L_RE_PORC", "L_RE_IMP",   "L_IMPORT_BRUT"};
    for (int c = 0; c < 6; ++c) {
        // A step of 1095 leaves a gap of 45 between columns 1050 wide. From 4215, the third column
        // starts at 6405.
        const int x = esquerra + 1095 * c;
        const QByteArray nom(columnes[c]);
        afegir(Grisa(Dreta(nom.constData(), x, 570, 1050, 255, Petita)));
        for (int fila = 1; fila <= 4; ++fila) {
            // Gives names such as L_BASE_1 to L_BASE_4, by which the rows can be filled.
            const QByteArray nomFila = nom + '_' + QByteArray::number(fila);
            // The rows start at 840, 1110, 1380 and 1650; the last ends at 1905, just above the
            // total at 1995.
            afegir(Dreta(nomFila.constData(), x, 840 + 270 * (fila - 1), 1050, 255, Normal));
        }
    }
    const Font gran{.pointSize = 12, .bold = true};
    afegir(Dreta("L_IMPORT_TOTAL", 5910 + dx, 2010, 3030, 255, gran));
    afegir(Dreta("L_IMPORT_TOTAL_IMP", 8970 + dx, 1995, 1785, 255, gran));
}

void NumeroPagina(Report& r, int esquerra, int dalt, const Font& font) {
    Control pagina = Dreta("Texto20", esquerra, dalt, 1815, 300, font);
    pagina.caption = QStringLiteral("%p/%P");
    r.add(4, pagina);
}

// The five labels must already be in section 2. A setting of 300 puts them at 300, 560, 820, 1080
// and 1340, whatever tops they had.
void SituarBlocEmpresa(Report& r) {
    // Trimming makes a setting of blanks count as empty, which gives 0 and not an error.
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

namespace {

constexpr const char* kImportLlistat = "#,##0.00;; ";

void CapcaleraLlistat(Report& r, const DissenyLlistat& d) {
    r.add(2, Etiqueta("L_RAO_SOCIAL_EMP", d.esquerraEmpresa, 30, d.ampladaEmpresa, 645,
                      {.family = QStringLiteral("Garamond"), .pointSize = 24, .bold = true}));
    for (const FiltreLlistat& f : d.filtres) {
        r.add(2, Dreta(f.etiqueta, f.esquerra, f.dalt, 1485, 255, Negreta));
        r.add(2, Etiqueta(f.desde, f.esquerraDesde, f.dalt, 1965, 255, Normal));
        // A filter with a null fins has a single value label and no upper bound to print.
        if (f.fins)
            r.add(2, Etiqueta(f.fins, f.esquerraFins, f.dalt, 1965, 255, Normal));
    }
    // Headings have their own left edge and width, separate from those of the data boxes in
    // DetallLlistat, so moving a column means changing both.
    for (const ColumnaLlistat& c : d.columnes)
        r.add(2, Grisa(Etiqueta(c.etiqueta, c.esquerraEtiqueta, d.daltColumnes, c.ampladaEtiqueta,
                                255, r.defaultFont, c.alineacio)));
}

void DetallLlistat(Report& r, const DissenyLlistat& d) {
    for (const ColumnaLlistat& c : d.columnes) {
        // The control's name comes from its field, so two columns over one field would share a
        // name.
        const QByteArray nom = QByteArray("TXT_") + c.camp;
        Control caixa = Caixa(nom.constData(), c.camp, c.esquerra, c.amplada, 240);
        caixa.font = r.defaultFont;
        caixa.alignment = c.alineacio;
        if (c.import)
            caixa.format = QString::fromLatin1(kImportLlistat);
        r.add(3, caixa);
    }
}

void SumesLlistat(Report& r, const DissenyLlistat& d) {
    for (const SumaLlistat& s : d.sumes) {
        Control suma = Dreta(s.nom, s.esquerra, d.daltSumes, s.amplada, 225, Petita);
        suma.kind = ControlKind::Sum;
        // Dreta filled the caption with the control's name; a sum takes its value from its data
        // field, so that text is removed.
        suma.caption.clear();
        suma.dataField = QString::fromLatin1(s.camp);
        suma.format = QString::fromLatin1(kImportLlistat);
        r.add(5, suma);
    }
}

} // namespace

Report NouLlistat(const DissenyLlistat& d) {
    Report r(QString::fromLatin1(d.nom), QString::fromUtf8(d.titol));
    r.section(2).height = d.alcadaCapcalera;
    r.section(3).height = d.alcadaDetall;
    // The page number box is 300 high, so a daltPagina of up to 206 keeps it within this height.
    r.section(4).height = 506;
    r.section(5).height = d.alcadaPeu;
    CapcaleraLlistat(r, d);
    DetallLlistat(r, d);
    NumeroPagina(r, d.esquerraPagina, d.daltPagina,
                 {.family = QStringLiteral("Times New Roman"), .pointSize = 9, .bold = true});
    SumesLlistat(r, d);
    return r;
}

} // namespace disseny
