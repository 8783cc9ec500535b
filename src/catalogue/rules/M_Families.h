#pragma once

#include "core/Referencies.h"

#include <QString>

// The delete question, in the current language.
QString PreguntaEsborrar_Familia(const QString& codi);
// Once the user has said OK to the question, deletes the family unless an article uses it (then
// says nothing).
void Esborrar_Familia(const QString& codi);
// The family's description; empty when no row has the code or it has none.
QString Descripcio_Familia(const QString& codi);
// True when an article names the family.
bool EnUs_Familia(const QString& codi);
// The (table, column) pairs that check reads.
const std::vector<Referencia>& ReferenciesFamilia();
