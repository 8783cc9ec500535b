#pragma once

// The order list's query and the order lines still to serve.

#include "core/Consultes.h"

#include <QVariant>

// The order list (COMANDACAP, COMANDALIN).
ConsultaSql SqlLlista_Comandes(const FiltresDocument& filtres);

// The order lines of the current firm still to serve to the customer: lines
// with units left (UNITATS_CL - SERVIDES_CL as PENDENTS) of orders not
// complete, oldest order first (then by number and line). A code or
// description pattern that is empty or "%" adds nothing; any other keeps the
// lines whose ARTICLE_CL, respectively DESCRIPCIO_CL, holds it. A Null
// customer lists nothing.
ConsultaSql ConsultaPendents_Comanda(const QVariant& client, const QString& codi,
                                     const QString& descripcio);
