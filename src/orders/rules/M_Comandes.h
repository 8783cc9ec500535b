#pragma once

// Customer orders: a header (COMANDACAP), numbered lines (COMANDALIN) and a
// VAT footer (COMANDAPEU), numbered per firm. An order line is tied back to
// the quote line it was accepted from (PRESSUPOSTLIN.COMANDA_PL and
// COMANDA_LIN_PL) and forward to the delivery-note lines that serve it
// (ALBARALIN.COMANDA_AL and COMANDA_LIN_AL), and counts its served units; an
// order whose lines are all served is complete.
//
// None of these routines begins or ends a transaction: a writer joins the
// caller's, whose rollback undoes it.

#include "sales_lines/rules/DocumentVenda.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

extern const TipusDocument TipusComanda;
extern const TaulesDocument TaulesComanda;
// A new order line has served nothing, and may change which document of the
// chain carries the payments. In the line editor "Acceptar" serves a line
// into a delivery note and "Descartar" takes that back; a line with served
// units no longer changes.
extern const PassosLinia PassosLinia_Comanda;

// The lock kind and the payment kind of an order.
inline constexpr const char* BloqueigComanda = "P";
inline constexpr const char* PagamentComanda = "P";

// Records.

// Inserts a header for the current firm, dated today, under the firm's next
// number, and returns the number; error 1010 "Empresa" when there is no
// current firm. No lock is taken.
int Crear_Comanda(const QDate& avui = QDate::currentDate());
int SeguentNumero_Comanda(const QString& empresa);
int SeguentLinia_Comanda(int numero, const QString& empresa);
bool Existeix_Comanda(int numero, const QString& empresa);
bool TeLinies_Comanda(int numero, const QString& empresa);

// The rows of an order's deletion, inside the caller's transaction: the
// quote lines accepted into it freed and their quotes reopened, the
// delivery-note lines that served it unlinked, then its footer, lines and
// header. The window asks first and holds the lock (orders/EsborrarComanda.h).
void EsborrarFiles_Comanda(int numero, const QString& empresa);
// Deletes the order, inside the caller's transaction, when it has neither
// lines nor payments.
bool EsborrarBuit_Comanda(const QString& numero, const QString& empresa);
// Deletes the line unless it has served units (kept silently), frees the
// quote line accepted into it and reopens that quote. True when deleted.
bool EsborrarLinia_Comanda(int numero, const QString& empresa, int linia);

// Stores the complete mark: -1 complete, 0 open; the order's editor is told.
void FixarEstat_Comanda(int numero, const QString& empresa, int estat);
// 2 complete, 1 some units served, 0 free.
int EstatEdicio_Comanda(int numero, const QString& empresa);

// Links and served units.

// The customer's open order of the day in the firm (the lowest number when
// there are several), 0 for none.
int ComandaOberta_Client(const QString& client, const QString& empresa,
                         const QDate& avui = QDate::currentDate());
// Whether the line has units served (above 0); false when it does not exist.
bool LiniaServida_Comanda(int numero, const QString& empresa, int linia);
bool LiniaAmbServides_Comanda(int numero, const QString& empresa, int linia);

struct LiniaComanda {
    int comanda = 0;
    int linia = 0;
};
// The order line the quote line was accepted into; 0 and 0 for none or when
// the quote line does not exist.
LiniaComanda LiniaComanda_LiniaPressupost(int pressupost, const QString& empresa, int linia);
// The quote whose line was accepted into that document line, 0 for none.
int PressupostDeLinia_Comanda(int document, const QString& empresa, int linia);

// Why a delivery-note line of that customer cannot serve the order line, as
// the stored rows stand: the order is another customer's, or the line has
// fewer units left to serve than unitats (served units not recorded count as
// none served; a line no longer stored has none), and the text says how many;
// empty when it can. Inside a transaction the order's header, then the line,
// stay locked until it ends where the engine locks rows. In the interface
// language.
QString RefusServir_LiniaComanda(int numero, const QString& empresa, int linia,
                                 const QString& client,
                                 std::optional<double> unitats = std::nullopt);
// Sets the line's served units to that many (the whole line served by the
// line editor), and brings the order's complete mark up to date.
void FixarServides_Comanda(int numero, const QString& empresa, int linia, double servides);

// Adds served units to the line (negative gives them back), rounded to 5
// decimals, and brings the order's complete mark up to date. A missing line
// changes nothing. The line is written under an optimistic check: when another
// workstation changed it since it was read, the row-changed error is raised
// and the caller's transaction must be rolled back.
void SumarServides_Comanda(int numero, const QString& empresa, int linia, double quantitat);
// Complete when the order has lines and none has units left to serve: the
// mark is stored (FixarEstat_Comanda).
void ActualitzarEstat_Comanda(int numero, const QString& empresa);

// Some quote line was accepted into the order.
bool VeDePressupost_Comanda(int numero, const QString& empresa);
// With orders switched off, some quote line was accepted straight into the
// delivery note; always false while orders are in use.
bool VeDePressupostDirecte_Albara(int albara, const QString& empresa);

// VAT footer.

// Rebuilds the footer with the surcharge the order's header charges and
// stores the gross total in the header (RecalcularPeuCapcalera_Document).
void RecalcularPeu_Comanda(int numero, const QString& empresa);
// Rebuilds the footer without the window and stores the gross total in the
// header (none when the header is missing). recarrec > 0: the surcharge
// applies to the rows added.
void RecalcularPeuDirecte_Comanda(int numero, const QString& empresa, double recarrec);
double TotalBrut_Comanda(int numero, const QString& empresa);
