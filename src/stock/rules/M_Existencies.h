#pragma once

// The stock list's query, its correction of units and its delete.

#include "core/Consultes.h"
#include "platform/db.h"

#include <QString>

// The current firm's stock rows with their article's and warehouse's
// descriptions (rows whose article or warehouse is missing are left out),
// sorted by article and warehouse. A filter that is not empty keeps the
// articles whose code contains it. EMPRESA_ST comes last, unshown, so that a
// corrected row is written by its whole key.
ConsultaSql SqlLlista_Stock(const QString& filtre);

// The delete question, in the user's language.
QString PreguntaEsborrar_Existencia(const QString& article, const QString& magatzem);
// Once the user has said OK to the question, deletes the current firm's stock
// row of that article and warehouse, writing no movement.
void Esborrar_Existencia(const QString& article, const QString& magatzem);

// Writes the units corrected in a stock row of the list, in one transaction;
// nothing else of the row is written. A row another workstation changed or
// deleted since the list read it is refused (err::RowChanged).
QVariant Corregir_Existencia(const platform::RowWrite& fila);
