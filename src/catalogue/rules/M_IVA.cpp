/*
 * Ties the shared code-table helpers to the IVAS table and adds a search by percentage.
 */
#include "catalogue/rules/M_IVA.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Referencies.h"
#include "core/TaulesCodis.h"

QString PreguntaEsborrar_Iva(const QString& codi) {
    return PreguntaEsborrar("Segur d'esborrar el tipus d'IVA ",
                            "¿Seguro de eliminar el tipo de IVA ",
                            "Are you sure to delete VAT type ", codi);
}

void Esborrar_Iva(const QString& codi) {
    EsborrarCodiSiNoEnUs([&] { return EnUs_Iva(codi); }, "IVAS", "CODI_IVA", codi);
}

QString Descripcio_Iva(const QString& codi) {
    return DescripcioCodi("IVAS", "CODI_IVA", "DESC_IVA", codi);
}

// Matches the percentage exactly. No order is asked for, so when two types share it either code
// may come back.
QString CodiIva_Percentatge(double percentatge) {
    const QVariant codi = Connexio.scalar(
        QStringLiteral("SELECT CODI_IVA FROM IVAS WHERE PORC_IVA = ?"), {percentatge});
    return codi.isNull() ? QString() : codi.toString();
}

// Only the article column is named here; Referencies_Documents is asked for the documents' pairs.
std::vector<Referencia> ReferenciesIva() {
    return Referencies_Documents("IVAS", {{"ARTICLES", "IVA_ART"}});
}

bool EnUs_Iva(const QString& codi) {
    return TeReferencies(ReferenciesIva(), codi);
}
