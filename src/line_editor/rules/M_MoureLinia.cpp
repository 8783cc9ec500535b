/*
 * Finds the nearest line number in the wanted direction, asks the document's kind whether the line
 * may move, and swaps the two numbers, all inside one transaction. The line to move is the
 * recordset's current row. The recordset is not read again here, so the caller has to requery it
 * to see the new order.
 */
#include "line_editor/rules/M_MoureLinia.h"

#include "core/Principal.h"
#include "core/Transaccio.h"
#include "platform/db.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <optional>

namespace {

// The neighbour's line number below (avall) or above; none at either end.
std::optional<int> Veina(const TaulesDocument& t, int numero, int linia, bool avall) {
    const QVector<QVariantList> files = Connexio.selectRows(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %1 %5 ? ORDER BY %1 %6 "
                       "LIMIT 1")
            .arg(t.lin("LIN"), QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA"),
                 avall ? QStringLiteral(">") : QStringLiteral("<"),
                 avall ? QStringLiteral("ASC") : QStringLiteral("DESC")),
        {numero, EmpresaActual, linia});
    if (files.isEmpty())
        return std::nullopt;
    return files.first().first().toInt();
}

// The two rows change numbers through 0, which no real line has.
void Intercanviar(const TaulesDocument& t, int numero, int linia, int veina) {
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ? AND %2 = ?")
            .arg(QString::fromLatin1(t.linies), t.lin("LIN"), t.lin("NUMALB"), t.lin("EMPRESA"));
    Connexio.execute(sql, {0, numero, EmpresaActual, veina});
    Connexio.execute(sql, {veina, numero, EmpresaActual, linia});
    Connexio.execute(sql, {linia, numero, EmpresaActual, 0});
}

// True when the two lines changed places; the kind says whether they may.
bool Moure(const TaulesDocument& t, platform::Recordset& linies, bool avall) {
    if (linies.bof() || linies.eof())
        return false;
    const int numero = linies.value(t.lin("NUMALB")).toInt();
    const int linia = linies.value(t.lin("LIN")).toInt();
    const std::optional<int> veina = Veina(t, numero, linia, avall);
    if (!veina)
        return false;
    const PassosLinia* passos = t.passosLinia;
    const FilaLinia fila = [&](const char* arrel) { return linies.value(t.lin(arrel)); };
    // A kind that sets no movible rule lets its lines move freely.
    if (passos && passos->movible && !passos->movible(numero, EmpresaActual, fila, *veina))
        return false;
    Intercanviar(t, numero, linia, *veina);
    return true;
}

} // namespace

bool MoureLinia_Document(const TaulesDocument& t, platform::Recordset& linies, bool avall) {
    Transaccio transaccio;
    const bool mogut = Moure(t, linies, avall);
    // Also reached when nothing moved; an exception skips it and the swap is undone.
    transaccio.commit();
    return mogut;
}
