/*
 * Works out the customer code and the payment texts of a printed invoice. Both functions look the
 * customer up by tax number and return a struct whose visible flag tells the report whether to
 * show it.
 */
#include "invoices/rules/ImpressioFactura.h"

#include "core/Principal.h"
#include "invoices/rules/M_Factures.h"
#include "partners/rules/M_Clients.h"
#include "partners/rules/VencimentsClient.h"
#include "platform/error.h"
#include "platform/format.h"

#include <QDate>

// constinit makes the compiler refuse a value that needs run-time code, so other global objects
// can rely on this one during start-up.
constinit const DadesImpressio DadesImpressioFactura{.taules = &TaulesFactura,
                                                     .taulaImpressio = "FACTURALIN_VALORAT_IMPR",
                                                     .prefixPdf = "F-"};

// The comparison is exact, so "true" or "1" hides the code, and the customer is then not read at
// all. Position 6 of the customer's row is the code.
CodiClientImpressio CodiClientImpressio_Factura(const QString& nif) {
    if (Parametre(QStringLiteral("P_Codi_Client_Visible")) != QLatin1String("True"))
        return {};
    return {true, LlegirClient_Nif(nif)[6]};
}

PagamentImpressio PagamentImpressio_Factura(const QString& nif, const QString& data, double total) {
    const QDate dia = QDate::fromString(data, platform::shortDateFormat());
    if (!dia.isValid())
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    // Position 1 is the term and position 2 the due dates. A term "30 dies" with account "X"
    // prints as "30 dies (X)"; the account is looked up only when there is a term.
    const QStringList venciments = CalcularVenciments_Client(nif, dia, total);
    if (venciments[1].isEmpty())
        return {};
    return {true, venciments[1] + QStringLiteral(" (") + Compte_Client(nif) + QLatin1Char(')'),
            venciments[2]};
}
