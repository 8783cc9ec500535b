#include "orders/rules/ImpressioComanda.h"

#include "orders/rules/M_Comandes.h"

constinit const DadesImpressio DadesImpressioComanda{.taules = &TaulesComanda,
                                                     .taulaImpressio = "COMANDALIN_VALORAT_IMPR",
                                                     .finestra = "F_COMANDA",
                                                     .prefixPdf = "C-"};

void OmplirImpressio_Comanda(int numero, const QString& empresa) {
    OmplirImpressio_Document(DadesImpressioComanda, numero, empresa);
}

double TotalNetImpressio_Comanda() {
    return TotalNetImpressio_Document(DadesImpressioComanda);
}

bool TeDescomptes_Comanda(int numero, const QString& empresa) {
    return TeDescomptes_Document(TaulesComanda, numero, empresa);
}
