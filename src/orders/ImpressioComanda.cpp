#include "orders/ImpressioComanda.h"

#include "orders/DR_Comanda_Valorat.h"

const DefinicioImpressio ImpressioComanda{DadesImpressioComanda, &DR_Comanda_Valorat};

bool Imprimir_Comanda(int numero, const QString& empresa, int mode, const QString& path,
                      const platform::Recordset* peu) {
    return Imprimir_Document(ImpressioComanda, numero, empresa, mode, path, peu);
}
