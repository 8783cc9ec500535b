/*
 * Keeps the documents' yes/no columns at 0 instead of Null, for a new row and for rows already
 * stored. Both routines take the columns from the kind's siNo list. The insert runs on the main
 * connection, the update on the connection it is handed.
 */
#include "core/SiNoDocuments.h"

#include "core/Principal.h"
#include "platform/db.h"

namespace {

QStringList Columnes(const TipusDocument& tipus, const QString& taula) {
    for (const ColumnesSiNo& t : tipus.siNo)
        if (taula.compare(QLatin1String(t.taula), Qt::CaseInsensitive) == 0)
            return t.columnes;
    // A table the kind does not list has no columns to add, so its row is inserted just as given.
    return {};
}

} // namespace

void InserirAmbSiNo_Document(const TipusDocument& tipus, const QString& taula, QStringList columnes,
                             QVariantList valors) {
    // Names and values pair by position, so both lists grow together. Given A and B, with B and C
    // listed as yes/no, just C is added and three placeholders result.
    for (const QString& columna : Columnes(tipus, taula)) {
        if (columnes.contains(columna, Qt::CaseInsensitive))
            continue;
        columnes << columna;
        valors << 0;
    }
    const QStringList marques(columnes.size(), QStringLiteral("?"));
    Connexio.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(taula, columnes.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))),
        valors);
}

void OmplirSiNoNuls_Documents(const platform::Connection& connexio,
                              const QList<const TipusDocument*>& tipus) {
    for (const TipusDocument* t : tipus)
        for (const ColumnesSiNo& taula : t->siNo)
            for (const QString& columna : taula.columnes)
                connexio.execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL")
                                     .arg(QLatin1String(taula.taula), columna));
}
