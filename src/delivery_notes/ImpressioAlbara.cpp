#include "delivery_notes/ImpressioAlbara.h"

#include "delivery_notes/DR_Albara_Valorat.h"

const DefinicioImpressio ImpressioAlbara{DadesImpressioAlbara, &DR_Albara_Valorat};

bool Imprimir_Albara(int numero, const QString& empresa, int mode, const QString& path,
                     const platform::Recordset* peu) {
    return Imprimir_Document(ImpressioAlbara, numero, empresa, mode, path, peu);
}
