#pragma once

// The question and boxes of a delivery note's deletion from its list, around
// its rules (delivery_notes/rules/M_Albarans.h).

#include <QString>

// Asks, then, unless the note has payments or is open in an editor (its lock,
// held while it deletes), deletes its footer, lines and header in one
// transaction. Every refusal and failure is shown in a box. True when the
// note was deleted.
bool Esborrar_Albara(int numero, const QString& empresa);
