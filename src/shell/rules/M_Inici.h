#pragma once

// What a log-in does to the database beyond the user's own rows.

// Hands core the kinds of document the program keeps (quotes, orders,
// delivery notes, invoices, purchase notes, transfer notes), each stated in
// its own rules, for the rules below them that work over every kind
// (TipusDocuments): the payments, the in-use checks. Once at start-up before
// any document is read, and by the installer before it fills their columns.
void FixarTipus_Documents();

// After each log-in: the locks this workstation still holds, left by a run
// that ended without closing its windows, are deleted, and with them the
// empty documents under them, as their editors' closing would have deleted
// them (EsborrarBloquejosIBuits_Equip).
void AlliberarSessioAnterior();
