/*
 * Pairs the purchase note's print data with the layout it is printed on, and runs the print.
 * ImprimirTaula_Document is given that pair and a callback that fills in the heading, the number
 * formats and the VAT totals before the report is printed.
 */
#include "purchases/ImpressioAlbCompra.h"

#include "core/M_Idiomes.h"
#include "partners/rules/M_Proveidors.h"
#include "platform_ui/report/report.h"
#include "platform_ui/report/sink.h"
#include "purchases/DR_FactCompra_Valorat.h"
#include "purchases/rules/M_AlbCompres.h"
#include "sales_lines/ImpressioDocument.h"

using platform::report::Report;

const DefinicioImpressio ImpressioAlbCompra{DadesImpressioAlbCompra, &DR_FactCompra_Valorat};

void Imprimir_AlbCompra(const QString& numero, const QString& empresa,
                        const platform::Recordset* peu) {
    ImprimirTaula_Document(ImpressioAlbCompra, empresa, peu, [&](Report& informe) {
        // The supplier's tax number, cap[3], serves only to look up the text for the last
        // argument; number, date and remarks go in as read.
        const DadesAlbCompra cap = DadesCapcalera_AlbCompra(numero, empresa);
        BlocDocument_Impressio(informe, cap[0], cap[2], cap[4], LlegirProveidor_Nif(cap[3]));
        for (const char* caixa : {"TXT_UNITATS_AL", "TXT_PREU_UNITARI_AL", "TXT_TOTAL_IMPORT_AL"})
            informe.setFormat(3, QString::fromLatin1(caixa), QStringLiteral("#,##0.00;; "));
        // The totals come from the footer recordset passed in, not from a fresh query.
        Totals_Impressio(informe, ImpressioAlbCompra, TaulesAlbCompra, peu);
        // Printed to a file, it is named by its kind, as its window is.
        informe.setFileName(TextIdioma("Albarà de Compra", "Albarán de Compra", "Purchase Note") +
                            QLatin1Char(' ') + numero);
        platform::report::print(informe);
        return false;
    });
}
