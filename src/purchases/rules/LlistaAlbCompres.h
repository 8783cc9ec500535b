#pragma once

// The purchase note list's query.

#include "core/Consultes.h"

// The purchase note list (ALBCOMPRACAP, ALBCOMPRALIN), with the supplier's
// name from PROVEIDORS: a note without a supplier, or whose supplier is gone,
// is not listed.
ConsultaSql SqlLlista_AlbCompra(const FiltresDocument& filtres);
