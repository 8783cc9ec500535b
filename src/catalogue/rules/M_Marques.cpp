/*
 * Ties the shared code-table helpers to the MARQUES table, with one reference list behind both the
 * in-use check and the deletion.
 */
#include "catalogue/rules/M_Marques.h"

#include "core/M_Idiomes.h"
#include "core/Referencies.h"
#include "core/TaulesCodis.h"

QString PreguntaEsborrar_Marca(const QString& codi) {
    return PreguntaEsborrar("Segur d'esborrar la marca ", "¿Seguro de eliminar la marca ",
                            "Are you sure to delete the brand ", codi);
}

void Esborrar_Marca(const QString& codi) {
    EsborrarCodiSiNoEnUs([&] { return EnUs_Marca(codi); }, "MARQUES", "CODI_MAR", codi);
}

QString Descripcio_Marca(const QString& codi) {
    return DescripcioCodi("MARQUES", "CODI_MAR", "DESCRIPCIO_MAR", codi);
}

// Another table that stores brand codes must be listed here, or its rows will not hold back a
// deletion.
const std::vector<Referencia>& ReferenciesMarca() {
    static const std::vector<Referencia> taula = {{"ARTICLES", "MARCA_ART"}};
    return taula;
}

bool EnUs_Marca(const QString& codi) {
    return TeReferencies(ReferenciesMarca(), codi);
}
