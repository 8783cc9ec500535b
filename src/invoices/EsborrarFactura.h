#pragma once

// The question and boxes of an invoice's deletion from its list, around its
// rules (invoices/rules/M_Factures.h).

#include <QString>

// Asks, then, unless the invoice has payments or is open in an editor (its
// lock, held while it deletes), deletes it in one transaction
// (EsborrarFiles_Factura), then settles its own payment flags
// (ActualitzarFlagsEsborrada_Factura, whose failure is shown with the
// critical icon). Every refusal and failure is shown in a box. True when the
// invoice was deleted.
bool Esborrar_Factura(int numero, const QString& empresa);
