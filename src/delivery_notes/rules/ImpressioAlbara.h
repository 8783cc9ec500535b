#pragma once

// The delivery note's print data: its print table ALBARALIN_VALORAT_IMPR
// (which the purchase-note print fills too) and its PDF file "A-" and the
// number.

#include "sales_lines/rules/ImpressioDocument.h"

extern const DadesImpressio DadesImpressioAlbara;
