/*
 * Runs the list's query and replaces the second value of each row, ISO text, by a date without its
 * time.
 */
#include "sales_lines/rules/ImpressioLlistat.h"

#include "core/Principal.h"
#include "platform/db.h"

#include <QDate>

QList<QVariantList> FilesLlistat_Document(const ConsultaSql& consulta) {
    QList<QVariantList> files = Connexio.selectRows(consulta.text, consulta.valors);
    for (QVariantList& fila : files)
        fila[1] = QDate::fromString(fila[1].toString().left(10), Qt::ISODate);
    return files;
}
