#include "quotes/ImpressioPressupost.h"

#include "platform_ui/report/report.h"
#include "quotes/DR_Pressupost_Valorat.h"

namespace {

// The quote's layout also shows the logo, the firm's comment and its two
// quote footer texts.
void BlocEmpresaPressupost(platform::report::Report& r, const QStringList& empresa) {
    LogoComentari_Document(r, empresa);
    r.setCaption(4, QStringLiteral("L_PRESS_PEU1_EMP"), empresa[8]);
    r.setCaption(4, QStringLiteral("L_PRESS_PEU2_EMP"), empresa[9]);
}

} // namespace

const DefinicioImpressio ImpressioPressupost{DadesImpressioPressupost, &DR_Pressupost_Valorat,
                                             &BlocEmpresaPressupost};
