#pragma once

// The printed order: its print data (orders/rules) laid out by
// DR_Comanda_Valorat through the print every sales document shares.

#include "orders/rules/ImpressioComanda.h"
#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioComanda;

// The VAT rows come from the footer recordset the caller hands in: the order
// editor prints with its own. True when a PDF file was written.
bool Imprimir_Comanda(int numero, const QString& empresa, int mode, const QString& path,
                      const platform::Recordset* peu);
