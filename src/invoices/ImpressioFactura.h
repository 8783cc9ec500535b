#pragma once

// The printed invoice: its print table FACTURALIN_VALORAT_IMPR, its layout
// DR_Factura_Valorat and its PDF file "F-" and the number, through the print
// every sales document shares. Beyond the delivery note's print it shows the
// firm's logo, comment and invoice footer text, the customer code when the
// workstation's setting P_Codi_Client_Visible is exactly "True", and the
// customer's payment term with its bank account and the due dates.

#include "sales_lines/ImpressioDocument.h"

extern const DefinicioImpressio ImpressioFactura;

void OmplirImpressio_Factura(int numero, const QString& empresa);
// The VAT rows come from the footer recordset the caller hands in (the invoice
// editor's, or one the invoicing run opens on the new invoice). True when a
// PDF file was written. An invoice whose date cannot be read raises error 13
// before anything is output.
bool Imprimir_Factura(int numero, const QString& empresa, int mode, const QString& path,
                      const platform::Recordset* peu);
QStringList DadesCapcalera_Factura(int numero, const QString& empresa);
double TotalNetImpressio_Factura();
bool TeDescomptes_Factura(int numero, const QString& empresa);
