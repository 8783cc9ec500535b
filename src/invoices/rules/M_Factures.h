#pragma once

// Invoices: a header (FACTURACAP), numbered lines (FACTURALIN) and a VAT
// footer (FACTURAPEU), numbered per firm; 0 is a pro-forma invoice's number.
// An invoice made from delivery notes is the one their NUMFAC_AC names, in
// decimal digits, within the firm.

#include "sales_lines/rules/DocumentVenda.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QDate>
#include <QString>

extern const TipusDocument TipusFactura;
extern const TaulesDocument TaulesFactura;
// A written invoice line takes its units out of stock and settles the
// chain's payment flags (ServirLiniaNova_Factura). In the line editor the
// lines of an invoice made from delivery notes no longer change, and a line's
// units move stock ("F") unless the invoicing run copied it
// (LiniaMouStock_Factura).
extern const PassosLinia PassosLinia_Factura;

// The lock kind and the payment kind of an invoice.
inline constexpr const char* BloqueigFactura = "F";
inline constexpr const char* PagamentFactura = "F";

// Inserts a header for the current firm, dated today, under the firm's next
// number, and returns the number; error 1010 "Empresa" when there is no
// current firm. No lock is taken.
int Crear_Factura(const QDate& avui = QDate::currentDate());
// The highest number of the firm's invoices + 1; 1 for none, and for a
// pro-forma 0 alone.
int SeguentNumero_Factura(const QString& empresa);
int SeguentLinia_Factura(int numero, const QString& empresa);
bool Existeix_Factura(int numero, const QString& empresa);
bool TeLinies_Factura(int numero, const QString& empresa);
// Deletes the invoice, inside the caller's transaction, when it has neither
// lines nor payments, and frees its delivery notes as every deletion of an
// invoice does (EsborrarFiles_Factura).
bool EsborrarBuit_Factura(const QString& numero, const QString& empresa);
// True when a delivery note of the firm names the invoice: it was made from
// delivery notes. The first counts the notes, the second reads one.
bool TeAlbarans_Factura(int numero, const QString& empresa);
bool HiHaAlbarans_Factura(int numero, const QString& empresa);
// The first number missing among the current firm's invoices above the
// smallest one, or the highest + 1 when none is missing; 1 when the firm has
// no invoice. It only proposes: nothing is written or locked.
int PrimerForat_Factura();

// Rebuilds the invoice's VAT footer without its editor, inside the caller's
// transaction, new rows bearing the surcharge when ambRecarrec, the rows of
// percentages no line has any more deleted, and stores the total in
// IMPORT_FC.
void RecalcularPeuDirecte_Factura(int numero, const QString& empresa, bool ambRecarrec);
// The footer's totals summed, rounded to cents; 0 without footer rows.
double TotalBrut_Factura(int numero, const QString& empresa);

// After a new line of the invoice is stored with the footer, inside the same
// transaction: the units leave the article's own warehouse (movement "F")
// and the payment flags of the invoice's chain are settled; an invoice that
// then does not carry its chain's payments refuses the line with error 1010
// "No es poden afegir línies a una factura que no pot tenir pagaments!". Any
// failure reaches the caller, which rolls back; a stock failure has been
// shown by the stock engine.
void ServirLiniaNova_Factura(int numero, const QString& article, double unitats);

// Whether the line's units moved stock: a line typed in the invoice took them
// out, a line the invoicing run wrote (COPIADA_FL) did not, since its goods
// left with its delivery note, whichever invoice its note names now. True
// for a line that is not there.
bool LiniaMouStock_Factura(int numero, const QString& empresa, int linia);

// Deletes the line inside the caller's transaction, a typed line's units back
// into the article's own warehouse; a line the run wrote gives nothing back.
// The caller asks first and settles the payment flags. Any failure reaches
// the caller, which rolls back.
void EsborrarLinia_Factura(int numero, const QString& empresa, int linia, const QString& article,
                           double unitats);

// The rows of an invoice's deletion, inside the caller's transaction: each
// of its lines deleted as EsborrarLinia_Factura does (a typed line's units
// back in stock, a line the run wrote giving nothing back), its footer and
// header, and its delivery notes open again (no invoice number, not closed),
// all of them, then the payment flags of their chains settled in one
// propagation from them all. The window asks first and holds the lock
// (invoices/EsborrarFactura.h).
void EsborrarFiles_Factura(int numero, const QString& empresa);
// The deleted invoice's own payment flags, in a transaction of their own; a
// failure is rolled back and raised, and the invoice stays deleted.
void ActualitzarFlagsEsborrada_Factura(int numero);
