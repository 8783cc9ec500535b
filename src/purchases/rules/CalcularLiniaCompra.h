#pragma once

// The line calculator of the purchase notes: the sales line calculator under
// the purchase line's field names.

#include "sales_lines/rules/CalcularLinia.h"

#include <QString>

// Prices a purchase line from the edited field, named by the purchase line's
// column ("COST_ACL", "DTE_ACL", "PORC_MARGE_ACL", "PREU_UNITARI_ACL",
// "PVP_ACL", "UNITATS_ACL") or "IVA_ART", compared exactly; the values and
// their order are CalcularLinia's. Another name prices nothing: only the
// units and both percentages come back, the rest 0. A gross price worked back
// through a VAT and surcharge that add up to -100 % is a division by zero:
// error 11, and no value comes back.
LiniaCalculada CalcularLinia_AlbCompra(double c, double u, double m, double a, double i, double r,
                                       double p, double v, double d, const QString& camp);
