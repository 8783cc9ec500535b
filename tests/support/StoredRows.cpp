/*
 * Turns query results into plain strings and numbers that a test can compare, and writes document
 * headers with chosen columns. Values are bound, while table names, column names and conditions
 * are put into the statement text, so those must be valid SQL.
 */
#include "support/StoredRows.h"

#include "core/Principal.h"
#include "platform/db.h"

QStringList StoredRows(const QString& sql, const QVariantList& values, int textColumns) {
    QStringList rows;
    for (const QVariantList& row : Connexio.selectRows(sql, values)) {
        QStringList cells;
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& cell = row.at(i);
            // With textColumns 1, a row of A1, 2 and Null reads A1|2.00|null. A Null among the
            // text columns gives an empty cell instead.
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
    // The condition can't be empty, as WHERE is already written; its markers take the values in
    // order.
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), values)
        .toInt();
}

QVariant StoredHeader(const TaulesDocument& t, const QString& firm, int number,
                      const char* column) {
    // Here column is the full name, suffix included, while the key columns are built from their
    // roots.
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                               .arg(QString::fromLatin1(column), QString::fromLatin1(t.capcalera),
                                    t.cap("NUMALB"), t.cap("EMPRESA")),
                           {number, firm});
}

QStringList LockHolders(const QString& kind, const QString& firm, int number) {
    QStringList holders;
    for (const QVariantList& row :
         Connexio.selectRows(QStringLiteral("SELECT EQUIP_LCK FROM LOCKS WHERE DOCUMENT_LCK = ? "
                                            "AND EMPRESA_LCK = ? AND NUMERO_LCK = ?"),
                             {kind, firm, QString::number(number)}))
        holders << row.at(0).toString();
    return holders;
}

void AddHeaderRow(const TaulesDocument& t, const QString& firm, int number,
                  const QList<HeaderCell>& cells) {
    QStringList columns{t.cap("NUMALB"), t.cap("EMPRESA"), t.cap("EMP_DESC"), t.cap("DATA")};
    // Two markers and two literals, so values starts with two entries. Each cell then adds one to
    // all three lists: one cell makes five columns, five marks and three values. A cell must not
    // repeat one of the four fixed columns.
    QStringList marks{"?", "?", "'Fusteria Pons'", "'2026-03-01'"};
    QVariantList values{number, firm};
    for (const HeaderCell& cell : cells) {
        columns << t.cap(cell.root);
        marks << QStringLiteral("?");
        values << cell.value;
    }
    Connexio.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QString::fromLatin1(t.capcalera), columns.join(", "), marks.join(", ")),
        values);
}
