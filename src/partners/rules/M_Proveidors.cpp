/*
 * Creates, saves, deletes and reads suppliers, each held in a single PROVEIDORS row, so no second
 * table has to be kept in step. Deleting and changing the tax number both rely on
 * ReferenciesProveidor. Names and address blocks come from the helpers shared with customers.
 */
#include "partners/rules/M_Proveidors.h"

#include "core/DesarFila.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/ProperCodiLliure.h"
#include "core/Referencies.h"
#include "partners/rules/Fitxes.h"

QString Crear_Proveidor() {
    const QString codi = ProperCodiLliure(QStringLiteral("PROVEIDORS"));
    const QString nom = QStringLiteral("Proveïdor") + codi;
    // IVA_PRO starts at -1, which AplicaIVA_Proveidor reads as yes because it is not zero.
    Connexio.execute(QStringLiteral("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO, "
                                    "NOM_COMERCIAL_PRO, IVA_PRO) VALUES (?, ?, ?, ?)"),
                     {codi, nom, nom, -1});
    return codi;
}

QString PreguntaEsborrar_Proveidor(const QString& nif) {
    return PreguntaEsborrar("Segur d'esborrar el Proveïdor ", "¿Seguro de eliminar el Proveedor ",
                            "Are you sure to delete Provider ", nif);
}

void Esborrar_Proveidor(const QString& nif) {
    // The in-use check is inside the try as well, so when it fails the delete is not reached. The
    // error is shown here and goes no further: a caller cannot tell from the return whether the
    // supplier was deleted, refused or left by a failure.
    try {
        if (EnUs_Proveidor(nif))
            return;
        Connexio.execute(QStringLiteral("DELETE FROM PROVEIDORS WHERE NIF_PRO = ?"), {nif});
    } catch (const platform::AppError& error) {
        MostrarError(error, platform::notices::Icon::Critical, QStringLiteral("-"));
    }
}

namespace {

std::vector<Referencia> ReferenciesProveidor() {
    // Articles are added to the references that Referencies_Documents gives for PROVEIDORS.
    return Referencies_Documents("PROVEIDORS", {{"ARTICLES", "PROVEIDOR_ART"}});
}

} // namespace

void Desar_Proveidor(const platform::RowWrite& canvis) {
    // The tax-number check is passed to DesarFila as a callback, so that it belongs to the save
    // itself and callers need not run it beforehand.
    DesarFila(canvis, [](const platform::RowWrite& fila) {
        RefusarCodiEnUs(fila, "NIF_PRO", ReferenciesProveidor());
    });
}

bool EnUs_Proveidor(const QString& nif) {
    return TeReferencies(ReferenciesProveidor(), nif);
}

QString RaoSocial_Proveidor(const QString& nif) {
    return TextColumna("PROVEIDORS", "NIF_PRO", "RAO_SOCIAL_PRO", nif);
}

BlocProveidor LlegirProveidor_Nif(const QString& nif) {
    // With nullptr as the extra column, six columns are read instead of seven and element 6 stays
    // empty.
    return BlocAdreca("PROVEIDORS", "PRO", nullptr, nif);
}

int AplicaIVA_Proveidor(const QString& nif) {
    const QVariant iva =
        Connexio.scalar(QStringLiteral("SELECT IVA_PRO FROM PROVEIDORS WHERE NIF_PRO = ?"), {nif});
    // Turns whatever number is stored into 1 or 0: -1 gives 1, while 0, Null and a missing
    // supplier give 0.
    return !iva.isNull() && iva.toInt() != 0 ? 1 : 0;
}

ConsultaSql SqlFitxa_Proveidor(const QString& nif) {
    return {QStringLiteral("SELECT * FROM PROVEIDORS WHERE NIF_PRO = ?"), {nif}};
}
