/*
 * Finds out whether a code is still named by rows of the main database. Referencies_Documents
 * builds (table, column) pairs from the registered document kinds, ReferenciaEnUs counts matching
 * rows pair by pair until one is found, and TeReferencies reduces that to yes or no. The kinds
 * must have been given through FixarTipusDocuments first, or building the list throws.
 */
#include "core/Referencies.h"

#include "core/Principal.h"
#include "core/TipusDocument.h"

const std::vector<TaulaPendent>& TaulesPendents() {
    static const std::vector<TaulaPendent> taules = {};
    return taules;
}

bool EsTaulaPendent(const QString& taula) {
    for (const TaulaPendent& t : TaulesPendents())
        if (taula.compare(QLatin1String(t.taula), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TaulaInstallada(const QString& taula) {
    // A table off the pending list is not looked up, so if it is missing the caller's query fails
    // instead of passing for an unused code.
    return !EsTaulaPendent(taula) || Connexio.hasTable(taula);
}

namespace {

Referencia Referencia_Document(const TipusDocument& t, const ReferenciaDocument& r) {
    switch (r.de) {
    case ReferenciaDocument::Linies:
        return {QString::fromLatin1(t.linies), t.lin(r.arrel)};
    case ReferenciaDocument::Peu:
        return {QString::fromLatin1(t.peu), t.colPeu(r.arrel)};
    case ReferenciaDocument::Capcalera:
        break;
    }
    return {QString::fromLatin1(t.capcalera), t.cap(r.arrel)};
}

} // namespace

std::vector<Referencia> Referencies_Documents(const char* taula,
                                              const std::vector<Referencia>& altres) {
    std::vector<Referencia> referencies;
    for (const TipusDocument* t : TipusDocuments())
        for (const ReferenciaDocument& r : t->referencies)
            if (qstrcmp(r.taula, taula) == 0)
                referencies.push_back(Referencia_Document(*t, r));
    // The document pairs go first, so ReferenciaEnUs reports a document before a pair of `altres`
    // when both match.
    referencies.insert(referencies.end(), altres.begin(), altres.end());
    return referencies;
}

bool TeReferencies(const std::vector<Referencia>& referencies, const QVariant& valor) {
    return ReferenciaEnUs(referencies, valor).has_value();
}

std::optional<Referencia> ReferenciaEnUs(const std::vector<Referencia>& referencies,
                                         const QVariant& valor) {
    for (const Referencia& referencia : referencies) {
        const auto& [taula, columna] = referencia;
        // This must come before the count, which would fail on a table that does not exist.
        if (!TaulaInstallada(taula))
            continue;
        // Table and column names cannot be bound, so they become part of the SQL text and must
        // come from the program. A Null value matches no row, since = is never true for Null.
        const QVariant n = Connexio.scalar(
            QStringLiteral("SELECT COUNT(*) AS CUENTA FROM %1 WHERE %2 = ?").arg(taula, columna),
            {valor});
        if (n.toInt() > 0)
            return referencia;
    }
    return std::nullopt;
}
