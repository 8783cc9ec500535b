#pragma once

// Transfer notes between two warehouses of one firm: a header (ALBALMCAP) and
// numbered lines (ALBALMLIN), numbered per firm. Each line moved its units from
// the note's origin to its destination when it was written; deleting a line,
// or the note, moves them back. There is no VAT footer: the note keeps the
// gross total of its lines.

#include "core/Consultes.h"
#include "sales_lines/rules/DocumentVenda.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The lock kind of a transfer note open for editing.
inline constexpr const char* BloqueigAlbMag = "AM";

extern const TipusDocument TipusAlbMag;

// Numbering and the checks on a header and its lines work as for the sales
// documents; a transfer note has no footer.
extern const TaulesDocument TaulesAlbMag;

// How many numbers Crear_AlbMag tries when another workstation takes the
// number it computed before its insert lands.
constexpr int kIntentsNumeroAlbMag = 5;

// Inserts a header for the current firm, dated that day, and returns its
// number; error 1010 "Empresa" when there is no current firm. A number that
// another workstation has just taken is followed by the next free one, at
// most kIntentsNumeroAlbMag times; then the key's refusal is raised.
// abansInsercio runs with each number tried, between its reckoning and its
// insert, where another workstation can take it.
int Crear_AlbMag(const QDate& avui = QDate::currentDate(),
                 const std::function<void(int numero)>& abansInsercio = {});
int SeguentLinia_AlbMag(int numero, const QString& empresa);
bool Existeix_AlbMag(int numero, const QString& empresa);
bool TeLinies_AlbMag(int numero, const QString& empresa);
// The header of a note, and its lines in their order, as its editor shows them.
ConsultaSql SqlCapcalera_AlbMag(int numero, const QString& empresa);
ConsultaSql SqlLinies_AlbMag(int numero, const QString& empresa);

// Deletes the header of a note that has no lines; true when it did.
bool EsborrarBuit_AlbMag(int numero, const QString& empresa);

// The sum of the lines' gross amounts, rounded to cents; 0 without lines.
double TotalBrut_AlbMag(int numero, const QString& empresa);

// Deletes every line of the note, moving its units back from the destination
// to the origin, then its header, inside the caller's transaction.
void EsborrarNota_AlbMag(int numero, const QString& empresa);
// Deletes the line and moves its units back from the destination to the
// origin, inside the caller's transaction (joined, never ended here). The
// stock engine's refusal reaches the caller as error 1010.
void EsborrarLinia_AlbMag(int numero, const QString& empresa, int linia, const QString& article,
                          double unitats, const QString& origen, const QString& desti);

// Why a transfer note's header cannot name the warehouse codi at one end
// while the other end names altre (empty: not named yet), in the interface
// language: no warehouse has that code, or it is the other end's warehouse.
// None when it can.
std::optional<QString> MagatzemRefusat_AlbMag(const QString& codi, const QString& altre);

// A line as the entry panel priced it.
struct NovaLiniaAlbMag {
    QString article;
    QString descripcio;
    double unitats;
    double pvp;        // gross unit price
    double importBrut; // gross amount of the line
};
// Writes the line with the note's next line number and moves its units from
// the origin to the destination, inside the caller's transaction (joined,
// never ended here); returns the line number. The stock engine's refusal
// reaches the caller as error 1010; two warehouses the header could not
// name (MagatzemRefusat_AlbMag) are refused as error 1010 with its text
// before anything is written.
int AfegirLinia_AlbMag(int numero, const QString& empresa, const NovaLiniaAlbMag& linia,
                       const QString& origen, const QString& desti);

// Whether the article keeps stock, as its look-up record says; no for "VAR"
// and an unknown code.
bool ControlaStock_Article(const QString& codi);
