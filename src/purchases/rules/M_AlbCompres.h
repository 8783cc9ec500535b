#pragma once

// Purchase delivery notes: a header (ALBCOMPRACAP), numbered lines
// (ALBCOMPRALIN) and a VAT footer (ALBCOMPRAPEU) of the current firm. Unlike
// the sales documents, a note's number is text: queries compare it as text,
// and only numbers made of digits alone take part in numbering new notes.

#include "core/Consultes.h"
#include "sales_lines/rules/CalcularLinia.h"
#include "sales_lines/rules/DocumentVenda.h"

#include <QDate>
#include <QString>
#include <array>
#include <utility>

extern const TipusDocument TipusAlbCompra;
extern const TaulesDocument TaulesAlbCompra;

// The lock kind of a purchase note open for editing.
inline constexpr const char* BloqueigAlbCompra = "C";

// Inserts a header for the current firm, dated that day, with the firm's next
// number (taking the next one when another workstation took it meanwhile),
// and returns the number; error 1010 "Empresa" when there is no current firm.
// No lock is taken.
QString Crear_AlbCompra(const QDate& avui = QDate::currentDate());
// 1 + the greatest of the firm's numbers made of digits alone ("007" counts as
// 7), in plain digits however long; "1" when the firm has none.
QString SeguentNumero_AlbCompra(const QString& empresa);

bool TeLinies_AlbCompra(const QString& numero, const QString& empresa);
// Deletes the note, inside the caller's transaction, when it has no line.
bool EsborrarBuit_AlbCompra(const QString& numero, const QString& empresa);
bool Existeix_AlbCompra(const QString& numero, const QString& empresa);
// Whether the note is marked OK (closed); false when it does not exist.
bool Tancat_AlbCompra(const QString& numero, const QString& empresa);

// The header as the print reads it: 0 number, 1 firm, 2 date in the short
// numeric form, 3 supplier's tax number, 4 remarks trimmed; Null gives an
// empty text, and a note that does not exist five empty texts.
using DadesAlbCompra = std::array<QString, 5>;
DadesAlbCompra DadesCapcalera_AlbCompra(const QString& numero, const QString& empresa);

// The queries of the note window on that note: the header row, the lines by
// line number, the footer by VAT type.
ConsultaSql SqlCapcalera_AlbCompra(const QString& numero, const QString& empresa);
ConsultaSql SqlLinies_AlbCompra(const QString& numero, const QString& empresa);
ConsultaSql SqlPeu_AlbCompra(const QString& numero, const QString& empresa);

// Rebuilds the note's VAT footer from its lines inside the caller's
// transaction: one row per VAT %, the bases of its surcharge groups added
// together; a new row takes its code, description and percentages from the
// VAT type of that percentage (its surcharge only while the note's header
// charges it), an existing row keeps them; a row whose total is 0 at the cent
// is deleted. The note's total goes into its header, and its editor is told.
// A VAT % no VAT type has, when its row does not exist yet, fails with error
// 13.
void RecalcularPeu_AlbCompra(const QString& numero, const QString& empresa);
// The footer's totals summed, rounded to cents; 0 without footer rows.
double TotalBrut_AlbCompra(const QString& numero, const QString& empresa);

// The next line number of the note: its highest + 1, 1 for the first.
int SeguentLinia_AlbCompra(const QString& numero, const QString& empresa);

// A line as the entry panel writes it: the purchase cost and units, the
// percentages it bears and the sale prices the calculator gave.
struct LiniaAlbCompra {
    QString article;
    QString descripcio;
    double cost = 0;
    double unitats = 0;
    double porcIva = 0;
    double porcRe = 0;
    LiniaCalculada preus{}; // margin %, net and gross prices, margin, discount
};

// A purchase line's amounts: the net is cost x units rounded to cents (not
// the sale net the calculator works out), the gross that net with its VAT and
// surcharge, each rounded to cents.
std::pair<double, double> ImportsLinia_AlbCompra(double cost, double unitats, double porcIva,
                                                 double porcRe);

// The units of the article into (signe 1) or out of (signe -1) its own
// warehouse, as a movement "C" of the note, inside the caller's transaction;
// nothing for an article that keeps no stock. A refusal reaches the caller as
// error 1010 after the stock routine's own box.
void MoureStock_AlbCompra(double signe, const QString& numero, const QString& article,
                          double unitats);

// A line's units corrected from abans to ara, inside the caller's
// transaction: the new units come into the article's own warehouse before the
// old ones go out (two movements "C" of the note), so the stock moves by the
// difference and is refused only where the difference would take it below 0.
// A refusal reaches the caller as error 1010 after the stock routine's box.
void CorregirStock_AlbCompra(const QString& numero, const QString& article, double abans,
                             double ara);

// Writes the line as the note's next one, inside the caller's transaction:
// its net amount is cost x units rounded to cents, its gross amount that net
// with its rounded VAT and surcharge; then the footer is rebuilt
// (RecalcularPeu_AlbCompra), the units come into the article's own warehouse
// (a movement "C" under the note's number; nothing for an article that keeps
// no stock) and the cost becomes the article's last cost. Returns the line
// number. A note whose header is no longer stored takes no line
// (ErrorInexistent_Document), nor one whose header names no supplier (error
// 1010); nothing is written.
int EscriureLinia_AlbCompra(const QString& numero, const QString& empresa, const LiniaAlbCompra& l);

// Takes the line's units back out of the article's own warehouse, then deletes
// the line, inside the caller's transaction. The caller asks first
// (PreguntarEsborrarLinia_Document) and rebuilds the footer after.
void EsborrarLinia_AlbCompra(const QString& numero, const QString& empresa, int linia,
                             const QString& article, double unitats);

// Why the note cannot be deleted from its list, in the interface language:
// taking its lines' units back out of stock would leave an article below zero
// in its own warehouse, which allows no negative stock (the articles and
// warehouses named). Empty when it may go.
QString RefusarEsborrar_AlbCompra(const QString& numero, const QString& empresa);
// The rows of a note's deletion from its list, inside the caller's
// transaction: each line's units taken back out of the article's own
// warehouse with a movement "C" (EsborrarLinia_AlbCompra), then the footer,
// the lines and the header. The window asks first and holds the lock
// (purchases/EsborrarAlbCompra.h).
void EsborrarFiles_AlbCompra(const QString& numero, const QString& empresa);
