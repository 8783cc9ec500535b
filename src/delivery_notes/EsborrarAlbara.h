#pragma once

// The question and boxes of a delivery note's deletion from its list, around
// its rules (delivery_notes/rules/M_Albarans.h).

#include <QString>

// Asks, then, unless the note has payments, is in an invoice or is open in an
// editor (its lock, held while it deletes), undoes its lines and deletes it in
// one transaction (EsborrarFiles_Albara). Every refusal and failure is shown
// in a box. True when the note was deleted.
bool Esborrar_Albara(int numero, const QString& empresa);
