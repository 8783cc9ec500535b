#include "quotes/rules/ImpressioPressupost.h"

#include "quotes/rules/M_Pressupostos.h"

constinit const DadesImpressio DadesImpressioPressupost{.taules = &TaulesPressupost,
                                                        .taulaImpressio =
                                                            "PRESSUPOSTLIN_VALORAT_IMPR",
                                                        .finestra = "F_PRESSUPOST",
                                                        .prefixPdf = "P-"};

void OmplirImpressio_Pressupost(int numero, const QString& empresa) {
    OmplirImpressio_Document(DadesImpressioPressupost, numero, empresa);
}

QStringList DadesCapcalera_Pressupost(int numero, const QString& empresa) {
    return DadesCapcalera_Document(TaulesPressupost, numero, empresa);
}

double TotalNetImpressio_Pressupost() {
    return TotalNetImpressio_Document(DadesImpressioPressupost);
}
