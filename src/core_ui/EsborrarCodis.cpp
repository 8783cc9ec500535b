/*
 * Asks the user before a code row is deleted; the single-column form wraps its code in a
 * one-element key and takes the other's path, where an answer other than OK deletes nothing.
 */
#include "core_ui/EsborrarCodis.h"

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
    EsborrarCodiSiNoEnUs(enUs, taula, clau);
}
