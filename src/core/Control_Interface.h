#pragma once

// The entry and exit hooks every business window passes through, and the two
// texts that tell a window why and for whom it was opened.

#include <QString>

// How the window was opened: the list's name and ";NEW" or ";EDIT" for a
// document, a picker's target ("F_ARTICLE;FAMILIA_ART"). Compared exactly.
inline QString ContextObertura;
// The target of the other pickers ("F_CLIENT;CP_CLI"), the document that opens
// a line editor ("F_PRESSUPOST"), the print mode. Compared exactly.
inline QString ContextSeleccio;
// The 1-based position a list had before it was re-read (0: no current row).
inline int PosicioLlista = 0;

// Right after a window is shown: translates it and disables the window it
// covers. Names the hooks do not know are left alone.
void EntrarFormulari(const QString& name);
// From a window's Unload: enables the window it covered again, re-reading it
// on the same row when it is a list, and closes the search window.
void SortirFormulari(const QString& name);
