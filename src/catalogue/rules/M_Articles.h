#pragma once

// The articles: the price rule, the look-up that document lines use, creation,
// deletion and the small services other parts call.

#include "core/Consultes.h"

#include "core/Referencies.h"
#include "platform/db.h"

#include <QString>
#include <QStringList>
#include <array>

// The code of a free-text document line: no article has it.
inline const QString CodiArticleLliure = QStringLiteral("VAR");

// The query of the article window's row: the article's eighteen columns.
ConsultaSql SqlFitxa_Article(const QString& codi);

bool Existeix_Article(const QString& codi);

// Cost, margin, sale price and discount after the user edited the column named
// (compared exactly): COST_ART, MARGE_ART, PVP_NET_ART or DESCOMPTE_ART; any
// other name gives four zeros. Reads and writes nothing.
std::array<double, 4> CalcularPreus_Article(double cost, double marge, double pvp, double descompte,
                                            const QString& camp);

// Inserts an article with the lowest free code and returns the code.
QString Crear_Article();

// The delete question, in the current language.
QString PreguntaEsborrar_Article(const QString& codi);
// Once the user has said OK to the question, deletes the article unless a document line, a stock
// row or a movement refers to it; an article in use is left without a word.
void Esborrar_Article(const QString& codi);
bool EnUs_Article(const QString& codi);
// The (table, column) pairs that check reads.
std::vector<Referencia> ReferenciesArticle();
// Writes what the article window changed in the article's row, in one
// transaction; a change of code while the former code is in use is refused
// (core/DesarFila.h).
void Desar_Article(const platform::RowWrite& canvis);

// Index of each text of the article look-up record.
enum CampArticle {
    ArtCodi = 0,
    ArtDescripcio,
    ArtCost,
    ArtIva,
    ArtMarge,
    ArtDescompte,
    ArtPvpNet,
    ArtStock,
    ArtStockMinim,
    ArtMagatzem,
};

// The ten texts of an article for a document line. Numbers are in the
// workstation's decimal notation without group separators, in the shortest
// form that reads back as the stored value (QLocale().toDouble); the stock flag
// is "-1" for true and "0" for false. "VAR" (exactly) is a free-text line and
// reads nothing; a code that no article has gives the description "???".
QStringList LlegirArticle_Codi(const QString& codi);

// The article's own warehouse; empty for "VAR", an unknown code or none.
QString MagatzemDefecte_Article(const QString& codi);

// Records the last purchase cost; an unknown code changes nothing.
void ActualitzarUltimCost_Article(const QString& codi, double cost);

// The articles with the descriptions of their family, subfamily and brand and
// their VAT percentage, whether or not those codes name a row. Each argument
// filters only when it is not empty: active value ("-1" for active articles
// only), family, subfamily and brand codes, pieces of the code and of the
// description; nomesCostCanviat keeps the articles whose last cost differs
// from their cost. Sorted by code.
ConsultaSql SqlLlista_Articles(const QString& familia, const QString& subfamilia,
                               const QString& marca, const QString& codi, const QString& descripcio,
                               const QString& actiu, bool nomesCostCanviat);
