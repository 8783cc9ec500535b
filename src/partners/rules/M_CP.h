#pragma once

// The postal-code directory: the town of a code, and the delete of a code and
// town that no customer, supplier or firm carries.

#include "core/Referencies.h"

#include <QString>
#include <QVariant>

// The town of the first row the query returns for the code; empty when no row
// has the code or that row has no town.
QString Localitat_CP(const QString& codi);
// The delete question, in the current language.
QString PreguntaEsborrar_CP(const QString& codi);
// Once the user has said OK to the question (which names the code only),
// deletes the row of that code and town unless the code is in use (then says
// nothing). A Null town names the row that has none.
void Esborrar_CP(const QString& codi, const QVariant& localitat);
// True when a customer, a supplier or a firm carries the code, whatever town.
bool EnUs_CP(const QString& codi);
// The (table, column) pairs that check reads.
const std::vector<Referencia>& ReferenciesCP();
