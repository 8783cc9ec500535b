#pragma once

#include "core/Referencies.h"

#include <QString>

// The delete question, in the current language.
QString PreguntaEsborrar_Marca(const QString& codi);
// Once the user has said OK to the question, deletes the brand unless an article uses it (then says
// nothing).
void Esborrar_Marca(const QString& codi);
// The brand's description; empty when no row has the code or it has none.
QString Descripcio_Marca(const QString& codi);
// True when an article names the brand.
bool EnUs_Marca(const QString& codi);
// The (table, column) pairs that check reads.
const std::vector<Referencia>& ReferenciesMarca();
