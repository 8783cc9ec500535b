#pragma once

// The stock engine: the units of every article in every warehouse of each firm
// (STOCK) and the log of every change (MOVIMIENTOS). The documents that move
// goods call it while they write a line; it has no window of its own.

#include "platform/notices.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QString>
#include <functional>
#include <optional>

// How many times a step that met another workstation's write is run again
// before its conflict counts as a failure.
constexpr int kReintentsStock = 5;

// Movement types.
inline const QString TipusMovimentAlbara = QStringLiteral("AC");
inline const QString TipusMovimentFactura = QStringLiteral("F");
inline const QString TipusMovimentCompra = QStringLiteral("C");
inline const QString TipusMovimentTraspas = QStringLiteral("AM");

// Adds the change to the units of (EmpresaActual, article, warehouse). The new
// units are rounded to 6 decimals; a result below 0 is refused with error 1001
// when the warehouse allows no negative stock (nothing is written then); a row
// whose units reach 0 is deleted. Nothing happens for an article that keeps no
// stock. A row that another workstation changed or created since it was read
// raises -2147217864; other database errors reach the caller unchanged.
// Returns the warning to tell when the units fall below a minimum other than 0
// in the article's own warehouse (compared exactly): "<article>: Article sota
// mínims.", title "Pelvanor", critical icon; none otherwise.
// entreLecturaIEscriptura runs between the read of the row and its write, where
// another workstation's write can land.
[[nodiscard]] std::optional<platform::notices::Notice>
Actualitzar_Stock(const QString& article, double minim, const QString& magatzem, double canvi,
                  bool permetNegatiu, bool controlaStock,
                  const std::function<void()>& entreLecturaIEscriptura = {});

// The units of the article in the warehouse, for EmpresaActual; 0 without a
// row.
double Unitats_Stock(const QString& article, const QString& magatzem);

// Logs one change, dated by the database's clock. Nothing for an article that
// keeps no stock.
void Registrar_Moviment(const QString& article, const QString& magatzem, double canvi,
                        const QString& tipus, const QString& document, bool controlaStock);

// The document entry points: the line's units change the stock of the
// article's own warehouse (sign +1 books the line, -1 takes it back) and are
// logged. They join the caller's transaction and neither begin nor end one.
// Actualitzar_Stock's warning is told as a notice (blocked input released
// first) before the movement is logged. A step that meets another
// workstation's write runs again, at most kReintentsStock times. Any failure releases blocked
// input and is raised as error 1010 "Error en los Movimientos..." in its place
// (RellancarError1010): the caller rolls back, and the box that shows it tells the failure
// itself (critical icon, title "Pelvanor").
//
// The change of one movement type, for the document number given;
// entreLecturaIEscriptura runs at each try as in Actualitzar_Stock.
void MovimentStock(double canvi, const QString& article, const QString& magatzem,
                   const QString& tipus, const QString& document, double minim, bool permetNegatiu,
                   bool controlaStock, const std::function<void()>& entreLecturaIEscriptura = {});
// A delivery-note line takes the units out ("AC").
void MovimentStock_Albara(double signe, const QString& article, const QString& magatzem,
                          double unitats, qint32 numero, double minim, bool permetNegatiu,
                          bool controlaStock);
// An invoice line takes the units out ("F").
void MovimentStock_Factura(double signe, const QString& article, const QString& magatzem,
                           double unitats, qint32 numero, double minim, bool permetNegatiu,
                           bool controlaStock);
// A purchase line brings the units in ("C").
void MovimentStock_AlbCompra(double signe, const QString& article, const QString& magatzem,
                             double unitats, const QString& numero, double minim,
                             bool permetNegatiu, bool controlaStock);

// What a document line's move needs of its article, read from the catalogue
// when the line is written or deleted: its own warehouse, its minimum, whether
// it keeps stock, and whether that warehouse allows negative stock.
struct StockArticle {
    QString magatzem;
    double minim = 0;
    bool controlaStock = false;
    bool permetNegatiu = false;
};
StockArticle StockArticle_Article(const QString& article);

// The line's units out of (signe +1) or back into (-1) the article's own
// warehouse through the sales document's entry point above (a
// MovimentDocument), with what the catalogue says of the article.
void MoureStock_Linia(MovimentDocument moviment, double signe, const QString& article,
                      double unitats, qint32 numero);

// A transfer line moves signe x unitats from the origin to the destination
// warehouse: both stock changes and both "AM" movements in one transaction,
// begun here when none is open and joined otherwise. A failure undoes every
// write of the transaction, the caller's included, and is raised as error 1010
// "Error en los Movimientos..." in its place. Never a minimum warning.
void Traspas_Magatzems(double signe, const QString& article, bool controlaStock,
                       const QString& origen, const QString& desti, double unitats, qint32 numero);
