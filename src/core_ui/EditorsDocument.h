#pragma once

// The one way every path opens a document's editor for this workstation: its
// list's "Crear" and double-click, the payments lists, the customer's payments
// tab. Each kind has one editor; while it is open it keeps the document it
// shows, so no other document's lock is taken for it.

#include "core/TipusDocument.h"

#include <QString>
#include <functional>

// When the kind's editor is open (kind as the locks name it, "AC"): it comes
// to the front and keeps its document; a box says so when the number given
// is another one, or empty (a document still to be made). False when it is
// not open.
bool EditorDocumentObert(const QString& tipus, const QString& numero);

// True when the kind's editor is open on that document of the current firm.
bool EditorMostraDocument(const QString& tipus, const QString& numero);

// Opens the document in the kind's editor through obrir, which shows it: first
// EditorDocumentObert (then nothing more, false); else the document's lock is
// taken (error 1010 when it is refused) and obrir runs. When the editor does
// not show the document afterwards, however obrir ended, the lock goes. True
// when the editor shows it; obrir's failure reaches the caller.
bool ObrirDocumentBloquejat(const TipusDocument& tipus, const QString& numero,
                            const std::function<void()>& obrir);

// Every lock this run took that no window shows is released.
void AlliberarBloquejosSenseFinestra();
// Closes both connections (the program ends, or they close for a backup);
// first every lock this run took that no window shows is released.
void TancarConnexions();
