#pragma once

// The list reports of a document search (margins, invoice list): the query's
// rows laid out one per document, the firm's name and the search's filters in
// the heading, shown in the preview window, from which the user prints.

#include "core/Consultes.h"

namespace platform::report {
class Report;
}

// The filters the heading shows: the number range in L_TXT_<numero>_ENTRE and
// L_TXT_<numero>_Y ("ALBARA", "FACTURA"), the dates in the short form, the
// customer combo's text as it stands, the amount range and, where the layout
// has them, the article code and description.
struct CapcaleraLlistat {
    const char* numero;
    FiltresDocument filtres;
    QString client;
};

// Translates the layout, reads the query's rows (the second column a date)
// and, when there is at least one, fills the heading and shows the report in
// the preview window in the title given. Nothing is shown for no row. True
// when it was shown.
bool MostrarLlistat_Document(platform::report::Report informe, const QString& titol,
                             const ConsultaSql& consulta, const QStringList& camps,
                             const CapcaleraLlistat& capcalera);
