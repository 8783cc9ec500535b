#pragma once

// The quote list's query.

#include "core/Consultes.h"

// The quote list (PRESSUPOSTCAP, PRESSUPOSTLIN).
ConsultaSql SqlLlista_Pressupostos(const FiltresDocument& filtres);
