#pragma once

#include "core/Referencies.h"

#include <QString>

// Asks, then deletes the VAT type unless an article or a document footer
// names it (then says nothing).
void Esborrar_Iva(const QString& codi);
// The VAT type's description; empty when no row has the code or it has none.
QString Descripcio_Iva(const QString& codi);
// The code of a VAT type with that percentage; empty when none has it.
QString CodiIva_Percentatge(double percentatge);
// True when an article or a document footer names the VAT type.
bool EnUs_Iva(const QString& codi);
// The (table, column) pairs that check reads.
const std::vector<Referencia>& ReferenciesIva();
