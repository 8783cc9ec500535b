#include "orders/ImpressioComanda.h"

#include "core_ui/Formulari.h"
#include "orders/DR_Comanda_Valorat.h"
#include "orders/F_Comanda.h"
#include "orders/rules/M_Comandes.h"

const DefinicioImpressio ImpressioComanda{.taules = &TaulesComanda,
                                          .taulaImpressio = "COMANDALIN_VALORAT_IMPR",
                                          .finestra = "F_COMANDA",
                                          .prefixPdf = "C-",
                                          .informe = &DR_Comanda_Valorat};

void OmplirImpressio_Comanda(int numero, const QString& empresa) {
    OmplirImpressio_Document(ImpressioComanda, numero, empresa);
}

bool Imprimir_Comanda(int numero, const QString& empresa, int mode, const QString& path) {
    const auto* editor = qobject_cast<F_Comanda*>(FormulariObert(QStringLiteral("F_Comanda")));
    return Imprimir_Document(ImpressioComanda, numero, empresa, mode, path,
                             editor ? editor->RecordsetPeu() : nullptr);
}

double TotalNetImpressio_Comanda() {
    return TotalNetImpressio_Document(ImpressioComanda);
}

bool TeDescomptes_Comanda(int numero, const QString& empresa) {
    return TeDescomptes_Document(TaulesComanda, numero, empresa);
}
