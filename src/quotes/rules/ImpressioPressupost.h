#pragma once

// The quote's print data: its print table PRESSUPOSTLIN_VALORAT_IMPR and its
// PDF file "P-" and the number.

#include "sales_lines/rules/ImpressioDocument.h"

extern const DadesImpressio DadesImpressioPressupost;
