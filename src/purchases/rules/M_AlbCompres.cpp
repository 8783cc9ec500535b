/*
 * Stores, numbers and deletes purchase notes, and keeps stock in step with their lines. Most work
 * that is common to all documents goes to the shared _Document routines, which are told the tables
 * through TaulesAlbCompra; what is particular to purchases, such as text numbers, cost-based
 * amounts and incoming stock, is worked out here. Writing a line runs through its amounts, the
 * insert, the footer, the stock and the last cost, while deleting one reverses its stock and
 * removes the row. The line and stock routines open no transaction themselves: the caller must
 * hold one, or a refused movement would leave earlier steps stored.
 */
#include "purchases/rules/M_AlbCompres.h"

#include "catalogue/rules/M_Articles.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "stock/rules/M_Magatzems.h"
#include "stock/rules/M_Stock.h"

#include <QRegularExpression>
#include <algorithm>

const TipusDocument TipusAlbCompra{BloqueigAlbCompra,
                                   "F_AlbCompra",
                                   "F_AlbCompresM",
                                   "F_AlbCompresS",
                                   {"Albarà de compra", "Albarán de compra", "Purchase note"},
                                   "ALBCOMPRACAP",
                                   "ACC",
                                   "ALBCOMPRALIN",
                                   "ACL",
                                   "ALBCOMPRAPEU",
                                   "ACP",
                                   nullptr,
                                   &EstatSessio::Permis_Albarans,
                                   {{"ALBCOMPRACAP", {"IVA_ACC", "RE_ACC", "ESTAT_ACC"}}},
                                   {{"PROVEIDORS", "PROVEIDOR"},
                                    {"EMPRESES", "EMPRESA"},
                                    {"ARTICLES", "ARTICLE", ReferenciaDocument::Linies},
                                    {"IVAS", "TIPUS_IVA", ReferenciaDocument::Peu}},
                                   EsborrarBuit_AlbCompra};
// Built from TipusAlbCompra, so it must stay below it: objects in one source file are initialised
// in the order they are defined.
const TaulesDocument TaulesAlbCompra{TipusAlbCompra};

