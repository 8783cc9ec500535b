#pragma once

// Start-up and shut-down of the program.

enum class ResultatInici {
    Funcionant, // the main window is open and drives the program
    Acabat      // start-up failed before the main window was shown
};

// The program's entry point: paths, workstation, INI file, connections,
// settings, main window.
ResultatInici Iniciar_Aplicacio();

// Hands the windows below the document kinds the opening routines of the
// order, delivery-note and invoice editors (payments/ObrirDocument.h), the
// exit hook the refill of the pending-payments list, the
// delivery-note list its invoicing dialog, and the sales document windows
// their line editor and line move.
void FixarEditorsDocuments();

// Closes every window in turn, the shared recordsets and both connections,
// then ends the event loop. Returns false, leaving everything open, when a
// window refuses to close.
bool Tancar_Aplicacio();

// Closes every window inside the main window, the active one first; false when
// one refuses to close.
bool TancarFinestres();

// Closes the shared combo recordsets.
void TancarRecordsetsGlobals();
