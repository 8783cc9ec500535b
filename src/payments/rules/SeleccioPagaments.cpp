/*
 * Turns the payment search filters into SQL with bound values. One query lists the payments
 * themselves; the other function builds just a WHERE clause on columns the caller names, so the
 * same filters can select document headers. Both start from the current firm and share the date
 * condition.
 */
#include "payments/rules/SeleccioPagaments.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"

namespace {

QString Data(const QDate& data) {
    // An invalid date goes on as empty text and never reaches DataSQL.
    return data.isValid() ? DataSQL(data) : QString();
}

ConsultaSql Dates(const FiltresPagament& filtres, const QString& columna) {
    return CondicioDates(Data(filtres.dataDesde), Data(filtres.dataFins), columna);
}

} // namespace

FiltresPagament FiltresInicials_Pagament(const QDate& avui) {
    // The same date range as the document search windows.
    const FiltresDocument documents = FiltresInicials_Document(avui);
    // Only the two dates are copied; the other filters keep their defaults.
    FiltresPagament filtres;
    filtres.dataDesde = documents.dataDesde;
    filtres.dataFins = documents.dataFins;
    return filtres;
}

ConsultaSql SqlSeleccio_Pagament(const FiltresPagament& filtres) {
    // The inner join drops a payment whose payment form does not exist, while one whose customer
    // is not in CLIENTS stays, with a null name.
    ConsultaSql consulta{
        QStringLiteral("SELECT ID_PAG, DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, CLIENT_PAG, "
                       "RAO_SOCIAL_CLI, DATA_PAG, PAGAMENT_PAG, DESCRIPCIO_FP, IMPORT_PAG "
                       "FROM (FORMES_PAGAMENT INNER JOIN PAGAMENTS "
                       "ON FORMES_PAGAMENT.ID_FP = PAGAMENTS.PAGAMENT_PAG) "
                       "LEFT JOIN CLIENTS ON PAGAMENTS.CLIENT_PAG = CLIENTS.NIF_CLI"),
        {}};
    Condicions condicions;
    condicions.afegir(QStringLiteral("EMPRESA_PAG = ?"), {EmpresaActual});
    condicions.afegir(Dates(filtres, QStringLiteral("DATA_PAG")));
    // The switch decides, not the text: an empty code with the switch on is still a condition.
    if (filtres.ambClient)
        condicions.afegir(QStringLiteral("CLIENT_PAG = ?"), {filtres.client});
    if (filtres.ambFormaPagament)
        condicions.afegir(QStringLiteral("PAGAMENT_PAG = ?"), {filtres.formaPagament});
    RangNumeric(condicions, QStringLiteral("IMPORT_PAG"), filtres.importDesde, filtres.importFins);
    condicions.aplicar(consulta);
    // Added after the conditions, since ORDER BY must follow the WHERE; ID_PAG settles the order
    // within a date.
    consulta.text += QStringLiteral(" ORDER BY DATA_PAG, ID_PAG");
    return consulta;
}

ConsultaSql FiltreSeleccio_Pagament(const FiltresPagament& filtres, const QString& columnaData,
                                    const QString& columnaClient, const QString& columnaEmpresa) {
    // Starts with no text, so the result holds only the conditions, to be put after a caller's own
    // statement. Payment form and amount range are not applied here.
    ConsultaSql filtre;
    Condicions condicions;
    condicions.afegir(columnaEmpresa + QStringLiteral(" = ?"), {EmpresaActual});
    condicions.afegir(Dates(filtres, columnaData));
    if (filtres.ambClient)
        condicions.afegir(columnaClient + QStringLiteral(" = ?"), {filtres.client});
    condicions.aplicar(filtre);
    return filtre;
}
