#pragma once

// The print of a sales document: its lines copied into the workstation's print
// table, its layout filled (firm, header, customer, lines, net total, up to
// four VAT rows, total) and handed to the print dialog or written to PDF, and
// the print table emptied again. Every kind states its tables, its print
// table, its layout and the prefix of its PDF file; the routines do the rest.

#include "core/Consultes.h"
#include "sales_lines/rules/DocumentVenda.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace platform {
class Recordset;
}
namespace platform::report {
class Report;
}

struct DefinicioImpressio {
    const TaulesDocument* taules;
    // In the local database; its columns are the lines' own: LIN_PL,
    // ARTICLE_PL, DESCRIPCIO_PL, UNITATS_PL, PREU_UNITARI_PL, TOTAL_IMPORT_PL
    // (the net amount) and DTE_PL.
    const char* taulaImpressio;
    // The editor's name in capitals, which the print modes begin with:
    // "F_PRESSUPOST;VALORAT", "F_PRESSUPOST;NO_VALORAT", "F_PRESSUPOST;EMAIL".
    const char* finestra;
    // The PDF file's name is the prefix, the number and ".pdf": "P-12.pdf".
    // A print to a file proposes the same name.
    const char* prefixPdf;
    // The kind's one layout, made on its first use.
    platform::report::Report& (*informe)();
    // What the layout shows of the firm beyond its name, tax number, address
    // and town: the eleven texts of DadesCapcalera_Empresa.
    void (*blocEmpresa)(platform::report::Report& informe, const QStringList& empresa) = nullptr;
    // What the layout shows beyond the common blocks, once they are filled:
    // with the five header texts (DadesCapcalera_Document) and the total.
    void (*complement)(platform::report::Report& informe, const QStringList& capcalera,
                       double total) = nullptr;
};

// The output modes.
inline constexpr int ImpressioAmbDialeg = 0;
inline constexpr int ImpressioPdf = -1;

// The print modes that the commands put in ContextSeleccio.
QString ContextImpressio(const DefinicioImpressio& d, const char* mode);

// Empties the print table and copies the document's lines into it in line
// order; a description holding a line break (CR LF) gets the no-break space
// (character 160) appended.
void OmplirImpressio_Document(const DefinicioImpressio& d, int numero, const QString& empresa);

// Lays out the layout from the print table and outputs it: mode 0 through the
// print dialog, -1 to the PDF file at the path, any other mode nothing; a
// print table without rows outputs nothing. The VAT rows come from the
// footer recordset as it stands (none: four blank rows). A footer of more than
// four rows is refused first with a box, and nothing is output. The print
// table is emptied at the end; a failure reaches the caller, leaving it as it
// is until the next fill. True when a PDF file was written.
bool Imprimir_Document(const DefinicioImpressio& d, int numero, const QString& empresa, int mode,
                       const QString& path, const platform::Recordset* peu);

// What a print routine is made of, for a kind whose print departs from the
// above (the purchase note prints through the delivery note's table).
//
// Empties the print table and copies the rows of the query into the print
// columns named, in their order; the third is the description, which gets
// the no-break space when it holds a line break.
void CopiarImpressio_Document(const DefinicioImpressio& d, const QStringList& columnes,
                              const ConsultaSql& linies);
// The frame of a print: a footer of more than four rows refused first; the
// layout translated; when the print table has rows, the layout fed from them
// in line order, its firm block filled and omplir called to fill the rest and
// output it; the print table emptied at the end. Returns what omplir returns,
// false when nothing was output.
bool ImprimirTaula_Document(const DefinicioImpressio& d, const platform::Recordset* peu,
                            const std::function<bool(platform::report::Report& informe)>& omplir);
// The firm block (name, "NIF: ", address " - Tel. " phone, postal code and
// town) of the first active firm; returns its eleven texts.
QStringList BlocEmpresa_Impressio(platform::report::Report& r);
// The document's number, date and remarks, and the block of the customer or
// supplier (tax number, names, address, town; the customer's and supplier's
// blocks share one form).
void BlocDocument_Impressio(platform::report::Report& r, const QString& numero, const QString& data,
                            const QString& observacions, const std::array<QString, 7>& tercer);
// The four VAT rows (the labels L_BASE_1 to L_IMPORT_BRUT_4) from the footer
// recordset of those tables as it stands (blank rows after its last), and L_IMPORT_TOTAL_IMP the
// sum of the rows' totals, which is returned.
double FilesIva_Impressio(platform::report::Report& r, const TaulesDocument& t,
                          const platform::Recordset* peu);

// The header for the print: 0 the number, 1 the firm code passed in, 2 the
// date in the short form, 3 the customer's tax number, 4 the remarks trimmed;
// five empty texts when the document does not exist.
QStringList DadesCapcalera_Document(const TaulesDocument& t, int numero, const QString& empresa);

// The sum of the print table's net amounts, rounded to cents.
double TotalNetImpressio_Document(const DefinicioImpressio& d);

// The firm's logo (IMG_LOGO, none for an empty path; a file that is no
// picture raises the loading error) and comment (L_COMENTARI_EMP), for the
// layouts that show them.
void LogoComentari_Document(platform::report::Report& informe, const QStringList& empresa);

// The layouts have four VAT rows: a footer with more shows this box (OK,
// title "Pelvanor") and true.
bool RefusarPeuLlarg_Document(int files);
