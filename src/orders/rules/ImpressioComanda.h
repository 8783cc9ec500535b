#pragma once

// The order's print data: its print table COMANDALIN_VALORAT_IMPR and its PDF
// file "C-" and the number.

#include "sales_lines/rules/ImpressioDocument.h"

extern const DadesImpressio DadesImpressioComanda;
