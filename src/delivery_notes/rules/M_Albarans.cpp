/*
 * Holds the rules of delivery notes: creating and finding them, their states, and what a line does
 * to stock, orders, quotes and payment flags. The shared document code reaches these rules through
 * TipusAlbara, TaulesAlbara and PassosLinia_Albara. Writing a line is checked first, then serves
 * its order and moves stock; deleting a line or a whole note goes through DesferLinia, which
 * reverses those effects. Payment flags are settled after the rows have changed.
 */
#include "delivery_notes/rules/M_Albarans.h"

#include "core/EditorsOberts.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/M_Pagaments.h"
#include "quotes/rules/M_Pressupostos.h"
#include "stock/rules/M_Stock.h"

namespace {

const QString kPagament = QString::fromLatin1(PagamentAlbara);
const QString kComanda = QString::fromLatin1(PagamentComanda);

// The quote line converted straight into the note's line (orders switched
// off) is free again, and its quote open.
void AlliberarPressupost(int numero, const QString& empresa, int linia) {
    // The quote is looked up before the update sets the link columns to 0. With orders switched
    // off, COMANDA_PL and COMANDA_LIN_PL hold the number and line of this note, not of an order.
    const int pressupost = PressupostDeLinia_Comanda(numero, empresa, linia);
    Connexio.execute(QStringLiteral("UPDATE PRESSUPOSTLIN SET COMANDA_PL = 0, COMANDA_LIN_PL = 0, "
                                    "ESTAT_PL = 0 WHERE EMPRESA_PL = ? AND COMANDA_PL = ? AND "
                                    "COMANDA_LIN_PL = ?"),
                     {empresa, numero, linia});
    if (pressupost == 0)
        return;
    Connexio.execute(QStringLiteral("UPDATE PRESSUPOSTCAP SET ESTAT_PC = 0 WHERE "
                                    "NUMALB_PC = ? AND EMPRESA_PC = ?"),
                     {pressupost, empresa});
    // The quote is announced only after its line and header are both open again, so a window that
    // reloads it reads the final state.
    AvisarCanvi_Document(TipusPressupost, pressupost, empresa);
}

// The invoice the note names, as its number's text, when that invoice is
// stored; empty for none: a note whose invoice is gone counts as not
// invoiced.
QString FacturaDesada(int numero, const QString& empresa) {
    const QString factura = Connexio
                                .scalar(QStringLiteral("SELECT NUMFAC_AC FROM ALBARACAP WHERE "
                                                       "NUMALB_AC = ? AND EMPRESA_AC = ?"),
                                        {numero, empresa})
                                .toString()
                                .trimmed();
    bool esNumero = false;
    const int numeroFactura = factura.toInt(&esNumero);
    // An empty or Null invoice field is not a number and ends here as not invoiced.
    if (!esNumero)
        return {};
    const TipusDocument* factures = TipusPagament_Document(QStringLiteral("F"));
    // Without a registered type for payment kind F the invoice cannot be looked up. The number is
    // then taken as valid, which keeps the note from being deleted.
    return !factures || Existeix_Document(TaulesDocument{*factures}, numeroFactura, empresa)
               ? factura
               : QString();
}

} // namespace

const TipusDocument TipusAlbara{BloqueigAlbara,
                                "F_Albara",
                                "F_AlbaransM",
                                "F_AlbaransS",
                                {"Albarà", "Albarán", "Delivery note"},
                                "ALBARACAP",
                                "AC",
                                "ALBARALIN",
                                "AL",
                                "ALBARAPEU",
                                "AP",
                                PagamentAlbara,
                                &EstatSessio::Permis_Albarans,
                                {{"ALBARACAP", {"IVA_AC", "RE_AC", "ESTAT_AC", "PAGAMENT_AC"}}},
                                {{"CLIENTS", "CLIENT"},
                                 {"EMPRESES", "EMPRESA"},
                                 {"ARTICLES", "ARTICLE", ReferenciaDocument::Linies},
                                 {"IVAS", "TIPUS_IVA", ReferenciaDocument::Peu}},
                                EsborrarBuit_Albara};
// TipusAlbara has to be defined above, because objects in one unit are initialised in order and
// this one is made from it. Only the address of PassosLinia_Albara is used, so that may come last.
const TaulesDocument TaulesAlbara{TipusAlbara, true, true, &PassosLinia_Albara};

int Crear_Albara(const QDate& avui) {
    return Crear_Document(TaulesAlbara, avui);
}

int SeguentNumero_Albara(const QString& empresa) {
    return SeguentNumero_Document(TaulesAlbara, empresa);
}

// A line moved into the note from an order or a quote takes this number
// too (SeguentLiniaDirecte_Albara).
int SeguentLinia_Albara(int numero, const QString& empresa) {
    return SeguentLinia_Document(TaulesAlbara, numero, empresa);
}

bool Existeix_Albara(int numero, const QString& empresa) {
    return Existeix_Document(TaulesAlbara, numero, empresa);
}

bool TeLinies_Albara(int numero, const QString& empresa) {
    return TeLinies_Document(TaulesAlbara, numero, empresa);
}

