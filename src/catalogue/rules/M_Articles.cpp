/*
 * Holds the rules for articles between the windows and the ARTICLES table. The price rule is pure
 * arithmetic, while the look-ups, creation and updates go through the shared Connexio. Deletion
 * and saving both rest on ReferenciesArticle, so one list decides whether an article may disappear
 * or change its code. The two Sql functions run nothing: they return a text with its bound values
 * for the caller to execute.
 */
#include "catalogue/rules/M_Articles.h"

#include "core/DesarFila.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/ProperCodiLliure.h"
#include "core/Referencies.h"
#include "core/TaulesCodis.h"
#include "platform/like.h"
#include "platform/numbers.h"

#include <QDate>

namespace {

// Prices and costs are rounded to two decimals, margins and discounts to five.
double r2(double x) {
    return Arrodonir(x, 2);
}
double r5(double x) {
    return Arrodonir(x, 5);
}

// Null and empty both become "0", so whoever parses the text finds a number.
QString TextNumero(const QVariant& valor) {
    if (valor.isNull() || valor.toString().isEmpty())
        return QStringLiteral("0");
    return platform::numberToText(valor.toDouble());
}

QString TextOpcional(const QVariant& valor) {
    return valor.isNull() ? QString() : valor.toString();
}

} // namespace

// Movements and stock are named here, and Referencies_Documents is asked for the documents' own
// pairs. A pair added here guards both the deletion and the change of code.
std::vector<Referencia> ReferenciesArticle() {
    return Referencies_Documents("ARTICLES",
                                 {{"MOVIMIENTOS", "ARTICULO_MOV"}, {"STOCK", "CODI_ART_ST"}});
}

void Desar_Article(const platform::RowWrite& canvis) {
    DesarFila(canvis, [](const platform::RowWrite& fila) {
        RefusarCodiEnUs(fila, "CODI_ART", ReferenciesArticle());
    });
}

ConsultaSql SqlFitxa_Article(const QString& codi) {
    return {QStringLiteral("SELECT CODI_ART, MARCA_ART, FAMILIA_ART, SUBFAMILIA_ART, "
                           "DESCRIPCIO_ART, IVA_ART, PROVEIDOR_ART, COST_ART, ULTIM_COST_ART, "
                           "MARGE_ART, PVP_NET_ART, ALTA_ART, BAIXA_ART, DESCOMPTE_ART, STOCK_ART, "
                           "STOCK_MINIM_ART, MAGATZEM_ART, ACTIU_ART FROM ARTICLES "
                           "WHERE CODI_ART = ?"),
            {codi}};
}

bool Existeix_Article(const QString& codi) {
    return Connexio
               .scalar(QStringLiteral("SELECT COUNT(*) FROM ARTICLES WHERE CODI_ART = ?"), {codi})
               .toInt() > 0;
}

// The margin is a percentage of the cost, the discount a percentage of the sale price. The edited
// column decides which pair is kept and which is derived.
std::array<double, 4> CalcularPreus_Article(double c, double m, double p, double d,
                                            const QString& camp) {
    // A sale price typed for an article that has a cost but neither margin nor
    // discount keeps the cost and derives both.
    const bool pvpSobreCost = camp == QLatin1String("PVP_NET_ART") && d == 0 && m == 0 && c != 0;
    if (camp == QLatin1String("COST_ART") || camp == QLatin1String("MARGE_ART")) {
        // The price is rounded before the discount is taken from it, so the discount fits the
        // price returned. Cost 80 with margin 25 gives price 100 and discount (100 - 80) * 100 /
        // 100 = 20.
        const double pvp = r2(c * (1 + m / 100));
        return {c, m, pvp, pvp == 0 ? 0 : r5((pvp - c) * 100 / pvp)};
    }
    // Must be tested before the general price branch, which with discount 0 would replace the cost
    // by the price. Cost 80 and a typed price of 100 give margin 25 and discount 20 here; below
    // they would give cost 100 and margin 0. The cost is not zero in this case, so the division is
    // defined.
    if (pvpSobreCost)
        return {c, r5((p - c) * 100 / c), p, p == 0 ? 0 : r5((p - c) * 100 / p)};
    // Here the price and discount stand and the cost follows: price 100 with discount 20 gives
    // cost 80 and margin 25. A discount of 100 makes the cost 0, and the margin is then set to 0
    // instead of dividing by it.
    if (camp == QLatin1String("DESCOMPTE_ART") || camp == QLatin1String("PVP_NET_ART")) {
        const double cost = r2(p * (1 - d / 100));
        return {cost, cost == 0 ? 0 : r5((p - cost) * 100 / cost), p, d};
    }
    return {0, 0, 0, 0};
}

QString Crear_Article() {
    const QString codi = ProperCodiLliure(QStringLiteral("ARTICLES"));
    // The new article gets the same "GN" VAT code that LlegirArticle_Codi falls back on. The -1
    // stores "active" in the form that the list's active filter compares with.
    Connexio.execute(QStringLiteral("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, "
                                    "ALTA_ART, ACTIU_ART) VALUES (?, ?, ?, ?, ?)"),
                     {codi, QStringLiteral("Article ") + codi, QStringLiteral("GN"),
                      QDate::currentDate().toString(Qt::ISODate), -1});
    return codi;
}

QString PreguntaEsborrar_Article(const QString& codi) {
    return PreguntaEsborrar("Segur d'esborrar l'article ", "¿Seguro de eliminar el artículo ",
                            "Are you sure to delete item ", codi);
}

void Esborrar_Article(const QString& codi) {
    EsborrarCodiSiNoEnUs([&] { return EnUs_Article(codi); }, "ARTICLES", "CODI_ART", codi);
}

