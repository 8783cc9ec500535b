#pragma once

// Delivery notes: a header (ALBARACAP), numbered lines (ALBARALIN) and a VAT
// footer (ALBARAPEU), numbered per firm. A line that serves an order line
// names it (COMANDA_AL, COMANDA_LIN_AL); a note put into an invoice is closed
// and names the invoice (ESTAT_AC, NUMFAC_AC).

#include "sales_lines/rules/DocumentVenda.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QDate>
#include <QString>

extern const TipusDocument TipusAlbara;
extern const TaulesDocument TaulesAlbara;
// A new note line names the order line it serves; the note must be able to
// take it, as its customer and the line's pending units go
// (RefusServir_LiniaComanda, refused with error 1010) and as its payments go
// (ComprovarPagaments_LiniaNova_Albara), and the written line is served
// (ServirLiniaNova_Albara). In the line editor a line
// served from an order, or any line of a closed note, no longer changes, and
// a line's units move stock ("AC").
extern const PassosLinia PassosLinia_Albara;

// The lock kind and the payment kind of a delivery note.
inline constexpr const char* BloqueigAlbara = "AC";
inline constexpr const char* PagamentAlbara = "A";

// Inserts a header for the current firm, dated today, under the firm's next
// number, and returns the number; error 1010 "Empresa" when there is no
// current firm. No lock is taken.
int Crear_Albara(const QDate& avui = QDate::currentDate());
int SeguentNumero_Albara(const QString& empresa);
int SeguentLinia_Albara(int numero, const QString& empresa);
bool Existeix_Albara(int numero, const QString& empresa);
bool TeLinies_Albara(int numero, const QString& empresa);
// Deletes the note, inside the caller's transaction, when it has neither
// lines nor payments.
bool EsborrarBuit_Albara(const QString& numero, const QString& empresa);
// The customer's open note of the day in the firm (the lowest number when
// there are several), 0 for none.
int AlbaraObert_Client(const QString& client, const QString& empresa,
                       const QDate& avui = QDate::currentDate());
// The note's closed mark; false when the note does not exist.
bool Estat_Albara(int numero, const QString& empresa);
// 2 closed, 1 holds lines served from orders, 0 free (a missing note too).
int EstatEdicio_Albara(int numero, const QString& empresa);

// The VAT footer: RecalcularPeu_Document on the note's tables, whose rebuild
// also deletes the rows of percentages no line has, inside the caller's
// transaction, the surcharge applying to the rows it creates when
// recarrec > 0; the total goes into the header and the note's editor is told.
void RecalcularPeuDirecte_Albara(int numero, const QString& empresa, double recarrec);
double TotalBrut_Albara(int numero, const QString& empresa);

// Whether the note may take a new line, serving that order (0: none), as its
// payments go: the orders already served into the note must agree on
// carrying their chain's payments, and when they all carry them none may have
// payments (the note's own flag is then cleared). Refused with error 1010
// "No es poden afegir línies a l'albarà si no pot tenir pagaments!". An
// allowed line's order carries the flag as it has payments.
void ComprovarPagaments_LiniaNova_Albara(int albara, int comanda);

// After a new line of the note is stored with the footer, inside the same
// transaction: the order line it serves counts its units as served, the units
// leave the article's own warehouse (movement "AC") and the payment flags of
// the note's chain are settled. Any failure reaches the caller, which rolls
// back; a stock failure has been shown by the stock engine.
void ServirLiniaNova_Albara(int numero, const QString& empresa, const QString& article,
                            double unitats, int comanda, int liniaComanda);

// Deletes the line inside the caller's transaction, undoing what writing it
// did: its units back into the article's own warehouse, and, with orders in
// use, the order line's served units given back, the order open again and the
// order chain's flags settled; with orders switched off (Permis_Comandes "X")
// the quote line converted into it freed and its quote open again. The caller
// asks first. Any failure reaches the caller, which rolls back.
void EsborrarLinia_Albara(int numero, const QString& empresa, int linia, const QString& article,
                          double unitats);

// Why the note cannot be deleted from its list: its payments ("No es pot
// esborrar. Hi ha pagaments!"), or the stored invoice it names, which is to
// be deleted first and frees it (a note naming an invoice that is gone counts
// as not invoiced); empty when it may go. In the interface
// language; the list shows it with the critical icon.
QString RefusarEsborrar_Albara(int numero, const QString& empresa);
// The rows of a note's deletion from its list, inside the caller's
// transaction: each of its lines undone and deleted as EsborrarLinia_Albara
// does, its footer and header deleted, then the payment flags of the orders
// its lines served settled in one propagation from them all. The window asks
// first and holds the lock (delivery_notes/EsborrarAlbara.h).
void EsborrarFiles_Albara(int numero, const QString& empresa);