bool EsborrarBuit_Albara(const QString& numero, const QString& empresa) {
    // The header is locked before the two tests, so they are made while it is held. A note with
    // payments stops at the first one and is kept even when it has no lines.
    BloquejarCapcalera_Document(TaulesAlbara, numero.toInt(), empresa);
    return !TePagaments_Document(kPagament, numero.toInt(), empresa) &&
           EsborrarBuit_Document(TaulesAlbara, numero.toInt(), empresa);
}

int AlbaraObert_Client(const QString& client, const QString& empresa, const QDate& avui) {
    // MIN always returns one row, Null when nothing matches; ValorNoNul turns that into 0, the
    // answer for no open note.
    return ValorNoNul(Connexio.scalar(QStringLiteral("SELECT MIN(NUMALB_AC) FROM ALBARACAP "
                                                     "WHERE EMPRESA_AC = ? AND CLIENT_AC = ? AND "
                                                     "DATA_AC = ? AND ESTAT_AC = 0"),
                                      {empresa, client, DataSQL(avui)}),
                      0)
        .toInt();
}

bool Estat_Albara(int numero, const QString& empresa) {
    const QVariant estat = Connexio.scalar(
        QStringLiteral("SELECT ESTAT_AC FROM ALBARACAP WHERE NUMALB_AC = ? AND EMPRESA_AC = ?"),
        {numero, empresa});
    // Any value but 0 counts as closed, so a mark stored as -1 works like 1.
    return ValorNoNul(estat, 0).toInt() != 0;
}

int EstatEdicio_Albara(int numero, const QString& empresa) {
    // The closed state is tested first, so it hides the other: a closed note with order lines
    // gives 2. In the count below, a Null COMANDA_AL does not satisfy <> 0 and is left out.
    if (Estat_Albara(numero, empresa))
        return 2;
    return Connexio.scalar(QStringLiteral("SELECT COUNT(*) FROM ALBARALIN WHERE NUMALB_AL = ? "
                                          "AND EMPRESA_AL = ? AND COMANDA_AL <> 0"),
                           {numero, empresa})
                       .toInt() > 0
               ? 1
               : 0;
}

void RecalcularPeuDirecte_Albara(int numero, const QString& empresa, double recarrec) {
    RecalcularPeuDirecte_Document(TaulesAlbara, numero, empresa, recarrec);
}

double TotalBrut_Albara(int numero, const QString& empresa) {
    return TotalBrut_Document(TaulesAlbara, numero, empresa);
}

// Decides whether the note may take one more line, and corrects stale payment flags on the way. It
// can therefore write even though it is a check, and a refusal is thrown as an error.
void ComprovarPagaments_LiniaNova_Albara(int albara, int comanda) {
    int estat = EstatFlagComandes_Albara(kPagament, albara);
    // The flags say that every order is affected, but they may be out of date, so the payments
    // themselves are consulted. When there are none, the note's flag is cleared and the line is
    // allowed.
    if (estat == EstatTots) {
        estat = EstatPagamentsComandes_Albara(kPagament, albara);
        if (estat == EstatCap)
            FixarFlag_Pagament(kPagament, albara, 0);
    }
    if (estat != EstatCap && estat != EstatSenseDocuments)
        throw platform::AppError(
            ErrDocument,
            QStringLiteral("No es poden afegir línies a l'albarà si no pot tenir pagaments!"));
    if (comanda == 0)
        return;
    const bool flag = FlagPagament_Document(kComanda, comanda);
    // The order's payments are looked up only when its flag may be wrong: when the flag is set, or
    // when the note has no documents yet.
    if (estat != EstatSenseDocuments && !flag)
        return;
    const bool pagaments = TePagaments_Document(kComanda, comanda);
    // The flag is written only if it differs from the facts, -1 for payments and 0 for none. If
    // order 12 is flagged but has no payments, its flag goes to 0.
    if (flag != pagaments)
        FixarFlag_Pagament(kComanda, comanda, pagaments ? -1 : 0);
}

void ServirLiniaNova_Albara(int numero, const QString& empresa, const QString& article,
                            double unitats, int comanda, int liniaComanda) {
    // Order 0 means a line typed by hand: it serves no order but still moves stock. The note's
    // flags come last, when the new link already counts.
    if (comanda != 0)
        SumarServides_Comanda(comanda, empresa, liniaComanda, unitats);
    MoureStock_Linia(MovimentStock_Albara, 1, article, unitats, numero);
    ActualitzarFlags_Pagament(kPagament, numero);
}

