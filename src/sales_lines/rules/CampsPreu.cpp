/*
 * Builds, from one table of five price roots, what a panel needs to know about each price box: the
 * box's name, the field name the calculator expects for it, and the other four boxes to refill
 * once it is left.
 */
#include "sales_lines/rules/CampsPreu.h"

namespace {

struct Arrel {
    linia::Valor element;
    const char* caixa;
    const char* clau;
};
constexpr Arrel kArrels[] = {
    {linia::Cost, "COST", "COST"},
    {linia::Dte, "DESCOMPTE", "DTE"},
    {linia::PorcMarge, "PORC_MARGE", "PORC_MARGE"},
    {linia::PreuUnitari, "PREU_UNITARI", "PREU_UNITARI"},
    {linia::Pvp, "PVP", "PVP"},
};

QByteArray Caixa(const Arrel& arrel, const char* sufix) {
    return QByteArray("TXT_") + arrel.caixa + '_' + sufix;
}

} // namespace

QList<CampPreu> CampsPreu(const char* sufixCaixa, const char* sufixClau) {
    QList<CampPreu> camps;
    for (const Arrel& arrel : kArrels) {
        CampPreu camp{Caixa(arrel, sufixCaixa),
                      QString::fromLatin1(arrel.clau) + QLatin1Char('_') +
                          QString::fromLatin1(sufixClau),
                      arrel.element != linia::Dte,
                      {}};
        // The edited field is left out of its own outputs, so the value just typed is not
        // overwritten.
        for (const Arrel& altra : kArrels)
            if (altra.element != arrel.element)
                camp.sortides.append({altra.element, Caixa(altra, sufixCaixa)});
        camps.append(camp);
    }
    return camps;
}
