#pragma once

// Payments received against the current firm's sales documents: table
// PAGAMENTS, one row per payment, by document kind ("P" order, "A" delivery
// note, "F" invoice), number and firm.

#include <QString>

// True when the document of the current firm has at least one payment. Until
// the payments table is installed no document has any.
bool TePagaments_Document(const QString& tipus, int numero);
// A document deleted from its list that has payments: shows the refusal "No
// es pot esborrar. Hi ha pagaments!" (critical icon) and answers true; false
// when it has none.
bool RefusarPerPagaments_Document(const QString& tipus, int numero);
