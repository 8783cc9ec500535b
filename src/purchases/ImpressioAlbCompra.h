#pragma once

// The printed purchase note: its lines go through the delivery note's print
// table ALBARALIN_VALORAT_IMPR, the unit cost where the delivery note has the
// unit price, and are laid out by DR_FactCompra_Valorat with the note's VAT
// rows. Purchase notes print through the print dialog only.

#include <QString>

namespace platform {
class Recordset;
}

struct DefinicioImpressio;
extern const DefinicioImpressio ImpressioAlbCompra;

// Empties the print table and copies the note's lines into it in line order.
void OmplirImpressio_AlbCompra(const QString& numero, const QString& empresa);
// Prints the print table with the VAT rows of the note's footer recordset as
// it stands, then empties the table; a table without rows prints nothing. A
// footer of more than four rows is refused with the sales documents' box.
void Imprimir_AlbCompra(const QString& numero, const QString& empresa,
                        const platform::Recordset* peu);
