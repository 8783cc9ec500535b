/*
 * Builds the stock list's query, words the delete question, deletes one row and writes corrected
 * units. Esborrar_Existencia deletes at once, so the caller must have put the question and
 * received an OK first.
 */
#include "stock/rules/M_Existencies.h"

#include "core/DesarFila.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "platform/like.h"

ConsultaSql SqlLlista_Stock(const QString& filtre) {
    ConsultaSql consulta{
        QStringLiteral("SELECT CODI_ART_ST, DESCRIPCIO_ART, ALMACEN_ST, DESC_ALM, UNIDADES_ST, "
                       "EMPRESA_ST FROM (STOCK INNER JOIN ALMACENES ON ALMACEN_ST = CODI_ALM) "
                       "INNER JOIN ARTICLES ON CODI_ART_ST = CODI_ART"),
        {}};
    Condicions condicions;
    condicions.afegir(QStringLiteral("EMPRESA_ST = ?"), {EmpresaActual});
    if (!filtre.isEmpty())
        condicions.afegir(QStringLiteral("CODI_ART_ST LIKE ?") + platform::likeEscape,
                          {Conte(filtre)});
    condicions.aplicar(consulta);
    // Appended after aplicar, since the sort clause must follow the conditions.
    consulta.text += QStringLiteral(" ORDER BY CODI_ART_ST, ALMACEN_ST");
    return consulta;
}

QString PreguntaEsborrar_Existencia(const QString& article, const QString& magatzem) {
    return TextIdioma("Segur d'esborrar aquesta existència (Art:",
                      "¿Seguro de eliminar esta existencia (Art:",
                      "Are you sure to delete this stock (Item:") +
           article + TextIdioma(" Mag:", " Alm:", " Store:") + magatzem + QStringLiteral(") ?");
}

void Esborrar_Existencia(const QString& article, const QString& magatzem) {
    Connexio.execute(QStringLiteral("DELETE FROM STOCK WHERE CODI_ART_ST = ? AND ALMACEN_ST = ? "
                                    "AND EMPRESA_ST = ?"),
                     {article, magatzem, EmpresaActual});
}

QVariant Corregir_Existencia(const platform::RowWrite& fila) {
    platform::RowWrite unitats = fila;
    // Works on a copy stripped of every column but the units, so an edit to a joined column such
    // as DESCRIPCIO_ART never reaches the write. Names are compared without regard to case.
    unitats.columns.removeIf([](const platform::RowWrite::Column& c) {
        return c.name.compare(QLatin1String("UNIDADES_ST"), Qt::CaseInsensitive) != 0;
    });
    // A new row returns an invalid value and writes nothing: a correction cannot create stock.
    if (unitats.isNew)
        return {};
    return DesarFila(unitats);
}