namespace {

// Undoes what writing the line did and deletes it, inside the caller's
// transaction: its units back into the article's own warehouse, and, with
// orders in use, the order line's served units given back and the order open
// again; with orders switched off the quote line converted into it freed and
// its quote open again. The order whose chain's flags are to be settled
// comes back, 0 for none.
int DesferLinia(int numero, const QString& empresa, int linia, const QString& article,
                double unitats) {
    MoureStock_Linia(MovimentStock_Albara, -1, article, unitats, numero);
    // With orders switched off, the line's link can only lead to a quote, so the order steps are
    // skipped and 0 tells the caller that no order's flags need settling.
    if (Permis_Comandes == QLatin1String("X")) {
        AlliberarPressupost(numero, empresa, linia);
        EsborrarLinia_Document(TaulesAlbara, numero, empresa, linia);
        return 0;
    }
    const QVariantList fila = Connexio.firstRow(
        QStringLiteral("SELECT COMANDA_AL, COMANDA_LIN_AL, UNITATS_AL FROM ALBARALIN WHERE "
                       "NUMALB_AL = ? AND EMPRESA_AL = ? AND LIN_AL = ?"),
        {numero, empresa, linia});
    const int comanda = fila.isEmpty() ? 0 : ValorNoNul(fila.at(0), 0).toInt();
    if (comanda != 0) {
        SumarServides_Comanda(comanda, empresa, ValorNoNul(fila.at(1), 0).toInt(),
                              -ValorNoNul(fila.at(2), 0).toDouble());
        FixarEstat_Comanda(comanda, empresa, 0);
    }
    EsborrarLinia_Document(TaulesAlbara, numero, empresa, linia);
    return comanda;
}

} // namespace

void EsborrarLinia_Albara(int numero, const QString& empresa, int linia, const QString& article,
                          double unitats) {
    // The flags are settled after DesferLinia has deleted the row; done earlier, they would still
    // count the line as part of the order's chain.
    if (const int comanda = DesferLinia(numero, empresa, linia, article, unitats); comanda != 0)
        ActualitzarFlags_Pagament(kComanda, comanda);
}

QString RefusarEsborrar_Albara(int numero, const QString& empresa) {
    // Payments are tested before the invoice, so a note with both is refused for its payments. An
    // empty text means that the note may be deleted.
    if (const QString refus = RefusarPerPagaments_Document(kPagament, numero); !refus.isEmpty())
        return refus;
    const QString factura = FacturaDesada(numero, empresa);
    if (factura.isEmpty())
        return {};
    return TextIdioma("No es pot esborrar. L'albarà és a la Factura %1: esborreu primer la "
                      "factura.",
                      "No se puede eliminar. El albarán está en la Factura %1: elimine primero la "
                      "factura.",
                      "Unable to delete. The delivery note is in Invoice %1: delete the invoice "
                      "first.")
        .arg(factura);
}

void EsborrarFiles_Albara(int numero, const QString& empresa) {
    QVector<int> comandes;
    EsborrarDesfent_Document(TaulesAlbara, numero, empresa, [&](const LiniaDesfer& l) {
        // Each line is undone in turn, but an order is noted once: lines on orders 12, 12 and 15
        // leave 12 and 15 in the list.
        if (const int comanda = DesferLinia(numero, empresa, l.linia, l.article, l.unitats);
            comanda != 0 && !comandes.contains(comanda))
            comandes << comanda;
    });
    // Settling the flags once after the whole note is gone avoids working them out from a
    // half-deleted note.
    if (!comandes.isEmpty())
        ActualitzarFlags_Pagament(kComanda, comandes);
}

// These are the note's own steps around the shared writing of a line: the extra columns, the check
// before, the effects after, and whether a line may be edited or moved. A refusal in the check is
// thrown, so the line is not written.
const PassosLinia PassosLinia_Albara{
    .columnes =
        [](const LiniaVenda& l) {
            return ColumnesLinia{{"COMANDA", l.comanda}, {"COMANDA_LIN", l.liniaComanda}};
        },
    .abans =
        [](int numero, const QString& empresa, const LiniaVenda& l) {
            // The order is checked first because ComprovarPagaments_LiniaNova_Albara may change
            // flags; a line the order refuses is thrown out before that. The check needs the
            // note's customer as well as the units.
            if (l.comanda != 0)
                if (const QString refus = RefusServir_LiniaComanda(
                        l.comanda, empresa, l.liniaComanda,
                        Client_Document(TaulesAlbara, numero, empresa), l.unitats);
                    !refus.isEmpty())
                    throw platform::AppError(ErrDocument, refus);
            ComprovarPagaments_LiniaNova_Albara(numero, l.comanda);
        },
    .despres =
        [](int numero, const QString& empresa, const LiniaVenda& l) {
            // This must mirror DesferLinia: an effect added here has to be reversed there, or
            // deleting a line would leave stock or served units wrong.
            ServirLiniaNova_Albara(numero, empresa, l.article, l.unitats, l.comanda,
                                   l.liniaComanda);
        },
    // A line served from an order, or any line of a closed note. A Null
    // order link counts as none.
    .nomesLectura =
        [](int numero, const QString& empresa, int, const FilaLinia& fila) {
            // The line's own order link is tested first, so the header is queried only for lines
            // without one.
            return fila("COMANDA").toInt() != 0 || Estat_Albara(numero, empresa);
        },
    .moviment = MovimentStock_Albara,
    // With orders switched off, a note that quote lines were accepted into
    // keeps its lines' order.
    .movible = [](int numero, const QString& empresa, const FilaLinia&,
                  int) { return !VeDePressupostDirecte_Albara(numero, empresa); }};
