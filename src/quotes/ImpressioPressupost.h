#pragma once

// The printed quote: its print data (quotes/rules) laid out by
// DR_Pressupost_Valorat through the print every sales document shares.

#include "quotes/rules/ImpressioPressupost.h"
#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioPressupost;

// The VAT rows come from the footer recordset the caller hands in: the quote
// editor prints with its own. True when a PDF file was written.
bool Imprimir_Pressupost(int numero, const QString& empresa, int mode, const QString& path,
                         const platform::Recordset* peu);