namespace {

// Accepts ASCII digits only, because MesU adds one to the character code and Menor compares codes.
// "12A", "-5" and an empty text are all refused.
bool NomesXifres(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// The digits of a whole number without its leading zeros ("0" for zero).
QString SenseZeros(const QString& xifres) {
    // "007" gives "7"; "000" has no digit from 1 to 9, so the index is negative and the result is
    // "0".
    const qsizetype primera = xifres.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
    return primera < 0 ? QStringLiteral("0") : xifres.mid(primera);
}

// Compares two numbers as text, which holds only without leading zeros: the longer one is then the
// greater, so "9" comes before "10", and at equal length text order is numeric order.
bool Menor(const QString& a, const QString& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// One more than the whole number written in those digits.
QString MesU(QString xifres) {
    // Adds one from the right, carrying over nines: "199" turns its two nines into zeros, then the
    // 1 into 2, giving "200".
    for (qsizetype i = xifres.size() - 1; i >= 0; --i) {
        if (xifres[i] != QLatin1Char('9')) {
            xifres[i] = QChar(xifres[i].unicode() + 1);
            return xifres;
        }
        xifres[i] = QLatin1Char('0');
    }
    // Reached only when every digit was a 9, so the number grows by one digit: "99" has become
    // "00" and returns "100".
    return QLatin1Char('1') + xifres;
}

} // namespace

QString Crear_AlbCompra(const QDate& avui) {
    // The number is passed as a function, not a value, so each call reads the firm's numbers again
    // and can see one stored meanwhile.
    return Crear_Document(TaulesAlbCompra, avui,
                          [] { return QVariant(SeguentNumero_AlbCompra(EmpresaActual)); })
        .toString();
}

QString SeguentNumero_AlbCompra(const QString& empresa) {
    const QVector<QVariantList> numeros = Connexio.selectRows(
        QStringLiteral("SELECT NUMALB_ACC FROM ALBCOMPRACAP WHERE EMPRESA_ACC = ?"), {empresa});
    // Starting from "0" makes the first number "1". The maximum stays text throughout, so a number
    // too long for an integer type cannot overflow.
    QString maxim = QStringLiteral("0");
    for (const QVariantList& fila : numeros) {
        const QString numero = fila.value(0).toString();
        if (NomesXifres(numero) && Menor(maxim, SenseZeros(numero)))
            maxim = SenseZeros(numero);
    }
    return MesU(maxim);
}

bool TeLinies_AlbCompra(const QString& numero, const QString& empresa) {
    return TeLinies_Document(TaulesAlbCompra, numero, empresa);
}

bool Existeix_AlbCompra(const QString& numero, const QString& empresa) {
    return Existeix_Document(TaulesAlbCompra, numero, empresa);
}

bool Tancat_AlbCompra(const QString& numero, const QString& empresa) {
    const QVariant estat = Connexio.scalar(
        QStringLiteral(
            "SELECT ESTAT_ACC FROM ALBCOMPRACAP WHERE NUMALB_ACC = ? AND EMPRESA_ACC = ?"),
        {numero, empresa});
    // A Null state counts as 0, that is, not closed.
    return ValorNoNul(estat, 0).toInt() != 0;
}

DadesAlbCompra DadesCapcalera_AlbCompra(const QString& numero, const QString& empresa) {
    const QVariantList fila = Connexio.firstRow(
        QStringLiteral("SELECT DATA_ACC, PROVEIDOR_ACC, OBSR_ACC FROM ALBCOMPRACAP "
                       "WHERE NUMALB_ACC = ? AND EMPRESA_ACC = ?"),
        {numero, empresa});
    if (fila.isEmpty())
        return {};
    // The first ten characters are the date part of an ISO text, so "2024-03-05T00:00:00" is read
    // as 2024-03-05 and any time is dropped.
    const QString data = fila[0].toString();
    return {numero, empresa,
            data.isEmpty() ? QString()
                           : platform::format(QDate::fromString(data.left(10), Qt::ISODate)),
            fila[1].toString(), fila[2].toString().trimmed()};
}

ConsultaSql SqlCapcalera_AlbCompra(const QString& numero, const QString& empresa) {
    return {QStringLiteral("SELECT * FROM ALBCOMPRACAP WHERE NUMALB_ACC = ? AND EMPRESA_ACC = ?"),
            {numero, empresa}};
}

ConsultaSql SqlLinies_AlbCompra(const QString& numero, const QString& empresa) {
    return {QStringLiteral(
                "SELECT NUMALB_ACL, EMPRESA_ACL, LIN_ACL, ARTICLE_ACL, DESCRIPCIO_ACL, "
                "PREU_UNITARI_ACL, COST_ACL, UNITATS_ACL, PORC_IVA_ACL, PORC_RE_ACL, "
                "IMPORT_NET_ACL, DTE_ACL, PVP_ACL, PORC_MARGE_ACL, MARGE_ACL, IMPORT_BRUT_ACL "
                "FROM ALBCOMPRALIN WHERE NUMALB_ACL = ? AND EMPRESA_ACL = ? ORDER BY LIN_ACL"),
            {numero, empresa}};
}

ConsultaSql SqlPeu_AlbCompra(const QString& numero, const QString& empresa) {
    return {QStringLiteral("SELECT TIPUS_IVA_ACP, DESC_IVA_ACP, PORC_IVA_ACP, PORC_RE_ACP, "
                           "BASE_ACP, IVA_ACP, RE_ACP, IMPORT_ACP FROM ALBCOMPRAPEU "
                           "WHERE NUMALB_ACP = ? AND EMPRESA_ACP = ? ORDER BY TIPUS_IVA_ACP"),
            {numero, empresa}};
}

void RecalcularPeu_AlbCompra(const QString& numero, const QString& empresa) {
    RecalcularPeuCapcalera_Document(TaulesAlbCompra, numero, empresa, PeuZero::Esborrar);
}

double TotalBrut_AlbCompra(const QString& numero, const QString& empresa) {
    return TotalBrut_Document(TaulesAlbCompra, numero, empresa);
}

int SeguentLinia_AlbCompra(const QString& numero, const QString& empresa) {
    return SeguentLinia_Document(TaulesAlbCompra, numero, empresa);
}

std::pair<double, double> ImportsLinia_AlbCompra(double cost, double unitats, double porcIva,
                                                 double porcRe) {
    // VAT and surcharge are taken on the rounded net and rounded separately. A cost of 3.333 x 3
    // units is 9.999, net 10.00; with 21 % and 5.2 % the gross is 10.00 + 2.10 + 0.52 = 12.62.
    const double net = Arrodonir(cost * unitats, 2);
    return {net, net + Arrodonir(net * porcIva / 100, 2) + Arrodonir(net * porcRe / 100, 2)};
}

void MoureStock_AlbCompra(double signe, const QString& numero, const QString& article,
                          double unitats) {
    // Warehouse and stock rules are read from the article at the time of the call; the line itself
    // stores no warehouse.
    const StockArticle stock = StockArticle_Article(article);
    MovimentStock_AlbCompra(signe, article, stock.magatzem, unitats, numero, stock.minim,
                            stock.permetNegatiu, stock.controlaStock);
}

void CorregirStock_AlbCompra(const QString& numero, const QString& article, double abans,
                             double ara) {
    const StockArticle stock = StockArticle_Article(article);
    // The order matters: with 3 in stock and a line going from 10 units to 8, adding 8 gives 11
    // and removing 10 leaves 1. Removing first would pass through -7 and could be refused.
    for (const auto& [signe, unitats] : {std::pair(1.0, ara), std::pair(-1.0, abans)})
        MovimentStock_AlbCompra(signe, article, stock.magatzem, unitats, numero, stock.minim,
                                stock.permetNegatiu, stock.controlaStock);
}

int EscriureLinia_AlbCompra(const QString& numero, const QString& empresa,
                            const LiniaAlbCompra& l) {
    using namespace linia;
    ExigirCapcalera_Document(TaulesAlbCompra, numero, empresa);
    const QVariant proveidor = Connexio.scalar(
        QStringLiteral(
            "SELECT PROVEIDOR_ACC FROM ALBCOMPRACAP WHERE NUMALB_ACC = ? AND EMPRESA_ACC = ?"),
        {numero, empresa});
    // A Null supplier also reads as an empty text. The check stands before the first write, so a
    // refusal leaves nothing to undo.
    if (proveidor.toString().isEmpty())
        throw platform::AppError(ErrDocument,
                                 TextIdioma("Un albarà de compra sense proveïdor no pren línies!",
                                            "Un albarán de compra sin proveedor no admite líneas!",
                                            "A purchase note without a supplier takes no lines!"));
    const int linia = SeguentLinia_AlbCompra(numero, empresa);
    // These amounts rest on the purchase cost; the margin, discount and prices stored beside them
    // come from l.preus.
    const auto [net, brut] = ImportsLinia_AlbCompra(l.cost, l.unitats, l.porcIva, l.porcRe);
    // Values bind by position, and the percentages come before the units here, unlike in
    // LiniaAlbCompra; keep the column list and the values in the same order.
    Connexio.execute(
        QStringLiteral("INSERT INTO ALBCOMPRALIN (NUMALB_ACL, EMPRESA_ACL, LIN_ACL, ARTICLE_ACL, "
                       "DESCRIPCIO_ACL, COST_ACL, PORC_IVA_ACL, PORC_RE_ACL, UNITATS_ACL, "
                       "PORC_MARGE_ACL, PREU_UNITARI_ACL, PVP_ACL, IMPORT_NET_ACL, "
                       "IMPORT_BRUT_ACL, MARGE_ACL, DTE_ACL) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {numero, empresa, linia, l.article, l.descripcio, l.cost, l.porcIva, l.porcRe, l.unitats,
         l.preus[PorcMarge], l.preus[PreuUnitari], l.preus[Pvp], net, brut, l.preus[Marge],
         l.preus[Dte]});
    // Must follow the insert, since the footer is rebuilt from the stored lines.
    RecalcularPeu_AlbCompra(numero, empresa);
    MoureStock_AlbCompra(1, numero, l.article, l.unitats);
    ActualitzarUltimCost_Article(l.article, l.cost);
    return linia;
}

void EsborrarLinia_AlbCompra(const QString& numero, const QString& empresa, int linia,
                             const QString& article, double unitats) {
    // Stock goes first, so a refused movement raises its error before the row is deleted.
    MoureStock_AlbCompra(-1, numero, article, unitats);
    Connexio.execute(QStringLiteral("DELETE FROM ALBCOMPRALIN WHERE NUMALB_ACL = ? AND "
                                    "EMPRESA_ACL = ? AND LIN_ACL = ?"),
                     {numero, empresa, linia});
}

bool EsborrarBuit_AlbCompra(const QString& numero, const QString& empresa) {
    return EsborrarBuit_Document(TaulesAlbCompra, numero, empresa);
}

QString RefusarEsborrar_AlbCompra(const QString& numero, const QString& empresa) {
    QStringList sotaZero;
    // Units are summed per article because lines that fit one by one may not fit together: with 5
    // in stock, lines of 3 and 4 units pass singly, but their 7 would leave -2.
    for (const QVariantList& fila : Connexio.selectRows(
             QStringLiteral("SELECT ARTICLE_ACL, SUM(UNITATS_ACL) FROM ALBCOMPRALIN WHERE "
                            "NUMALB_ACL = ? AND EMPRESA_ACL = ? GROUP BY ARTICLE_ACL "
                            "ORDER BY ARTICLE_ACL"),
             {numero, empresa})) {
        const QString article = fila.at(0).toString();
        const StockArticle stock = StockArticle_Article(article);
        // Rounding to six decimals keeps floating-point residue from counting as a shortage: 0.3
        // in stock less a sum of 0.1 + 0.2 is a hair below zero, and rounds to 0.
        if (stock.controlaStock && !stock.permetNegatiu &&
            Arrodonir(Unitats_Stock(article, stock.magatzem) - ValorNoNul(fila.at(1), 0).toDouble(),
                      6) < 0)
            sotaZero << QStringLiteral("%1 (%2)").arg(article, stock.magatzem);
    }
    if (sotaZero.isEmpty())
        return {};
    // The two-argument arg() fills both places in one pass, so a note number that itself contains
    // "%2" is left as it is.
    return TextIdioma("No es pot esborrar l'Albarà de compra %1: l'estoc de %2 quedaria per sota "
                      "de zero.",
                      "No se puede eliminar el Albarán de compra %1: el stock de %2 quedaría por "
                      "debajo de cero.",
                      "Unable to delete Purchase Note %1: the stock of %2 would fall below zero.")
        .arg(numero, sotaZero.join(QStringLiteral(", ")));
}

void EsborrarFiles_AlbCompra(const QString& numero, const QString& empresa) {
    // Each line is undone through the same routine as a single deletion, so its stock moves the
    // same way. A refused movement raises an error here, and the caller's transaction must then be
    // rolled back.
    EsborrarDesfent_Document(TaulesAlbCompra, numero, empresa, [&](const LiniaDesfer& l) {
        EsborrarLinia_AlbCompra(numero, empresa, l.linia, l.article, l.unitats);
    });
}
