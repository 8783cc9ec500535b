#pragma once

// The suppliers' records, PROVEIDORS. Every routine works on Connexio; all but
// Esborrar_Proveidor let a failure reach their caller.

#include "core/Consultes.h"

#include <QString>
#include <array>

namespace platform {
struct RowWrite;
}

// The supplier block of a printed purchase note: 0 empty, 1 tax number,
// 2 company name, 3 trade name, 4 address, 5 postal code, a blank and town,
// 6 empty; every element empty when no supplier has the tax number.
using BlocProveidor = std::array<QString, 7>;

// Creates a supplier under the lowest free ten-digit key and returns the key.
QString Crear_Proveidor();

// The delete question, in the current language.
QString PreguntaEsborrar_Proveidor(const QString& nif);
// Once the user has said OK to the question, deletes the supplier unless a
// purchase note or an article names it (then says nothing). A failure is told
// as number, "-" and description, and deletes nothing.
void Esborrar_Proveidor(const QString& nif);

// True when a purchase note or an article names the supplier.
bool EnUs_Proveidor(const QString& nif);
// Writes what the supplier window changed in the supplier's row, in one
// transaction; a change of tax number while the supplier is in use is refused.
void Desar_Proveidor(const platform::RowWrite& canvis);

// The company name; empty for Null or when no supplier has the tax number.
QString RaoSocial_Proveidor(const QString& nif);
BlocProveidor LlegirProveidor_Nif(const QString& nif);
// 1 when the supplier's purchase notes charge VAT; 0 for no, Null or no row.
int AplicaIVA_Proveidor(const QString& nif);

// The supplier window's row.
ConsultaSql SqlFitxa_Proveidor(const QString& nif);
