#pragma once

// Payment forms and due-date terms: the description of a term, and the
// delete of a form or a term that nothing names.

#include "core/Referencies.h"

#include <QString>

// The delete question, in the current language.
QString PreguntaEsborrar_FormaPagament(const QString& codi);
// Once the user has said OK to the question, deletes the payment form unless a payment or a
// due-date term names it (then says nothing).
void Esborrar_FormaPagament(const QString& codi);
// True when a payment of any firm or a due-date term names the form.
bool EnUs_FormaPagament(const QString& codi);
// The (table, column) pairs that check reads.
const std::vector<Referencia>& ReferenciesFormaPagament();

// The term's description; empty when no row has the code or it has none.
QString Descripcio_Venciment(const QString& codi);
// The delete question, in the current language.
QString PreguntaEsborrar_Venciment(const QString& codi);
// Once the user has said OK to the question, deletes the term unless a customer or a supplier names
// it (then says nothing).
void Esborrar_Venciment(const QString& codi);
// True when a customer or a supplier names the term.
bool EnUs_Venciment(const QString& codi);
// The (table, column) pairs that check reads.
const std::vector<Referencia>& ReferenciesVenciment();
