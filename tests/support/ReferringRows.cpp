#include "support/ReferringRows.h"

#include "core/Principal.h"

#include <QHash>

namespace {

// The columns of the installed tables that take no Null, with a filler.
const QHash<QString, QVariantMap>& Required() {
    static const QHash<QString, QVariantMap> required{
        {QStringLiteral("STOCK"),
         {{"EMPRESA_ST", "X"}, {"CODI_ART_ST", "X"}, {"ALMACEN_ST", "X"}, {"UNIDADES_ST", 1}}},
        {QStringLiteral("MOVIMIENTOS"),
         {{"EMPRESA_MOV", "X"},
          {"ARTICULO_MOV", "X"},
          {"FECHA_MOV", "2026-01-01 00:00:00"},
          {"TIPO_MOV", "C"},
          {"ALMACEN_MOV", "X"},
          {"UNIDADES_MOV", 1}}},
    };
    return required;
}

} // namespace

void AddReferringRow(const QString& table, const QString& column, const QVariant& value) {
    if (!Connexio.hasTable(table))
        Connexio.execute(QStringLiteral("CREATE TABLE %1 (%2 TEXT)").arg(table, column));
    QVariantMap row = Required().value(table.toUpper());
    row.insert(column.toUpper(), value);
    QStringList markers(row.size(), QStringLiteral("?"));
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, row.keys().join(", "), markers.join(", ")),
                     row.values());
}
