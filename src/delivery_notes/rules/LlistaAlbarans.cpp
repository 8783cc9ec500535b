#include "delivery_notes/rules/LlistaAlbarans.h"

namespace {

const TaulesLlistaDocument TaulesAlbarans{"ALBARACAP", "AC", "ALBARALIN", "AL"};

} // namespace

ConsultaSql SqlLlista_Albarans(const FiltresDocument& filtres, bool columnesFacturacio) {
    if (!columnesFacturacio)
        return SqlLlista_Document(TaulesAlbarans, filtres);
    return SqlLlista_Document(
        TaulesAlbarans, filtres,
        ColumnesCap(TaulesAlbarans, {"NUMALB", "DATA", "CLIENT", "CLIENT_DESC", "OBSR", "IMPORT",
                                     "IVA", "RE", "ESTAT", "NUMFAC"}));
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
    seleccio.text +=
        QStringLiteral(" AND NUMALB_AC IN (%1)").arg(marques.join(QStringLiteral(", ")));
    return seleccio;
}

ConsultaSql SqlMarges_Albarans(const FiltresDocument& filtres) {
    return SqlMarges_Document(TaulesAlbarans, filtres);
}
