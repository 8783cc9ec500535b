#include "core/Referencies.h"

#include "core/Principal.h"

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

bool TeReferencies(const std::vector<Referencia>& referencies, const QVariant& valor) {
    for (const auto& [taula, columna] : referencies) {
        const QString nom = QString::fromLatin1(taula);
        if (!TaulaInstallada(nom))
            continue;
        const QVariant n =
            Connexio.scalar(QStringLiteral("SELECT COUNT(*) AS CUENTA FROM %1 WHERE %2 = ?")
                                .arg(nom, QString::fromLatin1(columna)),
                            {valor});
        if (n.toInt() > 0)
            return true;
    }
    return false;
}
