#pragma once

// The printed purchase note: its print data (purchases/rules) laid out by
// DR_FactCompra_Valorat with the note's VAT rows. Purchase notes print
// through the print dialog only.

#include "purchases/rules/ImpressioAlbCompra.h"

struct DefinicioImpressio;

extern const DefinicioImpressio ImpressioAlbCompra;

// Prints the print table, priced ("F_ALBCOMPRA;VALORAT"), with the VAT rows of the note's footer recordset as
// it stands, then empties the table; a table without rows prints nothing. A
// footer of more than four rows is refused with the sales documents' box.
void Imprimir_AlbCompra(const QString& numero, const QString& empresa,
                        const platform::Recordset* peu);
