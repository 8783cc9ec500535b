#pragma once

// The payments list's export: the summary workbook written by the rules,
// opened with the desktop's spreadsheet program, any failure in a box.

#include "payments/rules/ExportarPagaments.h"

// Exports the summary of the list's query when it has a row; with none no
// file is written and nothing opens. Any failure is shown in one box, number
// " - " description, OK, no icon.
void ExportarResum_Pagaments(const ConsultaSql& llista, const CriterisPagaments& criteris);

// Writes the workbook (LlibreResum_Pagaments) and opens it through the
// desktop; answers its path, empty when nothing was written. Its failures
// reach the caller. A workbook the desktop then says it has no program for
// is shown in the export's box as error 75 with its path.
QString ExportarExcel_Pagaments(platform::Recordset& resum, const CriterisPagaments& criteris);
