#pragma once

// The payments list's export: the totals of the listed payments per payment
// form, with the criteria of the selection, written into a new workbook in
// the Temp folder.

#include "core/Consultes.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace platform {
class Recordset;
}

// The criteria of the payments search window as the export writes them.
struct CriterisPagaments {
    QDate desde; // none: no bound on that side
    QDate fins;
    QString client;        // the customer box's text
    QString formaPagament; // the payment-form box's text
    QString importEntre;   // the amount boxes' texts
    QString importY;
};

// The list's query summed per payment-form description (DESCRIPCIO_FP,
// TOTAL unrounded), the query kept whole with its values as a derived table.
ConsultaSql SqlResum_Pagaments(const ConsultaSql& llista);

// Writes the summary and the criteria into a new workbook under the Temp
// folder, never over an earlier one, and answers its path; with no row of the
// summary nothing is written and the path is empty. A criterion amount that
// is no number is error 13, one beyond a 32-bit number error 6; a file that
// cannot be written error 75.
QString LlibreResum_Pagaments(platform::Recordset& resum, const CriterisPagaments& criteris);

// The values read field by field turned into rows of fields, each Null
// becoming a single blank.
QVector<QVariantList> TransposarFiles(const QVector<QVariantList>& camps);
