#pragma once

// Quotes: a header (PRESSUPOSTCAP), numbered lines (PRESSUPOSTLIN) and a VAT
// footer (PRESSUPOSTPEU), numbered per firm. The routines read and write the
// main database at the moment they are called; nothing is cached.

#include "sales_lines/rules/DocumentVenda.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QDate>
#include <QString>
#include <functional>

extern const TipusDocument TipusPressupost;
extern const TaulesDocument TaulesPressupost;
// A new quote line is not accepted yet. In the line editor "Acceptar" takes a
// line on along the chain and "Descartar" takes it back; an accepted line no
// longer changes.
extern const PassosLinia PassosLinia_Pressupost;

// The lock kind of a quote open for editing.
inline constexpr const char* BloqueigPressupost = "PR";

// Closes the quote (ESTAT_PC) when it has lines and every one is accepted,
// and opens it otherwise; the quote's editor is told.
void ActualitzarEstat_Pressupost(int numero, const QString& empresa);

// Inserts a header for the current firm, dated today, and returns its number;
// error 1010 "Empresa" when there is no current firm. No lock is taken.
int Crear_Pressupost(const QDate& avui = QDate::currentDate());
int SeguentNumero_Pressupost(const QString& empresa);
int SeguentLinia_Pressupost(int numero, const QString& empresa);

// Deletes the line unless it is accepted (an accepted line stays, silently).
// Opens no transaction. The window asks first (quotes/EsborrarPressupost.h).
void EsborrarLiniaNoAcceptada_Pressupost(int numero, const QString& empresa, int linia);

double TotalBrut_Pressupost(int numero, const QString& empresa);
// Whether the line is accepted; false when it does not exist.
bool EstatLinia_Pressupost(int numero, const QString& empresa, int linia);
// The closed mark the lines call for: at least one line and every one accepted.
bool LiniesAcceptades_Pressupost(int numero, const QString& empresa);
// 2 closed, 1 some line accepted into an order or delivery note, 0 open.
int EstatEdicio_Pressupost(int numero, const QString& empresa);
bool Existeix_Pressupost(int numero, const QString& empresa);
bool TeLinies_Pressupost(int numero, const QString& empresa);
// Deletes the quote, inside the caller's transaction, when it has no line.
bool EsborrarBuit_Pressupost(const QString& numero, const QString& empresa);

// Rebuilds the quote's VAT footer from its lines inside the caller's
// transaction (RecalcularPeu_Document) and returns the gross total.
double RecalcularPeu_Pressupost(int numero, const QString& empresa, bool ambRecarrec,
                                const std::function<void()>& despresGrup = {});
