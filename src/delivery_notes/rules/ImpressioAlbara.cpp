#include "delivery_notes/rules/ImpressioAlbara.h"

#include "delivery_notes/rules/M_Albarans.h"

constinit const DadesImpressio DadesImpressioAlbara{.taules = &TaulesAlbara,
                                                    .taulaImpressio = "ALBARALIN_VALORAT_IMPR",
                                                    .finestra = "F_ALBARA",
                                                    .prefixPdf = "A-"};

void OmplirImpressio_Albara(int numero, const QString& empresa) {
    OmplirImpressio_Document(DadesImpressioAlbara, numero, empresa);
}

QStringList DadesCapcalera_Albara(int numero, const QString& empresa) {
    return DadesCapcalera_Document(TaulesAlbara, numero, empresa);
}

double TotalNetImpressio_Albara() {
    return TotalNetImpressio_Document(DadesImpressioAlbara);
}

bool TeDescomptes_Albara(int numero, const QString& empresa) {
    return TeDescomptes_Document(TaulesAlbara, numero, empresa);
}
