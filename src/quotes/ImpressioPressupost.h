#pragma once

// The printed quote: its print data (quotes/rules) laid out by
// DR_Pressupost_Valorat through the print every sales document shares.

#include "quotes/rules/ImpressioPressupost.h"
#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioPressupost;
