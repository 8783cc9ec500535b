#pragma once

// The delivery note's print data: its print table ALBARALIN_VALORAT_IMPR
// (which the purchase-note print fills too) and its PDF file "A-" and the
// number.

#include "sales_lines/rules/ImpressioDocument.h"

extern const DadesImpressio DadesImpressioAlbara;

void OmplirImpressio_Albara(int numero, const QString& empresa);
QStringList DadesCapcalera_Albara(int numero, const QString& empresa);
// The sum of ALBARALIN_VALORAT_IMPR's net amounts, rounded to cents, whoever
// filled it.
double TotalNetImpressio_Albara();
bool TeDescomptes_Albara(int numero, const QString& empresa);
