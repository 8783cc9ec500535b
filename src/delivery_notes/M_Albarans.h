#pragma once

// Delivery notes: a header (ALBARACAP), numbered lines (ALBARALIN) and a VAT
// footer (ALBARAPEU), numbered per firm. A line that serves an order line
// names it (COMANDA_AL, COMANDA_LIN_AL); a note put into an invoice is closed
// and names the invoice (ESTAT_AC, NUMFAC_AC).

#include "sales_lines/DocumentVenda.h"

#include <QDate>
#include <QString>

extern const TaulesDocument TaulesAlbara;

// The lock kind and the payment kind of a delivery note.
inline constexpr const char* BloqueigAlbara = "AC";
inline constexpr const char* PagamentAlbara = "A";

// The note the editor opens; set by whoever opens it, before it is shown.
inline int AlbaraActual = 0;

// Inserts a header for the current firm, dated today, under the firm's next
// number, and returns the number; error 1010 "Empresa" when there is no
// current firm. No lock is taken.
int Crear_Albara(const QDate& avui = QDate::currentDate());
int SeguentNumero_Albara(const QString& empresa);
int SeguentLinia_Albara(int numero, const QString& empresa);
// The same number, for the line editor.
int SeguentLiniaDirecte_Albara(int numero, const QString& empresa);
bool Existeix_Albara(int numero, const QString& empresa);
bool TeLinies_Albara(int numero, const QString& empresa);
// The customer's open note of the day in the firm (the lowest number when
// there are several), 0 for none.
int AlbaraObert_Client(const QString& client, const QString& empresa,
                       const QDate& avui = QDate::currentDate());
// The note's closed mark; false when the note does not exist.
bool Estat_Albara(int numero, const QString& empresa);
// 2 closed, 1 holds lines served from orders, 0 free (a missing note too).
int EstatEdicio_Albara(int numero, const QString& empresa);

// Asks, then, unless the note has payments or is open in an editor (its lock,
// held while it deletes), deletes its footer, lines and header in one
// transaction. Every refusal and failure is shown in a box. True when the
// note was deleted.
bool Esborrar_Albara(int numero, const QString& empresa);
