/*
 * Pairs the print data with the layout function, not called here.
 */
#include "delivery_notes/ImpressioAlbara.h"

#include "delivery_notes/DR_Albara_Valorat.h"

const DefinicioImpressio ImpressioAlbara{DadesImpressioAlbara, &DR_Albara_Valorat};
