#pragma once

// The stock list's query and its delete.

#include "core/Consultes.h"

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
