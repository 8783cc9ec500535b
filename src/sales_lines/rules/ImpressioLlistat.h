#pragma once

// The rows of the list reports of a document search (margins, invoice list).

#include "core/Consultes.h"

#include <QList>
#include <QVariantList>

// The query's rows, one per document, with the second column made a date:
// dates are kept as ISO text and the report prints a date in the short form.
QList<QVariantList> FilesLlistat_Document(const ConsultaSql& consulta);
