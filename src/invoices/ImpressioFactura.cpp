#include "invoices/ImpressioFactura.h"

#include "core/Principal.h"
#include "invoices/DR_Factura_Valorat.h"
#include "invoices/rules/M_Factures.h"
#include "partners/rules/M_Clients.h"
#include "partners/rules/VencimentsClient.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform_ui/report/report.h"

#include <QDate>

using platform::report::Report;

namespace {

// The invoice writes " - " between address and phone where the other
// documents write " - Tel. ".
void BlocEmpresaFactura(Report& r, const QStringList& empresa) {
    LogoComentari_Document(r, empresa);
    r.setCaption(2, QStringLiteral("L_ADREÇA_EMP"),
                 empresa[2] + QStringLiteral(" - ") + empresa[3]);
    r.setCaption(4, QStringLiteral("L_FACT_PEU1_EMP"), empresa[10]);
}

void CodiClient(Report& r, const QString& nif) {
    const bool visible =
        Parametre(QStringLiteral("P_Codi_Client_Visible")) == QLatin1String("True");
    r.setVisible(2, QStringLiteral("L_CODI_CLIENT"), visible);
    r.setCaption(2, QStringLiteral("L_TXT_CODI_CLIENT"),
                 visible ? LlegirClient_Nif(nif)[6] : QString());
}

// The payment term with the customer's bank account and the due dates from the
// invoice's date and total; none of the three lines without a term.
void Pagament(Report& r, const QString& nif, const QString& data, double total) {
    const QDate dia = QDate::fromString(data, platform::shortDateFormat());
    if (!dia.isValid())
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    const QStringList venciments = CalcularVenciments_Client(nif, dia, total);
    const bool visible = !venciments[1].isEmpty();
    for (const char* nom : {"L_VENCIMENTS", "L_TXT_PAGAMENT", "L_TXT_VENCIMENTS"})
        r.setVisible(5, QString::fromLatin1(nom), visible);
    if (!visible)
        return;
    r.setCaption(5, QStringLiteral("L_TXT_PAGAMENT"),
                 venciments[1] + QStringLiteral(" (") + Compte_Client(nif) + QLatin1Char(')'));
    r.setCaption(5, QStringLiteral("L_TXT_VENCIMENTS"), venciments[2]);
}

void ComplementFactura(Report& r, const QStringList& capcalera, double total) {
    CodiClient(r, capcalera[3]);
    Pagament(r, capcalera[3], capcalera[2], total);
}

} // namespace

const DefinicioImpressio ImpressioFactura{.taules = &TaulesFactura,
                                          .taulaImpressio = "FACTURALIN_VALORAT_IMPR",
                                          .finestra = "F_FACTURA",
                                          .prefixPdf = "F-",
                                          .informe = &DR_Factura_Valorat,
                                          .blocEmpresa = &BlocEmpresaFactura,
                                          .complement = &ComplementFactura};

void OmplirImpressio_Factura(int numero, const QString& empresa) {
    OmplirImpressio_Document(ImpressioFactura, numero, empresa);
}

bool Imprimir_Factura(int numero, const QString& empresa, int mode, const QString& path,
                      const platform::Recordset* peu) {
    return Imprimir_Document(ImpressioFactura, numero, empresa, mode, path, peu);
}

QStringList DadesCapcalera_Factura(int numero, const QString& empresa) {
    return DadesCapcalera_Document(TaulesFactura, numero, empresa);
}

double TotalNetImpressio_Factura() {
    return TotalNetImpressio_Document(ImpressioFactura);
}

bool TeDescomptes_Factura(int numero, const QString& empresa) {
    return TeDescomptes_Document(TaulesFactura, numero, empresa);
}
