/*
 * Fills in the parts of the printed report that are particular to invoices. ImpressioFactura
 * bundles the print data, the report and two functions, one for the firm's block and one for the
 * customer and payment texts, and Imprimir_Factura hands that bundle to the print shared by all
 * sales documents.
 */
#include "invoices/ImpressioFactura.h"

#include "invoices/DR_Factura_Valorat.h"
#include "platform_ui/report/report.h"

using platform::report::Report;

namespace {

// The invoice writes " - " between address and phone where the other
// documents write " - Tel. ".
void BlocEmpresaFactura(Report& r, const QStringList& empresa) {
    // Positions 2, 3 and 10 of the firm's texts are the address, the phone and the invoice footer
    // text.
    LogoComentari_Document(r, empresa);
    r.setCaption(2, QStringLiteral("L_ADREÇA_EMP"),
                 empresa[2] + QStringLiteral(" - ") + empresa[3]);
    r.setCaption(4, QStringLiteral("L_FACT_PEU1_EMP"), empresa[10]);
}

void CodiClient(Report& r, const QString& nif) {
    const CodiClientImpressio codi = CodiClientImpressio_Factura(nif);
    r.setVisible(2, QStringLiteral("L_CODI_CLIENT"), codi.visible);
    r.setCaption(2, QStringLiteral("L_TXT_CODI_CLIENT"), codi.codi);
}

// None of the three lines without a payment term.
void Pagament(Report& r, const QString& nif, const QString& data, double total) {
    // The label and both texts are shown or hidden together, so no heading is left without its
    // value.
    const PagamentImpressio pagament = PagamentImpressio_Factura(nif, data, total);
    for (const char* nom : {"L_VENCIMENTS", "L_TXT_PAGAMENT", "L_TXT_VENCIMENTS"})
        r.setVisible(5, QString::fromLatin1(nom), pagament.visible);
    if (!pagament.visible)
        return;
    r.setCaption(5, QStringLiteral("L_TXT_PAGAMENT"), pagament.pagament);
    r.setCaption(5, QStringLiteral("L_TXT_VENCIMENTS"), pagament.venciments);
}

// Position 3 of the header is the customer's tax number and position 2 the date as text. An
// unreadable date makes the second step throw, which ends the print.
void ComplementFactura(Report& r, const QStringList& capcalera, double total) {
    CodiClient(r, capcalera[3]);
    Pagament(r, capcalera[3], capcalera[2], total);
}

} // namespace

// DadesImpressioFactura is initialised at compile time, so it is ready when this object is built,
// whatever order the files are initialised in.
const DefinicioImpressio ImpressioFactura{DadesImpressioFactura, &DR_Factura_Valorat,
                                          &BlocEmpresaFactura, &ComplementFactura};

bool Imprimir_Factura(int numero, const QString& empresa, int mode, bool valorat,
                      const QString& path, const platform::Recordset* peu) {
    return Imprimir_Document(ImpressioFactura, numero, empresa, mode, valorat, path, peu);
}