bool EnUs_Article(const QString& codi) {
    return TeReferencies(ReferenciesArticle(), codi);
}

QStringList LlegirArticle_Codi(const QString& codi) {
    // Each return of this function holds ten texts in the order of CampArticle. Callers index by
    // position, so a new field has to be added to every one of them.
    if (codi == CodiArticleLliure)
        return {CodiArticleLliure,   QStringLiteral("Descripció Manual"),
                QStringLiteral("0"), QStringLiteral("GN"),
                QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("0"), QString()};
    // Document lines look articles up one after another: the statement is
    // prepared once.
    const QVariantList fila = Connexio.firstRow(
        QStringLiteral("SELECT CODI_ART, DESCRIPCIO_ART, COST_ART, IVA_ART, MARGE_ART, "
                       "DESCOMPTE_ART, PVP_NET_ART, STOCK_ART, STOCK_MINIM_ART, MAGATZEM_ART "
                       "FROM ARTICLES WHERE CODI_ART = ?"),
        {codi});
    // The code asked for is handed back, so the line keeps what was entered although no article
    // has it.
    if (fila.isEmpty())
        return {codi,
                QStringLiteral("???"),
                QStringLiteral("0"),
                QStringLiteral("GN"),
                QStringLiteral("0"),
                QStringLiteral("0"),
                QStringLiteral("0"),
                QStringLiteral("0"),
                QStringLiteral("0"),
                QString()};
    const QString iva = TextOpcional(fila[3]);
    const QVariant& stock = fila[7];
    // The code comes from the row and not from the argument, so the line takes the stored spelling
    // without surrounding blanks.
    return {TextOpcional(fila[0]).trimmed(),
            TextOpcional(fila[1]).trimmed(),
            TextNumero(fila[2]),
            iva.isEmpty() ? QStringLiteral("GN") : iva,
            TextNumero(fila[4]),
            TextNumero(fila[5]),
            TextNumero(fila[6]),
            !stock.isNull() && stock.toInt() != 0 ? QStringLiteral("-1") : QStringLiteral("0"),
            TextNumero(fila[8]),
            TextOpcional(fila[9])};
}

QString MagatzemDefecte_Article(const QString& codi) {
    if (codi == CodiArticleLliure)
        return {};
    return TextOpcional(Connexio.scalar(
        QStringLiteral("SELECT MAGATZEM_ART FROM ARTICLES WHERE CODI_ART = ?"), {codi}));
}

void ActualitzarUltimCost_Article(const QString& codi, double cost) {
    Connexio.execute(QStringLiteral("UPDATE ARTICLES SET ULTIM_COST_ART = ? WHERE CODI_ART = ?"),
                     {cost, codi});
}

ConsultaSql SqlLlista_Articles(const QString& familia, const QString& subfamilia,
                               const QString& marca, const QString& codi, const QString& descripcio,
                               const QString& actiu, bool nomesCostCanviat) {
    // Every article comes, whether or not its codes name a row. The usual
    // supplier is not joined: no supplier column is shown, and its key names
    // at most one row.
    ConsultaSql consulta{
        QStringLiteral("SELECT CODI_ART, DESCRIPCIO_ART, FAMILIA_ART, F.DESCRIPCIO_FAM, "
                       "SUBFAMILIA_ART, SF.DESCRIPCIO_SUBF, MARCA_ART, M.DESCRIPCIO_MAR, "
                       "I.PORC_IVA, COST_ART, PVP_NET_ART, DESCOMPTE_ART, ACTIU_ART "
                       "FROM ARTICLES "
                       "LEFT JOIN FAMILIES AS F ON ARTICLES.FAMILIA_ART = F.CODI_FAM "
                       "LEFT JOIN SUBFAMILIES AS SF ON ARTICLES.SUBFAMILIA_ART = SF.CODI_SUBF "
                       "LEFT JOIN MARQUES AS M ON ARTICLES.MARCA_ART = M.CODI_MAR "
                       "LEFT JOIN IVAS AS I ON ARTICLES.IVA_ART = I.CODI_IVA"),
        {}};
    Condicions condicions;
    // Each condition is added together with its value, which keeps the question marks and the
    // bound values in step. Family "F1" and code piece "AB" alone give FAMILIA_ART = ? and then
    // CODI_ART LIKE ?, with their values in that order.
    const auto igual = [&](const char* columna, const QString& valor) {
        if (!valor.isEmpty())
            condicions.afegir(QString::fromLatin1(columna) + QStringLiteral(" = ?"), {valor});
    };
    const auto conte = [&](const char* columna, const QString& valor) {
        if (!valor.isEmpty())
            condicions.afegir(QString::fromLatin1(columna) + QStringLiteral(" LIKE ?") +
                                  platform::likeEscape,
                              {Conte(valor)});
    };
    igual("ACTIU_ART", actiu);
    igual("FAMILIA_ART", familia);
    igual("SUBFAMILIA_ART", subfamilia);
    igual("MARCA_ART", marca);
    conte("CODI_ART", codi);
    conte("DESCRIPCIO_ART", descripcio);
    // Compares two columns, so nothing is bound. In SQL a null on either side makes the test not
    // true, so an article without a recorded last cost is left out.
    if (nomesCostCanviat)
        condicions.afegir(QStringLiteral("ULTIM_COST_ART <> COST_ART"));
    // The conditions must go into the text before the sort is appended, since WHERE has to precede
    // ORDER BY.
    condicions.aplicar(consulta);
    consulta.text += QStringLiteral(" ORDER BY CODI_ART");
    return consulta;
}
