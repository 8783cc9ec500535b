#pragma once

// The print data of a sales document: its lines copied into the workstation's
// print table, and the values its layout is filled with (header, net total, up
// to four VAT rows, total). Every kind states its tables, its print table, the
// name its print modes begin with and the prefix of its PDF file; the drawing
// (sales_lines/ImpressioDocument.h) adds the layout on top of it.

#include "core/Consultes.h"
#include "sales_lines/rules/DocumentVenda.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace platform {
class Recordset;
}

struct DadesImpressio {
    const TaulesDocument* taules;
    // In the local database; its columns are the lines' own: LIN_PL,
    // ARTICLE_PL, DESCRIPCIO_PL, UNITATS_PL, PREU_UNITARI_PL, TOTAL_IMPORT_PL
    // (the net amount) and DTE_PL.
    const char* taulaImpressio;
    // The PDF file's name is the prefix, the number and ".pdf": "P-12.pdf".
    // A print to a file proposes the same name.
    const char* prefixPdf;
};

// The layouts have this many VAT rows.
inline constexpr int FilesIva_Impressio = 4;

// Empties the print table and copies the document's lines into it in line
// order; a description holding a line break (CR LF) gets the no-break space
// (character 160) appended.
void OmplirImpressio_Document(const DadesImpressio& d, int numero, const QString& empresa);
// Empties the print table and copies the rows of the query into the print
// columns named, in their order; the third is the description, which gets
// the no-break space when it holds a line break.
void CopiarImpressio_Document(const DadesImpressio& d, const QStringList& columnes,
                              const ConsultaSql& linies);
void BuidarImpressio_Document(const DadesImpressio& d);
// The print table's rows in line order, as the layout reads them.
QString SqlImpressio_Document(const DadesImpressio& d);

// The header for the print: 0 the number, 1 the firm code passed in, 2 the
// date in the short form, 3 the customer's tax number, 4 the remarks trimmed;
// five empty texts when the document does not exist.
QStringList DadesCapcalera_Document(const TaulesDocument& t, int numero, const QString& empresa);

// The sum of the print table's net amounts, rounded to cents.
double TotalNetImpressio_Document(const DadesImpressio& d);

// The rows of a footer recordset as it stands; none when it is not open.
int FilesPeu_Impressio(const platform::Recordset* peu);

// The VAT rows a print shows: of each of the footer's first four rows, as the
// footer recordset of those tables stands, its base, VAT %, VAT, surcharge %,
// surcharge and total, and the sum of those totals.
struct PeuImpressio {
    QList<std::array<QVariant, 6>> files;
    double total = 0;
};
PeuImpressio PeuImpressio_Document(const TaulesDocument& t, const platform::Recordset* peu);
