#pragma once

// The printed invoice: its print data (invoices/rules) laid out by
// DR_Factura_Valorat through the print every sales document shares. Beyond the
// delivery note's print it shows the firm's logo, comment and invoice footer
// text, the customer code when the workstation's setting P_Codi_Client_Visible
// is exactly "True", and the customer's payment term with its bank account and
// the due dates.

#include "invoices/rules/ImpressioFactura.h"
#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioFactura;

// Priced or not as Imprimir_Document. The VAT rows come from the footer recordset the caller hands in (the invoice
// editor's, or one the invoicing run opens on the new invoice). True when a
// PDF file was written. An invoice whose date cannot be read raises error 13
// before anything is output.
bool Imprimir_Factura(int numero, const QString& empresa, int mode, bool valorat,
                      const QString& path, const platform::Recordset* peu);
