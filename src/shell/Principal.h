#pragma once

// Start-up and shut-down of the program.

enum class ResultatInici {
    Funcionant, // the main window is open and drives the program
    Acabat      // start-up failed before the main window was shown
};

// The program's entry point: paths, workstation, INI file, connections, the
// program folder reserved for this copy of the program (a second copy started
// from it ends with the start-up box), settings, main window.
ResultatInici Iniciar_Aplicacio();
// The program's start-up as it runs: the design's font and the start-up's
// language (Catalan until a user logs in), then Iniciar_Aplicacio.
ResultatInici Arrencar_Aplicacio();

// Hands core the kinds of document (FixarTipus_Documents), and the
// windows below the document kinds the opening routines of the order,
// delivery-note and invoice editors (payments/ObrirDocument.h), the exit hook
// the refill of the pending-payments list, the delivery-note list its
// invoicing dialog, and the sales document windows their line editor and line
// move.
void FixarEditorsDocuments();

// Closes every window in turn, the shared recordsets and both connections,
// then ends the event loop. Returns false, leaving everything open, when a
// window refuses to close.
bool Tancar_Aplicacio();

// A request from the system to end the program (SIGTERM: a desktop's log-out,
// a "kill"; SIGINT: Ctrl+C in its terminal; SIGHUP: its terminal closed)
// closes it as closing its main window does, whatever dialog is open: the
// dialogs are closed as their close buttons close them, then each window
// saves, releases its lock and deletes its document when empty, and the
// connections close. Before the main window exists the program just ends.
void AtendrePeticioFi();

// Closes every window inside the main window, the active one first; false when
// one refuses to close.
bool TancarFinestres();

// Closes the shared combo recordsets.
void TancarRecordsetsGlobals();
