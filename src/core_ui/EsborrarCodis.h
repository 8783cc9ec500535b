#pragma once

// The delete question of a code table's row, asked before the delete of a
// code that nothing uses (core/TaulesCodis.h).

#include "core/TaulesCodis.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

// Asks the question (OK and Cancel, no icon, title "Pelvanor"); on OK deletes
// the rows of the table whose column equals the code, unless the code is in
// use, and then says nothing.
void EsborrarSiNoEnUs(const QString& pregunta, const std::function<bool()>& enUs, const char* taula,
                      const char* columnaCodi, const QString& codi);
// The same for a row named by several columns, each compared null-safe.
void EsborrarSiNoEnUs(const QString& pregunta, const std::function<bool()>& enUs, const char* taula,
                      const std::vector<ValorClau>& clau);
