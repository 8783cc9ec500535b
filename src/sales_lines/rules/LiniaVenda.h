#pragma once

// A line of a sales document written: a new line from the entry panel or
// moved along the chain from the line editor ("Acceptar"), and a line the
// line editor rewrites. Every kind writes the same columns; what differs is
// the kind's own part (PassosLinia), stated by its rules.

#include "sales_lines/rules/DocumentVenda.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

// A line's values as they are stored.
struct LiniaVenda {
    QString article;
    QString descripcio; // as stored: line breaks as CR LF
    double cost = 0;
    double unitats = 0;
    double porcMarge = 0;
    double preuUnitari = 0;
    double porcIva = 0;
    double porcRe = 0;
    double pvp = 0;
    double importNet = 0;
    double importBrut = 0;
    double marge = 0;
    double dte = 0;
    // The order line a delivery-note line serves; 0 for none.
    int comanda = 0;
    int liniaComanda = 0;
};

// What the entry panel holds when its units box is left: the typed values and
// the article's discount and VAT rates.
struct LiniaTeclejada {
    QString article;
    QString descripcio;
    double cost = 0;
    double unitats = 0;
    double porcMarge = 0;
    double dteArticle = 0;
    double porcIva = 0;
    double porcRe = 0;
    double preuUnitari = 0;
    double pvp = 0;
    double descompte = 0;
    int comanda = 0;
    int liniaComanda = 0;
};

// The typed line priced from its net unit price: the net rounded to cents,
// the gross unit price from it, and every value of the line as the line
// calculator gives it for an edited net price.
LiniaVenda Preuar_LiniaVenda(const LiniaTeclejada& l);

using ColumnesLinia = QList<std::pair<const char*, QVariant>>;

// A sales document's stock routine (stock/rules/M_Stock.h), by which a line's
// units move: the line's units out of (signe +1) or back into (-1) the
// warehouse.
using MovimentDocument = void (*)(double signe, const QString& article, const QString& magatzem,
                                  double unitats, qint32 numero, double minim, bool permetNegatiu,
                                  bool controlaStock);

// A column of a stored line's row as an editor loaded it, by root
// ("COMANDA"); Null for a line not saved yet.
using FilaLinia = std::function<QVariant(const char* arrel)>;

// A kind's own part in its lines: what it writes with a new line, inside the
// caller's transaction, and what the line editor asks of one of its lines.
struct PassosLinia {
    // Its own columns of the new row, by root ("SERVIDES").
    ColumnesLinia (*columnes)(const LiniaVenda& l) = nullptr;
    // Its check before anything is written; a refusal is raised.
    void (*abans)(int numero, const QString& empresa, const LiniaVenda& l) = nullptr;
    // What the written line does: stock, served units, payment flags.
    void (*despres)(int numero, const QString& empresa, const LiniaVenda& l) = nullptr;
    // "Acceptar" and "Descartar" move its lines along the chain.
    bool ambAcceptar = false;
    // The line has moved on in the chain, or the document is closed; fila is
    // the line's row as the editor loaded it. None: a line always may change.
    bool (*nomesLectura)(int numero, const QString& empresa, int linia,
                         const FilaLinia& fila) = nullptr;
    // The stock routine for a line's units; none moves no stock.
    MovimentDocument moviment = nullptr;
    // Whether that line's units moved stock when the kind has a stock
    // routine; none: every line's did.
    bool (*liniaMouStock)(int numero, const QString& empresa, int linia) = nullptr;
    // Whether the line may change places with its neighbour, line veina, in
    // the line editor; fila is the line's row as the editor loaded it. None:
    // every line moves.
    bool (*movible)(int numero, const QString& empresa, const FilaLinia& fila, int veina) = nullptr;
};

// Writes the line as the document's next one, inside the caller's
// transaction: the header must still be stored (ErrorInexistent_Document),
// the kind's check (its passosLinia) runs, the row is inserted, the footer is rebuilt with the
// surcharge when ambRecarrec, the document is open again, enllacar (the
// caller's link from where the line came, handed its number) runs, then the
// kind's part. Returns the line's number.
int AfegirLinia_Document(const TaulesDocument& t, int numero, const QString& empresa,
                         const LiniaVenda& l, bool ambRecarrec,
                         const std::function<void(int linia)>& enllacar = {});

// Rewrites an existing line's values (all but its article and the kind's own
// columns), inside the caller's transaction; a document whose header is no
// longer stored refuses (ErrorInexistent_Document) and nothing is written.
void EscriureLinia_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                            int linia, const LiniaVenda& l);
