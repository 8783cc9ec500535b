#include "quotes/ImpressioPressupost.h"

#include "core_ui/Formulari.h"
#include "platform_ui/report/report.h"
#include "quotes/DR_Pressupost_Valorat.h"
#include "quotes/F_Pressupost.h"
#include "quotes/rules/M_Pressupostos.h"

namespace {

// The quote's layout also shows the logo, the firm's comment and its two
// quote footer texts.
void BlocEmpresaPressupost(platform::report::Report& r, const QStringList& empresa) {
    LogoComentari_Document(r, empresa);
    r.setCaption(4, QStringLiteral("L_PRESS_PEU1_EMP"), empresa[8]);
    r.setCaption(4, QStringLiteral("L_PRESS_PEU2_EMP"), empresa[9]);
}

} // namespace

const DefinicioImpressio ImpressioPressupost{.taules = &TaulesPressupost,
                                             .taulaImpressio = "PRESSUPOSTLIN_VALORAT_IMPR",
                                             .finestra = "F_PRESSUPOST",
                                             .prefixPdf = "P-",
                                             .informe = &DR_Pressupost_Valorat,
                                             .blocEmpresa = &BlocEmpresaPressupost};

void OmplirImpressio_Pressupost(int numero, const QString& empresa) {
    OmplirImpressio_Document(ImpressioPressupost, numero, empresa);
}

bool Imprimir_Pressupost(int numero, const QString& empresa, int mode, const QString& path) {
    const auto* editor =
        qobject_cast<F_Pressupost*>(FormulariObert(QStringLiteral("F_Pressupost")));
    return Imprimir_Document(ImpressioPressupost, numero, empresa, mode, path,
                             editor ? editor->RecordsetPeu() : nullptr);
}

QStringList DadesCapcalera_Pressupost(int numero, const QString& empresa) {
    return DadesCapcalera_Document(TaulesPressupost, numero, empresa);
}

double TotalNetImpressio_Pressupost() {
    return TotalNetImpressio_Document(ImpressioPressupost);
}
