#pragma once

// The question and boxes of a purchase note's deletion from its list, around
// its rules (purchases/rules/M_AlbCompres.h).

#include <QString>

// Asks, then under the note's lock deletes footer, lines and header
// (Esborrar_Document). The stock the lines brought in stays.
bool Esborrar_AlbCompra(const QString& numero, const QString& empresa);
