#pragma once

// The line calculator of the sales documents and the transfer notes: every
// value of a line from whichever of them the user has just edited.

#include <QString>
#include <array>

// The positions of a priced line's values, with the line column each fills.
namespace linia {
enum Valor : int {
    Cost,        // COST
    Unitats,     // UNITATS
    PorcMarge,   // PORC_MARGE: margin on cost, %
    PreuUnitari, // PREU_UNITARI: net unit price
    PorcIva,     // PORC_IVA
    PorcRe,      // PORC_RE: equivalence surcharge, %
    Pvp,         // PVP: gross unit price
    ImportNet,   // IMPORT_NET
    ImportBrut,  // IMPORT_BRUT
    Marge,       // MARGE: margin amount
    Dte,         // DTE: line discount, %
    Nombre
};
}

using LiniaCalculada = std::array<double, linia::Nombre>;

// Prices a line from the edited field, named by the quote line's column
// ("COST_PL", "DTE_PL", "PORC_MARGE_PL", "PREU_UNITARI_PL", "PVP_PL",
// "UNITATS_PL") or "IVA_ART", compared exactly. Cost c, units u, margin % m,
// the article's discount % a, VAT % i, surcharge % r, net unit price p, gross
// unit price v, line discount % d. Money is rounded to 2 decimals and derived
// percentages to 5, only where the rule rounds. Another field name prices
// nothing: only the units and both percentages come back, the rest 0. An
// article discount of 100 % or more gives no list price: the given net price
// stays.
LiniaCalculada CalcularLinia(double c, double u, double m, double a, double i, double r, double p,
                             double v, double d, const QString& camp);

// The unit prices of a net price: the net rounded to cents, and the gross
// price, that net plus its VAT and its surcharge, each rounded to cents.
struct PreusUnitaris {
    double net;
    double pvp;
};
PreusUnitaris PreusNet_Linia(double net, double porcIva, double porcRe);
