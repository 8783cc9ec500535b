/*
 * Counts the payments of a document in the current firm and, on that count, refuses a deletion
 * with a message box.
 */
#include "payments/M_Pagaments.h"

#include "core/Principal.h"
#include "core/Referencies.h"
#include "platform/dialogs.h"

bool TePagaments_Document(const QString& tipus, int numero) {
    // Checked before the count, because a query on a table that does not exist would fail instead
    // of giving zero.
    if (!TaulaInstallada(QStringLiteral("PAGAMENTS")))
        return false;
    return Connexio
               .scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTS WHERE DOCUMENT_PAG = ? AND "
                                      "NUMALB_PAG = ? AND EMPRESA_PAG = ?"),
                       {tipus, numero, EmpresaActual})
               .toInt() > 0;
}

bool RefusarPerPagaments_Document(const QString& tipus, int numero) {
    if (!TePagaments_Document(tipus, numero))
        return false;
    platform::dialogs::show(QStringLiteral("No es pot esborrar. Hi ha pagaments!"),
                            QStringLiteral("Pelvanor"), platform::dialogs::Ok,
                            platform::dialogs::Icon::Critical);
    return true;
}
