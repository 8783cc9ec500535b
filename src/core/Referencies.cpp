#include "core/Referencies.h"

#include "core/Principal.h"

bool TeReferencies(const std::vector<Referencia>& referencies, const QVariant& valor) {
    for (const auto& [taula, columna] : referencies) {
        const QString nom = QString::fromLatin1(taula);
        if (!Connexio.hasTable(nom))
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
