#include "delivery_notes/ImpressioAlbara.h"

#include "core_ui/Formulari.h"
#include "delivery_notes/DR_Albara_Valorat.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/M_Albarans.h"

const DefinicioImpressio ImpressioAlbara{.taules = &TaulesAlbara,
                                         .taulaImpressio = "ALBARALIN_VALORAT_IMPR",
                                         .finestra = "F_ALBARA",
                                         .prefixPdf = "A-",
                                         .informe = &DR_Albara_Valorat};

void OmplirImpressio_Albara(int numero, const QString& empresa) {
    OmplirImpressio_Document(ImpressioAlbara, numero, empresa);
}

bool Imprimir_Albara(int numero, const QString& empresa, int mode, const QString& path) {
    const auto* editor = qobject_cast<F_Albara*>(FormulariObert(QStringLiteral("F_Albara")));
    return Imprimir_Document(ImpressioAlbara, numero, empresa, mode, path,
                             editor ? editor->RecordsetPeu() : nullptr);
}

QStringList DadesCapcalera_Albara(int numero, const QString& empresa) {
    return DadesCapcalera_Document(TaulesAlbara, numero, empresa);
}

double TotalNetImpressio_Albara() {
    return TotalNetImpressio_Document(ImpressioAlbara);
}

bool TeDescomptes_Albara(int numero, const QString& empresa) {
    return TeDescomptes_Document(TaulesAlbara, numero, empresa);
}
