/*
 * Builds the query behind the stock list, and deletes one stock row after asking the user. Both
 * work on EmpresaActual as it stands at the moment of the call.
 */
#include "stock/M_Existencies.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "platform_ui/dialogs.h"

namespace dialogs = platform::dialogs;

ConsultaSql SqlLlista_Stock(const QString& filtre) {
    ConsultaSql consulta{
        QStringLiteral("SELECT CODI_ART_ST, DESCRIPCIO_ART, ALMACEN_ST, DESC_ALM, UNIDADES_ST, "
                       "EMPRESA_ST FROM (STOCK INNER JOIN ALMACENES ON ALMACEN_ST = CODI_ALM) "
                       "INNER JOIN ARTICLES ON CODI_ART_ST = CODI_ART"),
        {}};
    Condicions condicions;
    condicions.afegir(QStringLiteral("EMPRESA_ST = ?"), {EmpresaActual});
    if (!filtre.isEmpty())
        condicions.afegir(QStringLiteral("CODI_ART_ST LIKE ?"), {Conte(filtre)});
    // The conditions go in before the sort clause is appended, since ORDER BY must come after
    // WHERE.
    condicions.aplicar(consulta);
    consulta.text += QStringLiteral(" ORDER BY CODI_ART_ST, ALMACEN_ST");
    return consulta;
}

void Esborrar_Existencia(const QString& article, const QString& magatzem) {
    const QString pregunta = TextIdioma("Segur d'esborrar aquesta existència (Art:",
                                        "¿Seguro de eliminar esta existencia (Art:",
                                        "Are you sure to delete this stock (Item:") +
                             article + TextIdioma(" Mag:", " Alm:", " Store:") + magatzem +
                             QStringLiteral(") ?");
    // Any answer but Ok returns here, before anything is written.
    if (dialogs::show(pregunta, QStringLiteral("Pelvanor"), dialogs::Ok | dialogs::Cancel) !=
        dialogs::Ok)
        return;
    // Without the firm in the condition, the same article and warehouse would lose their row in
    // other firms too, as warehouses are shared between firms.
    Connexio.execute(QStringLiteral("DELETE FROM STOCK WHERE CODI_ART_ST = ? AND ALMACEN_ST = ? "
                                    "AND EMPRESA_ST = ?"),
                     {article, magatzem, EmpresaActual});
}
