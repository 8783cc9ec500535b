/*
 * Fits the shared document deletion with the invoice's tables, texts, payment check and row
 * deletion, then settles the payment flags once it has succeeded.
 */
#include "invoices/EsborrarFactura.h"

#include "core/Errors.h"
#include "invoices/rules/M_Factures.h"
#include "payments/rules/M_Pagaments.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/EsborrarDocument.h"

bool Esborrar_Factura(int numero, const QString& empresa) {
    const bool esborrada = Esborrar_Document(
        TaulesFactura, numero, empresa,
        {"Segur d'esborrar la Factura ", "¿Seguro de eliminar la Factura ",
         "Are you sure to delete Invoice ", "No es pot esborrar la Factura ",
         "¡¡¡ No se puede eliminar la Factura ", "Unable to delete Invoice "},
        [&] { EsborrarFiles_Factura(numero, empresa); },
        [&] { return RefusarPerPagaments_Document(QString::fromLatin1(PagamentFactura), numero); });
    if (esborrada) {
        // The invoice is already gone here, so an AppError is shown and goes no further, and the
        // caller still gets true.
        try {
            ActualitzarFlagsEsborrada_Factura(numero);
        } catch (const platform::AppError& error) {
            MostrarError(error, platform::dialogs::Icon::Critical);
        }
    }
    return esborrada;
}
