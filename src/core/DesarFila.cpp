/*
 * Saves one changed row: the subject's check runs first, then the write, and the commit comes
 * last, so an exception from either leaves before it. RefusarCodiEnUs is a ready-made test for
 * such a check.
 */
#include "core/DesarFila.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"

QVariant DesarFila(const platform::RowWrite& fila,
                   const std::function<void(const platform::RowWrite&)>& comprovar) {
    if (!fila.isNew && fila.columns.isEmpty())
        return {};
    Transaccio transaccio;
    if (comprovar)
        comprovar(fila);
    // The check must run before this write, while the stored rows still hold their former values.
    const QVariant numero = EscriureFila(fila);
    transaccio.commit();
    return numero;
}

QVariant EscriureFila(const platform::RowWrite& fila) {
    return platform::writeRow(Connexio, fila);
}

QString TextCodiEnUs(const QString& codi, const QString& taula) {
    return TextIdioma("El codi %1 està en ús a %2: no se'n pot canviar el codi !!!",
                      "¡¡¡ El código %1 está en uso en %2: no se puede cambiar su código !!!",
                      "The code %1 is in use in %2: its code cannot be changed !!!")
        .arg(codi, taula);
}

void RefusarCodiEnUs(const platform::RowWrite& fila, const char* columnaCodi,
                     const std::vector<Referencia>& referencies) {
    const platform::RowWrite::Column* codi = fila.column(QString::fromLatin1(columnaCodi));
    // Without an entry for the code column there is no change to test. "ab" typed over as "AB"
    // also passes, before any table is searched.
    if (fila.isNew || !codi ||
        codi->read.toString().compare(codi->value.toString(), Qt::CaseInsensitive) == 0)
        return;
    if (const std::optional<Referencia> on = ReferenciaEnUs(referencies, codi->read))
        throw platform::AppError(ErrCodiEnUs, TextCodiEnUs(codi->read.toString(), on->first));
}
