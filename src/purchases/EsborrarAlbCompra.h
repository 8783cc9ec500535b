#pragma once

// The question and boxes of a purchase note's deletion from its list, around
// its rules (purchases/rules/M_AlbCompres.h).

#include <QString>

// Asks, then, unless the note is open in an editor (its lock, held while it
// deletes) or taking its goods back out would leave a warehouse below zero
// (RefusarEsborrar_AlbCompra), takes its lines' units back out of stock and
// deletes it in one transaction (EsborrarFiles_AlbCompra). Every refusal and
// failure is shown in a box. True when the note was deleted.
bool Esborrar_AlbCompra(const QString& numero, const QString& empresa);
