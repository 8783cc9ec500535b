/*
 * Builds the movement list's query and the search window's starting filters. The list's own
 * article filter and the search window's filters add up: each active one appends a condition, and
 * all are applied before the sort clause.
 */
#include "stock/rules/M_Moviments.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "platform/like.h"

FiltresMoviments FiltresInicials_Moviments(const QDate& avui) {
    FiltresMoviments filtres;
    // addMonths stops at the end of a shorter month: from 31 March it gives the last day of
    // February.
    filtres.desde = avui.addMonths(-1);
    filtres.fins = avui;
    return filtres;
}

ConsultaSql SqlLlista_Moviments(const QString& filtreArticle, const FiltresMoviments& filtres) {
    ConsultaSql consulta{
        QStringLiteral("SELECT FECHA_MOV, ARTICULO_MOV, DESCRIPCIO_ART, ALMACEN_MOV, DESC_ALM, "
                       "TIPO_MOV, DOCUMENTO_MOV, UNIDADES_MOV FROM (MOVIMIENTOS INNER JOIN "
                       "ARTICLES ON ARTICULO_MOV = CODI_ART) INNER JOIN ALMACENES "
                       "ON ALMACEN_MOV = CODI_ALM"),
        {}};
    const QString totes = QStringLiteral("%");
    Condicions condicions;
    // "No filter" is the empty text here but "%" in filtres. With "AB" here and "12" there, a code
    // must contain both.
    if (!filtreArticle.isEmpty())
        condicions.afegir(QStringLiteral("ARTICULO_MOV LIKE ?") + platform::likeEscape,
                          {Conte(filtreArticle)});
    condicions.afegir(QStringLiteral("EMPRESA_MOV = ?"), {EmpresaActual});
    if (filtres.article != totes)
        condicions.afegir(QStringLiteral("ARTICULO_MOV LIKE ?") + platform::likeEscape,
                          {Conte(filtres.article)});
    // An empty text still adds the LIKE, which drops rows whose description is Null.
    if (filtres.descripcio != totes)
        condicions.afegir(QStringLiteral("DESCRIPCIO_ART LIKE ?") + platform::likeEscape,
                          {Conte(filtres.descripcio)});
    // Dates are stored as "YYYY-MM-DD HH:MM:SS": every moment of the last day
    // sorts before the day after it, midnight of that day no longer.
    if (filtres.desde.isValid())
        condicions.afegir(QStringLiteral("FECHA_MOV >= ?"), {DataSQL(filtres.desde)});
    // If the last day is the 31st, the bound is the 1st at 00:00, so a movement at 23:59:59 on the
    // 31st is kept.
    if (filtres.fins.isValid())
        condicions.afegir(QStringLiteral("FECHA_MOV < ?"), {DataSQL(filtres.fins.addDays(1))});
    condicions.aplicar(consulta);
    consulta.text += QStringLiteral(" ORDER BY FECHA_MOV, ARTICULO_MOV");
    return consulta;
}
