/*
 * Names the print table and PDF prefix; taking only the tables' address keeps this
 * constant-initialised.
 */
#include "delivery_notes/rules/ImpressioAlbara.h"

#include "delivery_notes/rules/M_Albarans.h"

constinit const DadesImpressio DadesImpressioAlbara{.taules = &TaulesAlbara,
                                                    .taulaImpressio = "ALBARALIN_VALORAT_IMPR",
                                                    .prefixPdf = "A-"};
