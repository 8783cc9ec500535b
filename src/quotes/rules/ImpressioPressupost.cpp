/*
 * Defines the quote's print data as a compile-time constant; constinit makes it ready before
 * ImpressioPressupost, a global in another file, is initialised from it.
 */
#include "quotes/rules/ImpressioPressupost.h"

#include "quotes/rules/M_Pressupostos.h"

constinit const DadesImpressio DadesImpressioPressupost{.taules = &TaulesPressupost,
                                                        .taulaImpressio =
                                                            "PRESSUPOSTLIN_VALORAT_IMPR",
                                                        .prefixPdf = "P-"};
