/*
 * Holds the order's print settings; constinit guarantees they are set before any dynamic
 * initialisation reads them.
 */
#include "orders/rules/ImpressioComanda.h"

#include "orders/rules/M_Comandes.h"

constinit const DadesImpressio DadesImpressioComanda{.taules = &TaulesComanda,
                                                     .taulaImpressio = "COMANDALIN_VALORAT_IMPR",
                                                     .prefixPdf = "C-"};
