#pragma once

// What the article and code-table modules share: the delete of a code that
// nothing uses and the description of a code. A module's delete question is a
// text of its own (PreguntaEsborrar_<subject>), which the window asks before
// the delete runs.

#include "core/Referencies.h"
#include "platform/db.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

// Deletes the rows of the table whose columns equal the key's values (each
// compared null-safe; a Null value names the rows whose column is Null),
// unless the code is in use, and then says nothing. The user has been asked
// already (core_ui/ConfirmarEsborrar.h asks).
using ValorClau = std::pair<const char*, QVariant>;
void EsborrarCodiSiNoEnUs(const std::function<bool()>& enUs, const char* taula,
                          const std::vector<ValorClau>& clau);
// The same for a row named by its code column alone.
void EsborrarCodiSiNoEnUs(const std::function<bool()>& enUs, const char* taula,
                          const char* columnaCodi, const QString& codi);

// The description column of the first row whose code column equals the code;
// the empty text when no row has it or its description is Null or empty.
QString DescripcioCodi(const char* taula, const char* columnaCodi, const char* columnaDescripcio,
                       const QString& codi);

// Writes a row typed or changed in a code table's grid, in one transaction;
// a change of its code while a table of `referencies` names the former code
// is refused (RefusarCodiEnUs, core/DesarFila.h). Returns what the write
// returns.
QVariant DesarCodi_Taula(const platform::RowWrite& fila, const char* columnaCodi,
                         const std::vector<Referencia>& referencies);
