/*
 * Builds the invoice queries without running them, by giving the builders shared by the sales
 * documents the invoice tables.
 */
#include "invoices/rules/LlistaFactures.h"

#include "invoices/rules/M_Factures.h"
#include "platform/error.h"

ConsultaSql SqlLlista_Factures(const FiltresDocument& filtres) {
    return SqlLlista_Document(TaulesFactura.llista(), filtres);
}

ConsultaSql SqlMarges_Factures(const FiltresDocument& filtres) {
    return SqlMarges_Document(TaulesFactura.llista(), filtres);
}

// The filters are copied so that the caller's stay as they were. "%" matches any text, so an
// article typed in the search window does not narrow the report. An invoice with footer bases of
// 100 and 50 gives one row with BASE 150.
ConsultaSql ConsultaLlistat_Factures(const FiltresDocument& filtres) {
    if (!filtres.dataDesde.isValid() || !filtres.dataFins.isValid())
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    FiltresDocument f = filtres;
    f.article = f.descripcio = QStringLiteral("%");
    return SqlSumes_Document(
        TaulesFactura.llistaPeu(), f,
        {QStringLiteral("SUM(BASE_FP) AS BASE"), QStringLiteral("SUM(IVA_FP) AS IVA"),
         QStringLiteral("SUM(RE_FP) AS RE"), QStringLiteral("SUM(IMPORT_FP) AS TOTAL")});
}
