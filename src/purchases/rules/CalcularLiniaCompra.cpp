/*
 * Prices a purchase line by translating the edited field's name into the quote line's and handing
 * the unchanged values to CalcularLinia. The name alone selects the calculation.
 */
#include "purchases/rules/CalcularLiniaCompra.h"

#include "platform/error.h"

namespace {

// The purchase line's field names and the quote line's that price the same way.
struct Nom {
    const char* compra;
    const char* venda;
};
constexpr Nom kNoms[] = {
    {"COST_ACL", "COST_PL"},
    {"DTE_ACL", "DTE_PL"},
    {"PORC_MARGE_ACL", "PORC_MARGE_PL"},
    {"PREU_UNITARI_ACL", "PREU_UNITARI_PL"},
    {"PVP_ACL", "PVP_PL"},
    {"UNITATS_ACL", "UNITATS_PL"},
    {"IVA_ART", "IVA_ART"},
};

} // namespace

LiniaCalculada CalcularLinia_AlbCompra(double c, double u, double m, double a, double i, double r,
                                       double p, double v, double d, const QString& camp) {
    QString venda; // no branch
    for (const Nom& nom : kNoms)
        if (camp == QLatin1String(nom.compra))
            venda = QString::fromLatin1(nom.venda);
    // Only an edited gross price is divided by the tax factor, so only that case is checked: i =
    // -100 with r = 0 gives -1 + 1 = 0.
    if (venda == QLatin1String("PVP_PL") && (i + r) / 100 + 1 == 0)
        throw platform::AppError(platform::err::DivisionByZero, QStringLiteral("Division by zero"));
    return CalcularLinia(c, u, m, a, i, r, p, v, d, venda);
}
