#pragma once

// The printed delivery note: its print data (delivery_notes/rules) laid out by
// DR_Albara_Valorat through the print every sales document shares.

#include "delivery_notes/rules/ImpressioAlbara.h"
#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioAlbara;
