/*
 * Ties the shared code-table helpers to the FAMILIES table; deletion goes through EnUs_Familia,
 * which reads the pairs of ReferenciesFamilia.
 */
#include "catalogue/rules/M_Families.h"

#include "core/M_Idiomes.h"
#include "core/Referencies.h"
#include "core/TaulesCodis.h"

QString PreguntaEsborrar_Familia(const QString& codi) {
    return PreguntaEsborrar("Segur d'esborrar la família ", "¿Seguro de eliminar la familia ",
                            "Are you sure to delete the family ", codi);
}

void Esborrar_Familia(const QString& codi) {
    EsborrarCodiSiNoEnUs([&] { return EnUs_Familia(codi); }, "FAMILIES", "CODI_FAM", codi);
}

QString Descripcio_Familia(const QString& codi) {
    return DescripcioCodi("FAMILIES", "CODI_FAM", "DESCRIPCIO_FAM", codi);
}

const std::vector<Referencia>& ReferenciesFamilia() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const std::vector<Referencia> taula = {{"ARTICLES", "FAMILIA_ART"}};
    return taula;
}

bool EnUs_Familia(const QString& codi) {
    return TeReferencies(ReferenciesFamilia(), codi);
}
