#pragma once

// The printed order: its print data (orders/rules) laid out by
// DR_Comanda_Valorat through the print every sales document shares.

#include "orders/rules/ImpressioComanda.h"
#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioComanda;
