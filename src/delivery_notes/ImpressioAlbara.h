#pragma once

// The printed delivery note: its print data (delivery_notes/rules) laid out by
// DR_Albara_Valorat through the print every sales document shares.

#include "delivery_notes/rules/ImpressioAlbara.h"
#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioAlbara;

// The VAT rows come from the footer recordset the caller hands in: the note
// editor prints with its own. True when a PDF file was written.
bool Imprimir_Albara(int numero, const QString& empresa, int mode, const QString& path,
                     const platform::Recordset* peu);
