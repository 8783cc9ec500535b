#pragma once

// The one way a window's save reaches the database: the window hands the rule
// of its subject the row it changed (platform::RowWrite: the table, the key as
// read, and each column the user changed with the value it held as read and
// the value typed); the rule checks it against the stored rows and writes it,
// with whatever goes with it, in one transaction. The window learns what is
// stored after the commit, by reading its rows again.

#include "core/Referencies.h"
#include "platform/db.h"

#include <functional>

// A code changed in a row while the former code is in use elsewhere.
constexpr int ErrCodiEnUs = 1011;

// Writes the row in one transaction, the open one or one of its own, after
// the subject's check has run inside it; a failure of either leaves nothing
// written. A row with nothing changed runs nothing. Returns the number a new
// row's key took (invalid: none).
QVariant DesarFila(const platform::RowWrite& fila,
                   const std::function<void(const platform::RowWrite&)>& comprovar = {});

// The write of the row as one of a larger save, inside the transaction the
// caller owns.
QVariant EscriureFila(const platform::RowWrite& fila);

// Refuses the write (ErrCodiEnUs) when it changes the code column of a row
// whose former code a table of `referencies` still names: those rows would
// keep a code that names nothing. A change of letter case alone is the same
// code. Its text says the former code and the first table that names it.
void RefusarCodiEnUs(const platform::RowWrite& fila, const char* columnaCodi,
                     const std::vector<Referencia>& referencies);

// The refusal of that change in the interface language, as the window shows it.
QString TextCodiEnUs(const QString& codi, const QString& taula);
