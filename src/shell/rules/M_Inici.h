#pragma once

// What a log-in does to the database beyond the user's own rows.

#include "core/TipusDocument.h"

#include <QList>

// The kinds of document the program keeps (quotes, orders, delivery notes,
// invoices, purchase notes, transfer notes), each stated in its own rules.
const QList<const TipusDocument*>& TipusDocuments();
// Hands those kinds, once at start-up before any document is read, to the
// rules below them that work over every kind of the chain: the payments.
void FixarTipus_Documents();

// After each log-in: the locks this workstation still holds, left by a run
// that ended without closing its windows, are deleted, and with them the
// empty documents under them, as their editors' closing would have deleted
// them (EsborrarBloquejosIBuits_Equip).
void AlliberarSessioAnterior();
