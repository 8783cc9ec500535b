#include "core/TaulesCodis.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "platform_ui/dialogs.h"

namespace dialogs = platform::dialogs;

void EsborrarSiNoEnUs(const QString& pregunta, const std::function<bool()>& enUs, const char* taula,
                      const char* columnaCodi, const QString& codi) {
    EsborrarSiNoEnUs(pregunta, enUs, taula, {{columnaCodi, codi}});
}

void EsborrarSiNoEnUs(const QString& pregunta, const std::function<bool()>& enUs, const char* taula,
                      const std::vector<ValorClau>& clau) {
    if (dialogs::show(pregunta, QStringLiteral("Pelvanor"), dialogs::Ok | dialogs::Cancel) !=
        dialogs::Ok)
        return;
    if (enUs())
        return;
    QStringList condicions;
    QVariantList valors;
    for (const auto& [columna, valor] : clau) {
        condicions << Connexio.nullSafeEquals(QString::fromLatin1(columna));
        valors << valor;
    }
    Connexio.execute(QStringLiteral("DELETE FROM %1 WHERE %2")
                         .arg(QString::fromLatin1(taula), condicions.join(QStringLiteral(" AND "))),
                     valors);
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
