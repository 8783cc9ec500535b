#include "sales_lines/rules/CalcularLinia.h"

#include "core/Funcions_Comuns.h"

namespace {

double r2(double x) {
    return Arrodonir(x, 2);
}

double r5(double x) {
    return Arrodonir(x, 5);
}

// The list price whose article discount gives the cost; the given price when
// there is no cost or the discount leaves no list price.
double PreuLlista(double c, double a, double p) {
    if (c == 0 || a >= 100)
        return p;
    return r2(c / (1 - a / 100));
}

// The gross amount: the net amount with its rounded VAT and surcharge.
double AmbImpostos(double import, double i, double r) {
    return (r2(import * i / 100) + import) + r2(import * r / 100);
}

// Net, gross and margin amounts of the line at that net price and discount,
// and the margin % on cost.
void PasNet(LiniaCalculada& l, double c, double u, double p, double d) {
    using namespace linia;
    l[ImportNet] = r2(p * u * (1 - d / 100));
    l[ImportBrut] = AmbImpostos(l[ImportNet], l[PorcIva], l[PorcRe]);
    l[Marge] = l[ImportNet] - r2(c * u);
    l[PorcMarge] = (c != 0 && u != 0) ? r5(l[Marge] * 100 / (c * u)) : 0;
}

// The margin entered: the net amount is the cost marked up by it, whatever
// the price; the line discount is what takes price times units to that
// amount, so that the line's price, units and discount give its net amount.
void PerMarge(LiniaCalculada& l, double c, double u, double m, double a, double p) {
    using namespace linia;
    l[Cost] = c;
    l[PorcMarge] = m;
    l[ImportNet] = r2(c * u * (m / 100 + 1));
    l[ImportBrut] = AmbImpostos(l[ImportNet], l[PorcIva], l[PorcRe]);
    l[PreuUnitari] = c == 0 ? 0 : PreuLlista(c, a, p);
    l[Pvp] = AmbImpostos(l[PreuUnitari], l[PorcIva], l[PorcRe]);
    l[Marge] = l[ImportNet] - r2(c * u);
    const double brut = l[PreuUnitari] * u;
    l[Dte] = brut != 0 ? r5((brut - l[ImportNet]) * 100 / brut) : 0;
}

} // namespace

LiniaCalculada CalcularLinia(double c, double u, double m, double a, double i, double r, double p,
                             double v, double d, const QString& camp) {
    using namespace linia;
    LiniaCalculada l{};
    l[Unitats] = u;
    l[PorcIva] = i;
    l[PorcRe] = r;
    if (camp == QLatin1String("COST_PL") || camp == QLatin1String("DTE_PL")) {
        p = PreuLlista(c, a, p);
    } else if (camp == QLatin1String("PORC_MARGE_PL")) {
        PerMarge(l, c, u, m, a, p);
        return l;
    } else if (camp == QLatin1String("PVP_PL")) {
        p = r2(v / ((i + r) / 100 + 1));
    } else if (camp != QLatin1String("PREU_UNITARI_PL") && camp != QLatin1String("UNITATS_PL") &&
               camp != QLatin1String("IVA_ART")) {
        return l;
    }
    l[Cost] = c;
    l[PreuUnitari] = p;
    l[Dte] = d;
    PasNet(l, c, u, p, d);
    l[Pvp] = camp == QLatin1String("PVP_PL") ? v : AmbImpostos(p, i, r);
    return l;
}

// The entry panels price a line with it: CalcularPVP_Albara,
// CalcularPVP_Comanda, CalcularPVP_Factura, CalcularPVP_Pressupost and
// CalcularPVP_AlbMag.
PreusUnitaris PreusNet_Linia(double net, double porcIva, double porcRe) {
    const double arrodonit = r2(net);
    return {arrodonit, arrodonit + r2(arrodonit * porcIva / 100) + r2(arrodonit * porcRe / 100)};
}
