#pragma once

// The questions and boxes of an order's deletion, asked and shown by the order
// windows around its rules (orders/rules/M_Comandes.h).

#include <QString>

// Asks, then, unless the order has payments or is open in an editor (its
// lock, held while it deletes), deletes it in one transaction
// (EsborrarFiles_Comanda). Every refusal and failure is shown in a box. True
// when the order was deleted.
bool Esborrar_Comanda(int numero, const QString& empresa);

// The question the editor asks before it deletes a line; true on OK.
bool PreguntarEsborrarLinia_Comanda(int linia);
