#pragma once

// The purchase note's print data: its lines go through the delivery note's
// print table ALBARALIN_VALORAT_IMPR, the unit cost where the delivery note
// has the unit price.

#include "sales_lines/rules/ImpressioDocument.h"

extern const DadesImpressio DadesImpressioAlbCompra;

// Empties the print table and copies the note's lines into it in line order.
void OmplirImpressio_AlbCompra(const QString& numero, const QString& empresa);
