#include "purchases/ImpressioAlbCompra.h"

#include "core/M_Idiomes.h"
#include "core_ui/Control_Interface.h"
#include "delivery_notes/ImpressioAlbara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "partners/rules/M_Proveidors.h"
#include "platform/format.h"
#include "platform_ui/report/report.h"
#include "platform_ui/report/sink.h"
#include "purchases/DR_FactCompra_Valorat.h"
#include "purchases/rules/M_AlbCompres.h"

using platform::report::Report;

const DefinicioImpressio ImpressioAlbCompra{.taules = &TaulesAlbara,
                                            .taulaImpressio = "ALBARALIN_VALORAT_IMPR",
                                            .finestra = "F_ALBCOMPRA",
                                            .prefixPdf = "",
                                            .informe = &DR_FactCompra_Valorat};

void OmplirImpressio_AlbCompra(const QString& numero, const QString& empresa) {
    CopiarImpressio_Document(
        ImpressioAlbCompra,
        {QStringLiteral("LIN_AL"), QStringLiteral("ARTICLE_AL"), QStringLiteral("DESCRIPCIO_AL"),
         QStringLiteral("UNITATS_AL"), QStringLiteral("PREU_UNITARI_AL"),
         QStringLiteral("TOTAL_IMPORT_AL")},
        {QStringLiteral("SELECT LIN_ACL, ARTICLE_ACL, DESCRIPCIO_ACL, UNITATS_ACL, COST_ACL, "
                        "IMPORT_NET_ACL FROM ALBCOMPRALIN WHERE NUMALB_ACL = ? AND EMPRESA_ACL = ? "
                        "ORDER BY LIN_ACL"),
         {numero, empresa}});
}

void Imprimir_AlbCompra(const QString& numero, const QString& empresa,
                        const platform::Recordset* peu) {
    ImprimirTaula_Document(ImpressioAlbCompra, peu, [&](Report& informe) {
        const DadesAlbCompra cap = DadesCapcalera_AlbCompra(numero, empresa);
        BlocDocument_Impressio(informe, cap[0], cap[2], cap[4], LlegirProveidor_Nif(cap[3]));
        const bool valorat = ContextSeleccio == ContextImpressio(ImpressioAlbCompra, "VALORAT");
        for (const char* caixa : {"TXT_UNITATS_AL", "TXT_PREU_UNITARI_AL", "TXT_TOTAL_IMPORT_AL"})
            informe.setFormat(3, QString::fromLatin1(caixa), QStringLiteral("#,##0.00;; "));
        // Shown in the layout already: no print mode hides them.
        if (valorat)
            for (const char* caixa : {"TXT_PREU_UNITARI_AL", "TXT_TOTAL_IMPORT_AL"})
                informe.setVisible(3, QString::fromLatin1(caixa), true);
        informe.setCaption(5, QStringLiteral("L_NETO_IMP"),
                           platform::format(TotalNetImpressio_Albara(), "#,##0.00"));
        FilesIva_Impressio(informe, TaulesAlbCompra, peu);
        // Printed to a file, it is named by its kind, as its window is.
        informe.setFileName(TextIdioma("Albarà de Compra", "Albarán de Compra", "Purchase Note") +
                            QLatin1Char(' ') + numero);
        platform::report::print(informe);
        return false;
    });
}
