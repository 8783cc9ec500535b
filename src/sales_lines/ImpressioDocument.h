#pragma once

// The drawing of a sales document's print: its layout filled from the print
// table and the print data (firm, header, customer, lines, net total, up to
// four VAT rows, total), handed to the print dialog or written to PDF, and the
// print table emptied again. Every kind adds its layout to its print data; the
// routines do the rest.

#include "sales_lines/rules/ImpressioDocument.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace platform::report {
class Report;
}

struct DefinicioImpressio : DadesImpressio {
    // The kind's one layout, made on its first use.
    platform::report::Report& (*informe)();
    // What the layout shows of the firm beyond its name, tax number, address
    // and town: the eleven texts of DadesCapcalera_Empresa for its firm.
    void (*blocEmpresa)(platform::report::Report& informe, const QStringList& empresa) = nullptr;
    // What the layout shows beyond the common blocks, once they are filled:
    // with the five header texts (DadesCapcalera_Document) and the total.
    void (*complement)(platform::report::Report& informe, const QStringList& capcalera,
                       double total) = nullptr;
};

// The output modes.
inline constexpr int ImpressioAmbDialeg = 0;
inline constexpr int ImpressioPdf = -1;

// Lays out the layout from the print table and outputs it: mode 0 through the
// print dialog, -1 to the PDF file at the path, any other mode nothing; a
// print table without rows outputs nothing. Priced (valorat: the print modes
// "F_PRESSUPOST;VALORAT" and "F_PRESSUPOST;EMAIL" of every kind), or with the
// price, discount and amount columns blank (";NO_VALORAT"). The VAT rows come from the
// footer recordset as it stands (none: four blank rows). A footer of more than
// four rows is refused first with a box, and nothing is output. The print
// table is emptied at the end; a failure reaches the caller, leaving it as it
// is until the next fill. True when a PDF file was written.
bool Imprimir_Document(const DefinicioImpressio& d, int numero, const QString& empresa, int mode,
                       bool valorat, const QString& path, const platform::Recordset* peu);

// What a print routine is made of, for a kind whose print departs from the
// above (the purchase note prints through the delivery note's table).
//
// The frame of a print: a footer of more than four rows refused first; the
// layout translated; when the print table has rows, the layout fed from them
// in line order, its firm block filled (the document's firm, empresa) and
// omplir called to fill the rest and output it; the print table emptied at
// the end. Returns what omplir returns, false when nothing was output.
bool ImprimirTaula_Document(const DefinicioImpressio& d, const QString& empresa,
                            const platform::Recordset* peu,
                            const std::function<bool(platform::report::Report& informe)>& omplir);
// The firm block (name, "NIF: ", address " - Tel. " phone, postal code and
// town) of the document's firm, DadesCapcalera_Empresa's; returns its eleven
// texts.
QStringList BlocEmpresa_Impressio(platform::report::Report& r, const QString& empresa);
// The document's number, date and remarks, and the block of the customer or
// supplier (tax number, names, address, town; the customer's and supplier's
// blocks share one form).
void BlocDocument_Impressio(platform::report::Report& r, const QString& numero, const QString& data,
                            const QString& observacions, const std::array<QString, 7>& tercer);
// The net total (L_NETO_IMP) of the print table, the four VAT rows (the labels
// L_BASE_1 to L_IMPORT_BRUT_4) from the footer recordset of those tables as it
// stands (blank rows after its last), and L_IMPORT_TOTAL_IMP the sum of the
// rows' totals, which is returned.
double Totals_Impressio(platform::report::Report& r, const DadesImpressio& d,
                        const TaulesDocument& t, const platform::Recordset* peu);

// The firm's logo (IMG_LOGO, none for an empty path; a file that is no
// picture raises the loading error) and comment (L_COMENTARI_EMP), for the
// layouts that show them.
void LogoComentari_Document(platform::report::Report& informe, const QStringList& empresa);

// The layouts have four VAT rows: a footer with more shows this box (OK,
// title "Pelvanor") and true.
bool RefusarPeuLlarg_Document(int files);
