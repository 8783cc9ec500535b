#pragma once

// What the article and code-table modules share: the delete question, the
// delete of a code that nothing uses and the description of a code.

#include "core/M_Idiomes.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

// Asks the question (OK and Cancel, no icon, title "Pelvanor"); on OK deletes
// the rows of the table whose column equals the code, unless the code is in
// use, and then says nothing.
void EsborrarSiNoEnUs(const QString& pregunta, const std::function<bool()>& enUs, const char* taula,
                      const char* columnaCodi, const QString& codi);

// A column of the row to delete and its value; a Null value names the rows
// whose column is Null.
using ValorClau = std::pair<const char*, QVariant>;
// The same for a row named by several columns, each compared null-safe.
void EsborrarSiNoEnUs(const QString& pregunta, const std::function<bool()>& enUs, const char* taula,
                      const std::vector<ValorClau>& clau);

// The description column of the first row whose code column equals the code;
// the empty text when no row has it or its description is Null or empty.
QString DescripcioCodi(const char* taula, const char* columnaCodi, const char* columnaDescripcio,
                       const QString& codi);
