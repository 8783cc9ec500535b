#pragma once

// The entry and exit hooks every business window passes through.

#include <QString>
#include <functional>

class QWidget;

// Right after a window is shown: translates it and disables the window it
// covers. Names the hooks do not know are left alone.
void EntrarFormulari(const QString& name);
// From a window's Unload: enables the window it covered again, re-reading it
// on the same row when it is a list, and closes the search window.
void SortirFormulari(const QString& name);

// The window that one covers while it is open, where its name does not say
// which: a line editor covers the document whose line it edits. Given before
// the window is shown; forgotten as it goes.
void FixarFinestraCoberta(QWidget* finestra, QWidget* coberta);

// The window that takes the input in the chain of that one: the window
// itself, or, while it is disabled under a window it opened (a search window
// under its list, a list under its document), the newest window of the chain.
QWidget* FinestraDavant(QWidget* window);

// The control that had the keyboard in the window when a window it opened
// disabled it, handed over once: it takes the keyboard again when the window
// comes back. None when it has gone or the window was not covered.
QWidget* TeclatAbansDeCobrir(const QWidget* window);

// Refills the pending-payments work table for the pending-payments list
// handed, by its own customer filter: the exit hook runs it before it
// re-reads that list. The payments subsystem gives it at start-up.
void FixarOmplirPendents(std::function<void(QWidget* llista)> omplir);
