/*
 * Joins the order's print data to its report layout.
 */
#include "orders/ImpressioComanda.h"

#include "orders/DR_Comanda_Valorat.h"

const DefinicioImpressio ImpressioComanda{DadesImpressioComanda, &DR_Comanda_Valorat};
