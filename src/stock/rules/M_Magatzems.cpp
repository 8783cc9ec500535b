/*
 * Answers questions about the rows of ALMACENES and deletes a warehouse that nothing uses.
 * Esborrar_Magatzem passes EnUs_Magatzem along as its check, and that searches the columns
 * ReferenciesMagatzem lists.
 */
#include "stock/rules/M_Magatzems.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Referencies.h"
#include "core/TaulesCodis.h"

bool PermetNegatiu_Magatzem(const QString& codi) {
    const QVariant negatiu = Connexio.scalar(
        QStringLiteral("SELECT STOCK_NEG_ALM FROM ALMACENES WHERE CODI_ALM = ?"), {codi});
    // Invalid means no such warehouse and Null an unset column; both count as no, while any
    // nonzero value, -1 included, is yes.
    return negatiu.isValid() && !negatiu.isNull() && negatiu.toInt() != 0;
}

QString Codi_Magatzem(const QString& codi) {
    return Connexio
        .scalar(QStringLiteral("SELECT CODI_ALM FROM ALMACENES WHERE CODI_ALM = ?"), {codi})
        .toString();
}

QString PreguntaEsborrar_Magatzem(const QString& codi) {
    return PreguntaEsborrar("Segur d'esborrar el magatzem ", "¿Seguro de eliminar el almacén ",
                            "Are you sure to delete the store ", codi);
}

void Esborrar_Magatzem(const QString& codi) {
    EsborrarCodiSiNoEnUs([&] { return EnUs_Magatzem(codi); }, "ALMACENES", "CODI_ALM", codi);
}

std::vector<Referencia> ReferenciesMagatzem() {
    // Another non-document table that names warehouses must be added here, or a warehouse it uses
    // would pass as unused.
    return Referencies_Documents(
        "ALMACENES",
        {{"ARTICLES", "MAGATZEM_ART"}, {"MOVIMIENTOS", "ALMACEN_MOV"}, {"STOCK", "ALMACEN_ST"}});
}

bool EnUs_Magatzem(const QString& codi) {
    return TeReferencies(ReferenciesMagatzem(), codi);
}
