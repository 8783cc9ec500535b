/*
 * Builds the text and bound values of two order queries, leaving their execution to the caller.
 * The list query comes from the shared document code; the pending-lines query joins headers to
 * lines and collects its conditions one by one.
 */
#include "orders/rules/LlistaComandes.h"

#include "core/Principal.h"
#include "orders/rules/M_Comandes.h"
#include "platform/like.h"

ConsultaSql SqlLlista_Comandes(const FiltresDocument& filtres) {
    return SqlLlista_Document(TaulesComanda.llista(), filtres);
}

ConsultaSql ConsultaPendents_Comanda(const QVariant& client, const QString& codi,
                                     const QString& descripcio) {
    ConsultaSql consulta{
        QStringLiteral("SELECT NUMALB_CC, DATA_CC, CLIENT_DESC_CC, LIN_CL, ARTICLE_CL, "
                       "DESCRIPCIO_CL, COST_CL, (UNITATS_CL - SERVIDES_CL) AS PENDENTS, "
                       "PORC_MARGE_CL, PREU_UNITARI_CL, PORC_IVA_CL, PVP_CL, DTE_CL "
                       "FROM COMANDACAP INNER JOIN COMANDALIN ON "
                       "COMANDACAP.EMPRESA_CC = COMANDALIN.EMPRESA_CL AND "
                       "COMANDACAP.NUMALB_CC = COMANDALIN.NUMALB_CL"),
        {}};
    Condicions condicions;
    condicions.afegir(QStringLiteral("EMPRESA_CC = ?"), {EmpresaActual});
    // A Null customer is bound as it is: in SQL an equality with Null is never true, so no row
    // matches.
    condicions.afegir(QStringLiteral("CLIENT_CC = ?"), {client});
    // Compared line by line, so 10 ordered and 4 served gives 6 and stays. A Null in either column
    // makes the comparison untrue and drops the line.
    condicions.afegir(QStringLiteral("(UNITATS_CL - SERVIDES_CL) > 0"));
    if (FiltreActiu(codi))
        condicions.afegir(QStringLiteral("ARTICLE_CL LIKE ?") + platform::likeEscape,
                          {Conte(codi)});
    if (FiltreActiu(descripcio))
        condicions.afegir(QStringLiteral("DESCRIPCIO_CL LIKE ?") + platform::likeEscape,
                          {Conte(descripcio)});
    condicions.afegir(QStringLiteral("ESTAT_CC = 0"));
    // The conditions must go into the text before the ordering is appended, as WHERE precedes
    // ORDER BY.
    condicions.aplicar(consulta);
    // Lines of one date in a fixed order.
    consulta.text += QStringLiteral(" ORDER BY DATA_CC, NUMALB_CC, LIN_CL");
    return consulta;
}
