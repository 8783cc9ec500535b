#include "invoices/rules/LlistaFactures.h"

#include "platform/error.h"

ConsultaSql SqlLlista_Factures(const FiltresDocument& filtres) {
    TaulesLlistaDocument taules{"FACTURACAP", "FC", "FACTURALIN", "FL"};
    taules.teEstat = false;
    return SqlLlista_Document(taules, filtres);
}

ConsultaSql SqlMarges_Factures(const FiltresDocument& filtres) {
    return SqlMarges_Document({"FACTURACAP", "FC", "FACTURALIN", "FL"}, filtres);
}

ConsultaSql ConsultaLlistat_Factures(const FiltresDocument& filtres) {
    if (!filtres.dataDesde.isValid() || !filtres.dataFins.isValid())
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    FiltresDocument f = filtres;
    f.article = f.descripcio = QStringLiteral("%");
    return SqlSumes_Document(
        {"FACTURACAP", "FC", "FACTURAPEU", "FP"}, f,
        {QStringLiteral("SUM(BASE_FP) AS BASE"), QStringLiteral("SUM(IVA_FP) AS IVA"),
         QStringLiteral("SUM(RE_FP) AS RE"), QStringLiteral("SUM(IMPORT_FP) AS TOTAL")});
}
