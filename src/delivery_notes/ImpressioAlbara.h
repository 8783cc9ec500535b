#pragma once

// The printed delivery note: its print table ALBARALIN_VALORAT_IMPR (which
// the purchase-note print fills too), its layout DR_Albara_Valorat and its PDF
// file "A-" and the number, through the print every sales document shares.

#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioAlbara;

void OmplirImpressio_Albara(int numero, const QString& empresa);
// The VAT rows come from the note editor's footer when it is open. True when
// a PDF file was written.
bool Imprimir_Albara(int numero, const QString& empresa, int mode, const QString& path);
QStringList DadesCapcalera_Albara(int numero, const QString& empresa);
// The sum of ALBARALIN_VALORAT_IMPR's net amounts, rounded to cents, whoever
// filled it.
double TotalNetImpressio_Albara();
bool TeDescomptes_Albara(int numero, const QString& empresa);
