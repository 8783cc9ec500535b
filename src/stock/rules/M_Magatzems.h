#pragma once

// The warehouses: a code table shared by every firm.

#include "core/Referencies.h"

#include <QString>

// Whether the warehouse's units may go below 0: its STOCK_NEG_ALM, Null read as
// no; no for a code that no warehouse has.
bool PermetNegatiu_Magatzem(const QString& codi);

// The code of the warehouse that code names, as the table holds it; empty
// when no warehouse has it.
QString Codi_Magatzem(const QString& codi);

// The delete question, in the current language.
QString PreguntaEsborrar_Magatzem(const QString& codi);
// Once the user has said OK to the question, deletes the warehouse unless
// something refers to it (then says nothing).
void Esborrar_Magatzem(const QString& codi);

// True when an article, a stock row, a movement or a transfer note of any firm
// names the warehouse.
bool EnUs_Magatzem(const QString& codi);
// The (table, column) pairs that check reads.
std::vector<Referencia> ReferenciesMagatzem();
