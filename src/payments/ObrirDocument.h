#pragma once

// Opens an order, delivery note or invoice in its editor from the windows that
// sit below the document kinds: the payments lists and the customer's payments
// tab, always for editing. Each kind's own opening routine (lock, show,
// refusal box) is registered at start-up by the program above them all.

#include "core/TipusDocument.h"

#include <QString>
#include <functional>

using EditorDocument = std::function<void(int numero)>;

// Registers the opening routine of a kind that has payments, under its payment
// kind ("P", "A", "F"); an empty one removes it.
void FixarEditor_Document(const TipusDocument& tipus, EditorDocument editor);
// Opens the document through its kind's routine; false, opening nothing, when
// no routine is registered for that kind. A user without access to the kind
// gets the rights' box, and nothing is opened or locked; a read-only right
// opens the editor read-only, as from the kind's own list.
bool ObrirDocument_Pagament(const QString& tipus, int numero);
// The same from a row of a payments list: a refused lock (error 1010) is
// shown in the lock box and opens nothing; any other failure reaches the
// caller.
void ObrirDocumentLlista_Pagament(const QString& tipus, int numero);
