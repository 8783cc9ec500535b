#pragma once

#include "core/Referencies.h"

#include <QString>

// The delete question, in the current language.
QString PreguntaEsborrar_Iva(const QString& codi);
// Once the user has said OK to the question, deletes the VAT type unless an article or a document
// footer names it (then says nothing).
void Esborrar_Iva(const QString& codi);
// The VAT type's description; empty when no row has the code or it has none.
QString Descripcio_Iva(const QString& codi);
// The code of a VAT type with that percentage; empty when none has it.
QString CodiIva_Percentatge(double percentatge);
// True when an article or a document footer names the VAT type.
bool EnUs_Iva(const QString& codi);
// The (table, column) pairs that check reads.
std::vector<Referencia> ReferenciesIva();
