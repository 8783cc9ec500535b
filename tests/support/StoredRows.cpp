#include "support/StoredRows.h"

#include "core/Principal.h"
#include "platform/db.h"

QStringList StoredRows(const QString& sql, const QVariantList& values, int textColumns) {
    QStringList rows;
    for (const QVariantList& row : Connexio.selectRows(sql, values)) {
        QStringList cells;
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& cell = row.at(i);
            if (i < textColumns)
                cells << cell.toString();
            else if (cell.isNull())
                cells << QStringLiteral("null");
            else
                cells << QString::number(cell.toDouble(), 'f', 2);
        }
        rows << cells.join('|');
    }
    return rows;
}

int CountRows(const QString& table, const QString& where, const QVariantList& values) {
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), values)
        .toInt();
}
