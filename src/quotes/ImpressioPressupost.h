#pragma once

// The printed quote: its print table PRESSUPOSTLIN_VALORAT_IMPR, its layout
// DR_Pressupost_Valorat and its PDF file "P-" and the number, through the
// print every sales document shares.

#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioPressupost;

void OmplirImpressio_Pressupost(int numero, const QString& empresa);
// The VAT rows come from the quote editor's footer when it is open. True when
// a PDF file was written.
bool Imprimir_Pressupost(int numero, const QString& empresa, int mode, const QString& path);
QStringList DadesCapcalera_Pressupost(int numero, const QString& empresa);
double TotalNetImpressio_Pressupost();
