/*
 * Builds the note list's queries from the shared ones, so the list, the invoicing selection and
 * the margins follow the same filters.
 */
#include "delivery_notes/rules/LlistaAlbarans.h"

#include "delivery_notes/rules/M_Albarans.h"

ConsultaSql SqlLlista_Albarans(const FiltresDocument& filtres, bool columnesFacturacio) {
    const TaulesLlistaDocument taules = TaulesAlbara.llista();
    if (!columnesFacturacio)
        return SqlLlista_Document(taules, filtres);
    return SqlLlista_Document(
        taules, filtres,
        ColumnesCap(taules, {"NUMALB", "DATA", "CLIENT", "CLIENT_DESC", "OBSR", "IMPORT", "IVA",
                             "RE", "ESTAT", "NUMFAC"}));
}

ConsultaSql SqlSeleccio_Facturacio(const FiltresDocument& filtres, const QVector<int>& albarans) {
    ConsultaSql seleccio = SqlLlista_Albarans(filtres, true);
    if (albarans.isEmpty())
        return seleccio;
    QStringList marques;
    for (int albara : albarans) {
        marques << QStringLiteral("?");
        seleccio.valors << albara;
    }
    // Notes 7 and 9 add " AND NUMALB_AC IN (?, ?)", with 7 and 9 bound after the filters' own
    // values. This works only while the list's text ends in its conditions.
    seleccio.text +=
        QStringLiteral(" AND NUMALB_AC IN (%1)").arg(marques.join(QStringLiteral(", ")));
    return seleccio;
}

ConsultaSql SqlMarges_Albarans(const FiltresDocument& filtres) {
    return SqlMarges_Document(TaulesAlbara.llista(), filtres);
}
