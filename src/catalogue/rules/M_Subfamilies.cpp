/*
 * Ties the shared code-table helpers to the SUBFAMILIES table, from the delete question to the
 * look-up of a description.
 */
#include "catalogue/rules/M_Subfamilies.h"

#include "core/M_Idiomes.h"
#include "core/Referencies.h"
#include "core/TaulesCodis.h"

QString PreguntaEsborrar_Subfamilia(const QString& codi) {
    return PreguntaEsborrar("Segur d'esborrar la subfamília ", "¿Seguro de eliminar la subfamilia ",
                            "Are you sure to delete the subfamily ", codi);
}

void Esborrar_Subfamilia(const QString& codi) {
    // The in-use check is passed as a callable, so the helper runs it as part of the deletion and
    // not before the call.
    EsborrarCodiSiNoEnUs([&] { return EnUs_Subfamilia(codi); }, "SUBFAMILIES", "CODI_SUBF", codi);
}

QString Descripcio_Subfamilia(const QString& codi) {
    return DescripcioCodi("SUBFAMILIES", "CODI_SUBF", "DESCRIPCIO_SUBF", codi);
}

const std::vector<Referencia>& ReferenciesSubfamilia() {
    static const std::vector<Referencia> taula = {{"ARTICLES", "SUBFAMILIA_ART"}};
    return taula;
}

bool EnUs_Subfamilia(const QString& codi) {
    return TeReferencies(ReferenciesSubfamilia(), codi);
}
