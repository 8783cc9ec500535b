/*
 * Changes the units in STOCK and logs the changes in MOVIMIENTOS, for the firm in EmpresaActual.
 * The document functions settle sign and type and call MovimentStock, which updates the row, posts
 * any notice and then logs; Traspas_Magatzems does the update and the log for two warehouses in
 * one transaction. Actualitzar_Stock writes only if the units are still those it read and
 * otherwise raises RowChanged, on which AmbReintents runs the step again.
 */
#include "stock/rules/M_Stock.h"

#include "catalogue/rules/M_Articles.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "platform/numbers.h"
#include "stock/rules/M_Magatzems.h"

using platform::AppError;
namespace err = platform::err;
namespace notices = platform::notices;

namespace {

// AmbReintents recognises a lost race by this error number alone; another number would end the
// retries.
[[noreturn]] void FilaCanviada() {
    throw AppError(err::RowChanged,
                   QStringLiteral("Row cannot be located for updating. Some values may have "
                                  "been changed since it was last read."));
}

// The placeholders run firm, article, warehouse; the lists of values bound to them must keep that
// order.
const QString kClau = QStringLiteral("EMPRESA_ST = ? AND CODI_ART_ST = ? AND ALMACEN_ST = ?");

// Runs the step; a write that met another workstation's runs it again from
// its start, reading the row afresh.
template <class Pas> void AmbReintents(Pas&& pas) {
    // intent counts the failures so far, so the step runs at most kReintentsStock + 1 times; the
    // last failure goes to the caller, as does any other error at once.
    for (int intent = 0;; ++intent) {
        try {
            pas();
            return;
        } catch (const AppError& error) {
            if (error.number() != err::RowChanged || intent >= kReintentsStock)
                throw;
        }
    }
}

} // namespace

// canvi is signed: positive adds units, negative takes them. The update and the log are separate
// writes with no transaction opened here, so it is the caller's transaction that keeps them
// together.
void MovimentStock(double canvi, const QString& article, const QString& magatzem,
                   const QString& tipus, const QString& document, double minim, bool permetNegatiu,
                   bool controlaStock, const std::function<void()>& entreLecturaIEscriptura) {
    try {
        std::optional<notices::Notice> avis;
        AmbReintents([&] {
            // Assigned anew on each try, so the notice kept belongs to the try that succeeded.
            avis = Actualitzar_Stock(article, minim, magatzem, canvi, permetNegatiu, controlaStock,
                                     entreLecturaIEscriptura);
        });
        // Told before the movement is logged, and held to the end of the
        // caller's transaction as every notice is.
        if (avis) {
            notices::releaseInput();
            notices::post(*avis);
        }
        // Retried apart from the update: repeating both together would apply canvi to the stock
        // twice.
        AmbReintents(
            [&] { Registrar_Moviment(article, magatzem, canvi, tipus, document, controlaStock); });
    } catch (const AppError& error) {
        RellancarError1010(error, TextError::Moviments);
    }
}

// Reads the units, reckons the new total and writes it only if the row is unchanged. With 10 read
// and canvi -3 it writes 7 where the units are still 10; if they have become 8 meanwhile, no row
// matches and RowChanged is raised. Returns a notice when the article's default warehouse falls
// below its minimum.
std::optional<notices::Notice>
Actualitzar_Stock(const QString& article, double minim, const QString& magatzem, double canvi,
                  bool permetNegatiu, bool controlaStock,
                  const std::function<void()>& entreLecturaIEscriptura) {
    if (!controlaStock)
        return std::nullopt;
    const QVariantList clau{EmpresaActual, article, magatzem};
    const QVariant llegides = Connexio.scalar(
        QStringLiteral("SELECT COALESCE(UNIDADES_ST, 0) FROM STOCK WHERE ") + kClau, clau);
    // Null units are read as 0 by the query, so an invalid result can only mean that there is no
    // row. This decides between INSERT and UPDATE below.
    const bool hiHaFila = llegides.isValid();
    const double abans = hiHaFila ? llegides.toDouble() : 0.0;
    // Rounded, so that 0.1 + 0.2 - 0.3 leaves no row and 0.3 - 0.1 - 0.2 is
    // not refused for a remainder of -5.5e-17.
    const double unitats = Arrodonir(abans + canvi, 6);
    // The result is tested, not the direction of the change: a row at -5 that receives 3 is
    // refused too, as -2 is still below 0.
    if (!permetNegatiu && unitats < 0)
        throw AppError(ErrStock, TextError::Stock);
    if (entreLecturaIEscriptura)
        entreLecturaIEscriptura();
    if (!hiHaFila) {
        try {
            // Undone alone: the step is tried again inside the same transaction.
            Connexio.undoAlone([&] {
                Connexio.execute(QStringLiteral("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, "
                                                "ALMACEN_ST, UNIDADES_ST) VALUES (?, ?, ?, ?)"),
                                 clau + QVariantList{unitats});
            });
        } catch (const AppError& error) {
            // Another workstation created the row since it was read.
            if (error.cause() == AppError::Cause::DuplicateKey)
                FilaCanviada();
            throw;
        }
    } else if (Connexio.execute(QStringLiteral("UPDATE STOCK SET UNIDADES_ST = ? WHERE ") + kClau +
                                    QStringLiteral(" AND COALESCE(UNIDADES_ST, 0) = ?"),
                                QVariantList{unitats} + clau + QVariantList{abans}) == 0) {
        // No row matched, so it was changed or deleted after the read.
        FilaCanviada();
    }
    std::optional<notices::Notice> avis;
    // A minimum of 0 stands for none. The default warehouse is looked up last, only when the units
    // are already too low.
    if (minim != 0 && unitats < minim && magatzem == MagatzemDefecte_Article(article))
        avis = notices::Notice{article + QStringLiteral(": Article sota mínims."),
                               QStringLiteral("Pelvanor"), notices::Icon::Critical};
    // A row at 0 is not kept. The units are tested again in the DELETE, so a row that has been
    // given units since the write survives.
    if (unitats == 0)
        Connexio.execute(QStringLiteral("DELETE FROM STOCK WHERE ") + kClau +
                             QStringLiteral(" AND UNIDADES_ST = 0"),
                         clau);
    return avis;
}

