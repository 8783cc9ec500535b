#pragma once

// The invoice's print data: its print table FACTURALIN_VALORAT_IMPR, its PDF
// file "F-" and the number, and what the invoice shows beyond the delivery
// note: the customer code and the customer's payment term with the due dates.

#include "sales_lines/rules/ImpressioDocument.h"

extern const DadesImpressio DadesImpressioFactura;

// The customer's code (of that tax number), shown only when the workstation's
// setting P_Codi_Client_Visible is exactly "True"; empty otherwise.
struct CodiClientImpressio {
    bool visible = false;
    QString codi;
};
CodiClientImpressio CodiClientImpressio_Factura(const QString& nif);

// The customer's payment term with its bank account, "Term (account)", and
// the due dates from the invoice's date (in the short form) and total; not
// shown without a term. Error 13 for a date that cannot be read.
struct PagamentImpressio {
    bool visible = false;
    QString pagament;
    QString venciments;
};
PagamentImpressio PagamentImpressio_Factura(const QString& nif, const QString& data, double total);
