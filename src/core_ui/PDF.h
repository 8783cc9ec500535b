#pragma once

// Writing a laid-out report to a PDF file in the Temp folder. The print
// routines of the documents call, in this order, PrepararPDF with the file's
// full path, ImprimirInforme_PDF with the report, and FinalitzarPDF; the file
// is written straight to that path, and only once it is whole. Every failure
// reaches the caller as error 1008.

#include <QString>

namespace platform::report {
class Report;
}

// Makes sure the Temp folder exists and that the file can be written. On
// failure shows the cause in a box titled "Dormelic", then raises 1008
// "Creating PDF...".
void PrepararPDF(const QString& path);
// Writes the report to the prepared file; raises 1008 "Creating PDF..." when
// it cannot, with no box of its own.
void ImprimirInforme_PDF(const platform::report::Report& report);
// Returns when the file exists; raises 1008 "Creating PDF..." when it was not
// written.
void FinalitzarPDF();
// Forgets a prepared file that was not finished.
void CancelarPDF();
