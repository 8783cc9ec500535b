#pragma once

// What the customer and supplier records share: reading one column of a row
// by its key, and the address block of printed documents.

#include <QString>
#include <array>

// The text of the column of the row whose key column equals the key; empty
// for Null or when no row has the key. Table and column names come from the
// caller's code.
QString TextColumna(const char* taula, const char* clau, const char* columna, const QString& valor);

// The address block of the row of NIF_<sufix>: 0 empty, 1 tax number,
// 2 RAO_SOCIAL, 3 NOM_COMERCIAL, 4 ADREÇA, 5 CP, a blank and LOCALITAT, 6 the
// extra column (empty without one); every element empty when no row has the
// tax number and each Null read as empty text.
std::array<QString, 7> BlocAdreca(const char* taula, const char* sufix, const char* columnaExtra,
                                  const QString& nif);