double Unitats_Stock(const QString& article, const QString& magatzem) {
    // A missing row and Null units both read as 0.
    return ValorNoNul(
               Connexio.scalar(QStringLiteral("SELECT UNIDADES_ST FROM STOCK WHERE ") + kClau,
                               {EmpresaActual, article, magatzem}),
               0)
        .toDouble();
}

void Registrar_Moviment(const QString& article, const QString& magatzem, double canvi,
                        const QString& tipus, const QString& document, bool controlaStock) {
    if (!controlaStock)
        return;
    // The time is put into the statement as an SQL expression, since a bound value would be stored
    // as plain text. The bound values therefore skip FECHA_MOV.
    Connexio.execute(QStringLiteral("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, "
                                    "FECHA_MOV, TIPO_MOV, ALMACEN_MOV, DOCUMENTO_MOV, "
                                    "UNIDADES_MOV) VALUES (?, ?, %1, ?, ?, ?, ?)")
                         .arg(Connexio.currentTimestampExpression()),
                     {EmpresaActual, article, tipus, magatzem, document, canvi});
}

StockArticle StockArticle_Article(const QString& article) {
    const QStringList registre = LlegirArticle_Codi(article);
    StockArticle stock;
    stock.magatzem = registre.value(ArtMagatzem);
    // A minimum that is missing or not a number becomes 0, which switches the warning off.
    stock.minim = platform::textToNumber(registre.value(ArtStockMinim)).value_or(0);
    stock.controlaStock = registre.value(ArtStock) == QLatin1String("-1");
    // Needs stock.magatzem, so it must come after that is set.
    stock.permetNegatiu = PermetNegatiu_Magatzem(stock.magatzem);
    return stock;
}

// Always uses the article's default warehouse, together with that warehouse's rule on negative
// units; moviment decides which kind of document is logged.
void MoureStock_Linia(MovimentDocument moviment, double signe, const QString& article,
                      double unitats, qint32 numero) {
    const StockArticle stock = StockArticle_Article(article);
    moviment(signe, article, stock.magatzem, unitats, numero, stock.minim, stock.permetNegatiu,
             stock.controlaStock);
}

void MovimentStock_Albara(double signe, const QString& article, const QString& magatzem,
                          double unitats, qint32 numero, double minim, bool permetNegatiu,
                          bool controlaStock) {
    // A sale takes units out, so the sign is turned: signe 1 with 5 units gives -5, and signe -1
    // puts the 5 back.
    MovimentStock(-(signe * unitats), article, magatzem, TipusMovimentAlbara,
                  QString::number(numero), minim, permetNegatiu, controlaStock);
}

void MovimentStock_Factura(double signe, const QString& article, const QString& magatzem,
                           double unitats, qint32 numero, double minim, bool permetNegatiu,
                           bool controlaStock) {
    // Same turn of sign as for delivery notes; only the logged type differs.
    MovimentStock(-(signe * unitats), article, magatzem, TipusMovimentFactura,
                  QString::number(numero), minim, permetNegatiu, controlaStock);
}

void MovimentStock_AlbCompra(double signe, const QString& article, const QString& magatzem,
                             double unitats, const QString& numero, double minim,
                             bool permetNegatiu, bool controlaStock) {
    // A purchase brings units in, so the sign is kept: signe 1 with 5 units adds 5.
    MovimentStock(signe * unitats, article, magatzem, TipusMovimentCompra, numero, minim,
                  permetNegatiu, controlaStock);
}

void Traspas_Magatzems(double signe, const QString& article, bool controlaStock,
                       const QString& origen, const QString& desti, double unitats, qint32 numero) {
    try {
        const bool negatiuOrigen = PermetNegatiu_Magatzem(origen);
        const bool negatiuDesti = PermetNegatiu_Magatzem(desti);
        Transaccio transaccio;
        // With signe 1 and 5 units the origin loses 5 and the destination gains 5; signe -1
        // reverses both. Whichever end loses units is checked against its own warehouse's rule on
        // negative units.
        const double canvi = signe * unitats;
        const QString document = QString::number(numero);
        // A minimum of 0 never warns.
        AmbReintents([&] {
            (void)Actualitzar_Stock(article, 0, origen, -canvi, negatiuOrigen, controlaStock);
        });
        AmbReintents([&] {
            (void)Actualitzar_Stock(article, 0, desti, canvi, negatiuDesti, controlaStock);
        });
        // Each end gets its own movement, with opposite units under the same document number, so
        // the two add up to 0.
        AmbReintents([&] {
            Registrar_Moviment(article, origen, -canvi, TipusMovimentTraspas, document,
                               controlaStock);
        });
        AmbReintents([&] {
            Registrar_Moviment(article, desti, canvi, TipusMovimentTraspas, document,
                               controlaStock);
        });
        // Reached only when both updates and both log entries have succeeded.
        transaccio.commit();
    } catch (const AppError& error) {
        RellancarError1010(error, TextError::Moviments);
    }
}
