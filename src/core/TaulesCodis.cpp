/*
 * Deletes, describes and saves rows of code tables whose names the caller supplies. The delete and
 * the description run directly on the main connection; the save goes through DesarFila with an
 * in-use check passed along.
 */
#include "core/TaulesCodis.h"

#include "core/DesarFila.h"

#include "core/Principal.h"

void EsborrarCodiSiNoEnUs(const std::function<bool()>& enUs, const char* taula,
                          const std::vector<ValorClau>& clau) {
    if (enUs())
        return;
    QStringList condicions;
    QVariantList valors;
    // Conditions and values are added in step, so the order of the bound values follows the order
    // of the conditions. The key needs at least one column, as an empty one would leave nothing
    // after WHERE.
    for (const auto& [columna, valor] : clau) {
        condicions << Connexio.nullSafeEquals(QString::fromLatin1(columna));
        valors << valor;
    }
    Connexio.execute(QStringLiteral("DELETE FROM %1 WHERE %2")
                         .arg(QString::fromLatin1(taula), condicions.join(QStringLiteral(" AND "))),
                     valors);
}

void EsborrarCodiSiNoEnUs(const std::function<bool()>& enUs, const char* taula,
                          const char* columnaCodi, const QString& codi) {
    EsborrarCodiSiNoEnUs(enUs, taula, {{columnaCodi, codi}});
}

QString DescripcioCodi(const char* taula, const char* columnaCodi, const char* columnaDescripcio,
                       const QString& codi) {
    const QVariant descripcio =
        Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QString::fromLatin1(columnaDescripcio), QString::fromLatin1(taula),
                                 QString::fromLatin1(columnaCodi)),
                        {codi});
    return descripcio.isNull() ? QString() : descripcio.toString();
}

QVariant DesarCodi_Taula(const platform::RowWrite& fila, const char* columnaCodi,
                         const std::vector<Referencia>& referencies) {
    // The check is passed as a callback, so it judges the row DesarFila hands it. It captures by
    // reference and must not be kept beyond this call.
    return DesarFila(fila, [&](const platform::RowWrite& escrita) {
        RefusarCodiEnUs(escrita, columnaCodi, referencies);
    });
}
