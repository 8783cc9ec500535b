#pragma once

#include "core/Referencies.h"

#include <QString>

// The delete question, in the current language.
QString PreguntaEsborrar_Subfamilia(const QString& codi);
// Once the user has said OK to the question, deletes the subfamily unless an article uses it (then
// says nothing).
void Esborrar_Subfamilia(const QString& codi);
// The subfamily's description; empty when no row has the code or it has none.
QString Descripcio_Subfamilia(const QString& codi);
// True when an article names the subfamily.
bool EnUs_Subfamilia(const QString& codi);
// The (table, column) pairs that check reads.
const std::vector<Referencia>& ReferenciesSubfamilia();
