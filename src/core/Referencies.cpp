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
    return !EsTaulaPendent(taula) || Connexio.hasTable(taula);
}

std::vector<Referencia> Referencies_Documents(const char* taula,
                                              const std::vector<Referencia>& altres) {
    std::vector<Referencia> referencies;
    for (const TipusDocument* t : TipusDocuments())
        for (const ReferenciaDocument& r : t->referencies)
            if (qstrcmp(r.taula, taula) == 0)
                referencies.emplace_back(QString::fromLatin1(r.linia ? t->linies : t->capcalera),
                                         r.linia ? t->lin(r.arrel) : t->cap(r.arrel));
    referencies.insert(referencies.end(), altres.begin(), altres.end());
    return referencies;
}

bool TeReferencies(const std::vector<Referencia>& referencies, const QVariant& valor) {
    for (const auto& [taula, columna] : referencies) {
        if (!TaulaInstallada(taula))
            continue;
        const QVariant n = Connexio.scalar(
            QStringLiteral("SELECT COUNT(*) AS CUENTA FROM %1 WHERE %2 = ?").arg(taula, columna),
            {valor});
        if (n.toInt() > 0)
            return true;
    }
    return false;
}
