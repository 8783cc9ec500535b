#pragma once

// The printed order: its print table COMANDALIN_VALORAT_IMPR, its layout
// DR_Comanda_Valorat and its PDF file "C-" and the number, through the print
// every sales document shares.

#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioComanda;

void OmplirImpressio_Comanda(int numero, const QString& empresa);
// The VAT rows come from the order editor's footer when it is open. True when
// a PDF file was written.
bool Imprimir_Comanda(int numero, const QString& empresa, int mode, const QString& path);
double TotalNetImpressio_Comanda();
bool TeDescomptes_Comanda(int numero, const QString& empresa);
