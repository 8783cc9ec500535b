#pragma once

// The pieces every printed sales document's layout is made of: its fonts,
// labels placed in twips with their own name as placeholder caption, grey
// column headings, growing labels, the detail's number boxes, and the report
// footer with the net total, the four VAT rows and the total.

#include "platform_ui/report/report.h"

namespace disseny {

inline const platform::report::Font Normal{.pointSize = 9.75};
inline const platform::report::Font Negreta{.pointSize = 9.75, .bold = true};
inline const platform::report::Font Petita{.pointSize = 8.25, .bold = true};

platform::report::Control
Etiqueta(const char* nom, int esquerra, int dalt, int amplada, int alcada,
         platform::report::Font font,
         platform::report::Alignment alineacio = platform::report::Alignment::Left);
platform::report::Control Dreta(const char* nom, int esquerra, int dalt, int amplada, int alcada,
                                platform::report::Font font);
// A column heading: grey background.
platform::report::Control Grisa(platform::report::Control control);
// A solid line around the control.
platform::report::Control Vora(platform::report::Control control);
// A label that grows to show all of a longer text.
platform::report::Control Creix(platform::report::Control control);
// A right-aligned box of the detail bound to a print-table column.
platform::report::Control Caixa(const char* nom, const char* camp, int esquerra, int amplada,
                                int alcada);

// The report footer (section 5): the net line, the grey headings and four rows
// of the VAT table, the total line; esquerra is the left of the VAT table's
// first column, the rest placed from it; vores draws a solid line around
// every label.
void PeuInforme(platform::report::Report& r, int esquerra, bool vores = false);

// The page footer's page number, "%p/%P".
void NumeroPagina(platform::report::Report& r, int esquerra, int dalt,
                  const platform::report::Font& font = Normal);

// The firm block (comment, name, tax number, address, town) starts at the
// workstation's setting P_Posicio_Top, one label every 260 twips (missing
// reads as 0; a text that is no number raises error 13).
void SituarBlocEmpresa(platform::report::Report& r);

// A list report of documents: one detail line per document, the firm's name
// and the filters of its search window at the top of every page, grey column
// headings, the page number and the column totals at the end. Every amount
// prints "#,##0.00;; " (zero blank).
struct FiltreLlistat {
    const char* etiqueta; // the filter's caption, right-aligned, 1485 wide
    int esquerra;
    int dalt;
    const char* desde; // its values, 1965 wide; the second may be none
    int esquerraDesde;
    const char* fins = nullptr;
    int esquerraFins = 0;
};
struct ColumnaLlistat {
    const char* etiqueta; // the grey heading
    int esquerraEtiqueta;
    int ampladaEtiqueta;
    const char* camp; // the detail's box is "TXT_" and the field
    int esquerra;
    int amplada;
    platform::report::Alignment alineacio = platform::report::Alignment::Right;
    bool import = false;
};
struct SumaLlistat {
    const char* nom;
    const char* camp;
    int esquerra;
    int amplada;
};
struct DissenyLlistat {
    const char* nom;   // "DR_Albara_Marges"
    const char* titol; // "Marges per Albarà"
    int alcadaCapcalera;
    int alcadaDetall;
    int alcadaPeu;
    int esquerraEmpresa; // L_RAO_SOCIAL_EMP, at the top, 645 high
    int ampladaEmpresa;
    QList<FiltreLlistat> filtres;
    int daltColumnes;
    QList<ColumnaLlistat> columnes;
    int esquerraPagina;
    int daltPagina;
    int daltSumes;
    QList<SumaLlistat> sumes;
};
platform::report::Report NouLlistat(const DissenyLlistat& disseny);

} // namespace disseny
