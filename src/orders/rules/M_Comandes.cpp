/*
 * Holds the rules of orders: the descriptions that let the shared document functions work on the
 * order tables, and the links from quote lines to order lines and from order lines to delivery
 * notes. Serving units writes SERVIDES_CL, then recomputes the order's state from its lines
 * through ActualitzarEstat_Comanda and FixarEstat_Comanda, which also notifies of the change.
 * Deleting undoes the links, and the quote links of a whole order must be undone while its lines
 * still exist. An order is identified by its number and firm together.
 */
#include "orders/rules/M_Comandes.h"

#include "core/EditorsOberts.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Referencies.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/numbers.h"
#include "quotes/rules/M_Pressupostos.h"

#include <algorithm>

// The entries are positional, so their order must follow the fields of TipusDocument. CC, CL and
// CP are the suffixes that the columns of the header, line and foot tables carry.
const TipusDocument TipusComanda{BloqueigComanda,
                                 "F_Comanda",
                                 "F_ComandesM",
                                 "F_ComandesS",
                                 {"Comanda", "Pedido", "Order"},
                                 "COMANDACAP",
                                 "CC",
                                 "COMANDALIN",
                                 "CL",
                                 "COMANDAPEU",
                                 "CP",
                                 PagamentComanda,
                                 &EstatSessio::Permis_Comandes,
                                 {{"COMANDACAP", {"IVA_CC", "RE_CC", "ESTAT_CC", "PAGAMENT_CC"}}},
                                 {{"CLIENTS", "CLIENT"},
                                  {"EMPRESES", "EMPRESA"},
                                  {"ARTICLES", "ARTICLE", ReferenciaDocument::Linies},
                                  {"IVAS", "TIPUS_IVA", ReferenciaDocument::Peu}},
                                 EsborrarBuit_Comanda};
// Only the address of PassosLinia_Comanda is taken, so it does not matter that the object is
// defined further down.
const TaulesDocument TaulesComanda{TipusComanda, false, true, &PassosLinia_Comanda};

namespace {

// The quote lines accepted into the order: into one line, or into any line it
// has (linia 0).
const QString kLiniesPressupost = QStringLiteral(
    "EMPRESA_PL = ? AND COMANDA_PL = ? AND (COMANDA_LIN_PL = ? OR (? = 0 AND COMANDA_LIN_PL IN "
    "(SELECT LIN_CL FROM COMANDALIN WHERE NUMALB_CL = ? AND EMPRESA_CL = ?)))");

QVariantList ValorsLiniesPressupost(int numero, const QString& empresa, int linia) {
    return {empresa, numero, linia, linia, numero, empresa};
}

// Frees the quote lines accepted into the order line (every line for 0) and
// reopens their quotes, whose other lines stay accepted.
void AlliberarPressupostos(int numero, const QString& empresa, int linia) {
    const QVariantList valors = ValorsLiniesPressupost(numero, empresa, linia);
    // The quote numbers are read first, because the updates below clear the columns this condition
    // tests and the quotes could not be found afterwards.
    const QVector<QVariantList> pressupostos = Connexio.selectRows(
        QStringLiteral("SELECT DISTINCT NUMALB_PL FROM PRESSUPOSTLIN WHERE ") + kLiniesPressupost,
        valors);
    if (pressupostos.isEmpty())
        return;
    // The headers are reopened before the lines are freed, since the subquery finds the quotes
    // through links that the next statement sets to 0.
    Connexio.execute(
        QStringLiteral("UPDATE PRESSUPOSTCAP SET ESTAT_PC = 0 WHERE EMPRESA_PC = ? "
                       "AND NUMALB_PC IN (SELECT NUMALB_PL FROM PRESSUPOSTLIN WHERE ") +
            kLiniesPressupost + QStringLiteral(")"),
        QVariantList{empresa} + valors);
    Connexio.execute(QStringLiteral("UPDATE PRESSUPOSTLIN SET COMANDA_PL = 0, COMANDA_LIN_PL = 0, "
                                    "ESTAT_PL = 0 WHERE ") +
                         kLiniesPressupost,
                     valors);
    // Notices go out after both updates, once per quote thanks to the DISTINCT.
    for (const QVariantList& pressupost : pressupostos)
        AvisarCanvi_Document(TipusPressupost, pressupost.at(0), empresa);
}

// The kind whose lines are those of that table.
const TipusDocument* TipusDeLinies(const char* linies) {
    // Compares the text of the table names, not their pointers. The result is null when no kind
    // uses that table, and the caller has to test for it.
    for (const TipusDocument* t : TipusDocuments())
        if (qstrcmp(t->linies, linies) == 0)
            return t;
    return nullptr;
}

// The delivery-note lines that served the order serve none any more; the
// editors open on those notes read them again.
void DesenllacarAlbarans(int numero, const QString& empresa) {
    // Without the delivery-note table there is nothing to unlink, and a query on it would fail.
    if (!TaulaInstallada(QStringLiteral("ALBARALIN")))
        return;
    // The notes are collected before the update, which wipes the order number they are found by.
    const QVector<QVariantList> albarans =
        Connexio.selectRows(QStringLiteral("SELECT DISTINCT NUMALB_AL FROM ALBARALIN WHERE "
                                           "EMPRESA_AL = ? AND COMANDA_AL = ?"),
                            {empresa, numero});
    if (albarans.isEmpty())
        return;
    Connexio.execute(QStringLiteral("UPDATE ALBARALIN SET COMANDA_AL = 0, COMANDA_LIN_AL = 0 "
                                    "WHERE EMPRESA_AL = ? AND COMANDA_AL = ?"),
                     {empresa, numero});
    if (const TipusDocument* albara = TipusDeLinies("ALBARALIN"))
        for (const QVariantList& fila : albarans)
            AvisarCanvi_Document(*albara, fila.at(0), empresa);
}

// The statement must return a count in its first column; any count above 0 is a yes.
bool Existeix(const QString& sql, const QVariantList& valors) {
    return Connexio.scalar(sql, valors).toInt() > 0;
}

// No units served; a Null counts as served.
bool SenseServides(const QVariant& servides) {
    return !servides.isNull() && servides.toDouble() == 0;
}

QVariant Servides(int numero, const QString& empresa, int linia) {
    return Connexio.scalar(QStringLiteral("SELECT SERVIDES_CL FROM COMANDALIN WHERE NUMALB_CL = ? "
                                          "AND EMPRESA_CL = ? AND LIN_CL = ?"),
                           {numero, empresa, linia});
}

} // namespace

// Creation, numbering and the existence tests follow the shared document rules; TaulesComanda is
// what directs them to the order tables.
int Crear_Comanda(const QDate& avui) {
    return Crear_Document(TaulesComanda, avui);
}

int SeguentNumero_Comanda(const QString& empresa) {
    return SeguentNumero_Document(TaulesComanda, empresa);
}

int SeguentLinia_Comanda(int numero, const QString& empresa) {
    return SeguentLinia_Document(TaulesComanda, numero, empresa);
}

bool Existeix_Comanda(int numero, const QString& empresa) {
    return Existeix_Document(TaulesComanda, numero, empresa);
}

bool TeLinies_Comanda(int numero, const QString& empresa) {
    return TeLinies_Document(TaulesComanda, numero, empresa);
}

void EsborrarFiles_Comanda(int numero, const QString& empresa) {
    AlliberarPressupostos(numero, empresa, 0);
    DesenllacarAlbarans(numero, empresa);
    EsborrarFiles_Document(TaulesComanda, numero, empresa);
}

bool EsborrarBuit_Comanda(const QString& numero, const QString& empresa) {
    // The header is locked before the payments are looked up, so that the test and the deletion
    // work on the same held order. An order with payments returns false without reaching the
    // deletion.
    BloquejarCapcalera_Document(TaulesComanda, numero.toInt(), empresa);
    return !TePagaments_Document(QString::fromLatin1(PagamentComanda), numero.toInt(), empresa) &&
           EsborrarBuit_Document(TaulesComanda, numero.toInt(), empresa);
}

// The served test is part of the DELETE, so no units can be served between checking and deleting.
// A line with served units, or with Null in SERVIDES_CL, stays, the result is false and its quotes
// are left alone.
bool EsborrarLinia_Comanda(int numero, const QString& empresa, int linia) {
    const int esborrades = Connexio.execute(
        QStringLiteral("DELETE FROM COMANDALIN WHERE NUMALB_CL = ? AND EMPRESA_CL = ? AND "
                       "LIN_CL = ? AND SERVIDES_CL = 0"),
        {numero, empresa, linia});
    if (esborrades == 0)
        return false;
    // Freeing after the deletion works for a single line, because a quote line is then matched by
    // its own COMANDA_LIN_PL and the order line is not needed.
    AlliberarPressupostos(numero, empresa, linia);
    return true;
}

// ActualitzarEstat_Comanda passes -1 for complete and 0 for open. The notice is sent even when the
// stored state was already the same.
void FixarEstat_Comanda(int numero, const QString& empresa, int estat) {
    Connexio.execute(QStringLiteral("UPDATE COMANDACAP SET ESTAT_CC = ? WHERE NUMALB_CC = ? AND "
                                    "EMPRESA_CC = ?"),
                     {estat, numero, empresa});
    AvisarCanvi_Document(TipusComanda, numero, empresa);
}

// Gives 2 for a complete order, 1 for an open one with some line served, and 0 otherwise.
// Completeness is tested first, so a complete order gives 2 whatever its lines hold. A Null state
// counts as open.
int EstatEdicio_Comanda(int numero, const QString& empresa) {
    const QVariant estat = Connexio.scalar(
        QStringLiteral("SELECT ESTAT_CC FROM COMANDACAP WHERE NUMALB_CC = ? AND EMPRESA_CC = ?"),
        {numero, empresa});
    if (ValorNoNul(estat, 0).toInt() != 0)
        return 2;
    return Existeix(QStringLiteral("SELECT COUNT(*) FROM COMANDALIN WHERE NUMALB_CL = ? AND "
                                   "EMPRESA_CL = ? AND SERVIDES_CL <> 0"),
                    {numero, empresa})
               ? 1
               : 0;
}

// Several open orders of the customer may share the date, and MIN settles on the lowest number.
// With none, MIN yields Null and the result is 0.
int ComandaOberta_Client(const QString& client, const QString& empresa, const QDate& avui) {
    return ValorNoNul(Connexio.scalar(QStringLiteral("SELECT MIN(NUMALB_CC) FROM COMANDACAP "
                                                     "WHERE EMPRESA_CC = ? AND CLIENT_CC = ? AND "
                                                     "DATA_CC = ? AND ESTAT_CC = 0"),
                                      {empresa, client, DataSQL(avui)}),
                      0)
        .toInt();
}

// Strictly above 0, so a Null or negative value does not count as served here, whereas
// EstatEdicio_Comanda counts any value other than 0.
bool LiniaServida_Comanda(int numero, const QString& empresa, int linia) {
    return Existeix(QStringLiteral("SELECT COUNT(*) FROM COMANDALIN WHERE NUMALB_CL = ? AND "
                                   "EMPRESA_CL = ? AND LIN_CL = ? AND SERVIDES_CL > 0"),
                    {numero, empresa, linia});
}

bool LiniaAmbServides_Comanda(int numero, const QString& empresa, int linia) {
    return LiniaServida_Comanda(numero, empresa, linia);
}

LiniaComanda LiniaComanda_LiniaPressupost(int pressupost, const QString& empresa, int linia) {
    const QVariantList fila = Connexio.firstRow(
        QStringLiteral("SELECT COMANDA_PL, COMANDA_LIN_PL FROM PRESSUPOSTLIN WHERE NUMALB_PL = ? "
                       "AND EMPRESA_PL = ? AND LIN_PL = ?"),
        {pressupost, empresa, linia});
    if (fila.isEmpty())
        return {};
    // A Null link column is read as 0, the same value that AlliberarPressupostos writes when it
    // frees a quote line.
    return {ValorNoNul(fila[0], 0).toInt(), ValorNoNul(fila[1], 0).toInt()};
}

// More than one quote line may point to the same order line; the lowest quote number is returned,
// or 0 when none does.
int PressupostDeLinia_Comanda(int document, const QString& empresa, int linia) {
    return ValorNoNul(Connexio.scalar(QStringLiteral("SELECT MIN(NUMALB_PL) FROM PRESSUPOSTLIN "
                                                     "WHERE EMPRESA_PL = ? AND COMANDA_PL = ? AND "
                                                     "COMANDA_LIN_PL = ?"),
                                      {empresa, document, linia}),
                      0)
        .toInt();
}

QString RefusServir_LiniaComanda(int numero, const QString& empresa, int linia,
                                 const QString& client, std::optional<double> unitats) {
    // The header is read before the line, both with Connexio.forUpdate(), so that calls checking
    // the same line ask for their rows in the same order.
    const QVariantList capcalera = Connexio.firstRow(
        QStringLiteral("SELECT CLIENT_CC FROM COMANDACAP WHERE NUMALB_CC = ? AND EMPRESA_CC = ?") +
            Connexio.forUpdate(),
        {numero, empresa});
    const QVariantList fila = Connexio.firstRow(
        QStringLiteral("SELECT UNITATS_CL, SERVIDES_CL FROM COMANDALIN WHERE NUMALB_CL = ? AND "
                       "EMPRESA_CL = ? AND LIN_CL = ?") +
            Connexio.forUpdate(),
        {numero, empresa, linia});
    // Only the stored customer is trimmed, so the caller must pass its own already trimmed, or
    // equal customers would compare as different.
    if (!capcalera.isEmpty() && capcalera.at(0).toString().trimmed() != client)
        return TextIdioma("Aquesta línia és d'una comanda d'un altre client: no es pot servir en "
                          "aquest albarà.",
                          "Esta línea es de un pedido de otro cliente: no se puede servir en este "
                          "albarán.",
                          "This line belongs to another customer's order: it cannot be served in "
                          "this delivery note.");
    // A line that is not found has 0 pending, so any positive quantity is refused. Rounding to 5
    // decimals removes binary residue: 0.3 - 0.1 gives slightly less than 0.2, and without it a
    // request for 0.2 would be refused.
    const double pendents =
        fila.isEmpty()
            ? 0
            : Arrodonir(ValorNoNul(fila.at(0), 0).toDouble() - ValorNoNul(fila.at(1), 0).toDouble(),
                        5);
    // Without a quantity only the customer decides. With 6 units pending, a request for 6 leaves a
    // difference of 0 and passes, while 6.5 leaves 0.5 and is refused.
    if (!unitats || Arrodonir(*unitats - pendents, 5) <= 0)
        return {};
    return TextIdioma("Aquesta línia de la comanda només té %1 unitats pendents de servir.",
                      "Esta línea del pedido sólo tiene %1 unidades pendientes de servir.",
                      "This order line has only %1 units left to serve.")
        .arg(platform::numberToText(std::max(pendents, 0.0)));
}

// Replaces the served total, where SumarServides_Comanda adds to it. The state is recomputed after
// the write because it is derived from the stored lines.
void FixarServides_Comanda(int numero, const QString& empresa, int linia, double servides) {
    Connexio.execute(QStringLiteral("UPDATE COMANDALIN SET SERVIDES_CL = ? WHERE NUMALB_CL = ? AND "
                                    "EMPRESA_CL = ? AND LIN_CL = ?"),
                     {Arrodonir(servides, 5), numero, empresa, linia});
    ActualitzarEstat_Comanda(numero, empresa);
}

// The quantity is added to what is stored, so a negative one takes units back: 4 served plus -4
// leaves 0. An order line that does not exist ends the call without touching the order's state.
void SumarServides_Comanda(int numero, const QString& empresa, int linia, double quantitat) {
    platform::Recordset fila(Connexio,
                             QStringLiteral("SELECT * FROM COMANDALIN WHERE NUMALB_CL = ? AND "
                                            "EMPRESA_CL = ? AND LIN_CL = ?"),
                             {numero, empresa, linia});
    fila.setUpdateTable(QStringLiteral("COMANDALIN"));
    fila.open();
    if (fila.eof())
        return;
    const QVariant servides = fila.value(QStringLiteral("SERVIDES_CL"));
    // A Null served value stays Null instead of being treated as 0, but the order's state is still
    // recomputed below.
    if (!servides.isNull()) {
        fila.setValue(QStringLiteral("SERVIDES_CL"), Arrodonir(servides.toDouble() + quantitat, 5));
        fila.update();
    }
    fila.close();
    ActualitzarEstat_Comanda(numero, empresa);
}

// Each line is judged on its own, so excess on one does not cover a shortage on another. With
// lines of 10 units, 10 served, and 5 units, 3 served, the second leaves 2 and the order is open;
// once it reaches 5 the state becomes -1.
void ActualitzarEstat_Comanda(int numero, const QString& empresa) {
    const QVector<QVariantList> linies = Connexio.selectRows(
        QStringLiteral("SELECT UNITATS_CL, SERVIDES_CL FROM COMANDALIN WHERE NUMALB_CL = ? AND "
                       "EMPRESA_CL = ?"),
        {numero, empresa});
    // An order without lines has nothing pending either, so this flag is needed to keep it from
    // being marked complete.
    const bool alguna = !linies.isEmpty();
    bool pendent = false;
    for (const QVariantList& linia : linies) {
        const QVariant& unitats = linia.at(0);
        const QVariant& servides = linia.at(1);
        // An empty units or served value leaves nothing to serve.
        if (!unitats.isNull() && !servides.isNull() &&
            Arrodonir(unitats.toDouble() - servides.toDouble(), 5) > 0)
            pendent = true;
    }
    FixarEstat_Comanda(numero, empresa, alguna && !pendent ? -1 : 0);
}

// Any quote line that names the order is enough, whichever order line it was accepted into.
bool VeDePressupost_Comanda(int numero, const QString& empresa) {
    return Existeix(QStringLiteral("SELECT COUNT(*) FROM PRESSUPOSTLIN WHERE EMPRESA_PL = ? AND "
                                   "COMANDA_PL = ?"),
                    {empresa, numero});
}

// Only when the order right is "X" is COMANDA_PL compared with the delivery note's number. Under
// any other right that column is not looked up and the answer is no.
bool VeDePressupostDirecte_Albara(int albara, const QString& empresa) {
    if (Permis_Comandes != QLatin1String("X"))
        return false;
    return VeDePressupost_Comanda(albara, empresa);
}

void RecalcularPeu_Comanda(int numero, const QString& empresa) {
    RecalcularPeuCapcalera_Document(TaulesComanda, numero, empresa);
}

// Here the caller supplies the surcharge, while RecalcularPeu_Comanda passes only the order's key.
void RecalcularPeuDirecte_Comanda(int numero, const QString& empresa, double recarrec) {
    RecalcularPeuDirecte_Document(TaulesComanda, numero, empresa, recarrec);
}

double TotalBrut_Comanda(int numero, const QString& empresa) {
    return TotalBrut_Document(TaulesComanda, numero, empresa);
}

const PassosLinia PassosLinia_Comanda{
    .columnes =
        [](const LiniaVenda&) {
            // The value is 0 and not Null, which matters because deleting and moving both demand a
            // served value equal to 0 and a Null would block them.
            return ColumnesLinia{{"SERVIDES", 0}};
        },
    .despres =
        [](int numero, const QString&, const LiniaVenda&) {
            // The payment flags are brought up to date after the line has been written; the call
            // takes the order number without the firm.
            ActualitzarFlags_Pagament(QString::fromLatin1(PagamentComanda), numero);
        },
    .ambAcceptar = true,
    .nomesLectura =
        [](int numero, const QString& empresa, int linia, const FilaLinia&) {
            return LiniaAmbServides_Comanda(numero, empresa, linia);
        },
    // Delivery-note lines name order lines by number: a line moves only with
    // no units served, on itself or on the line it changes places with, and
    // not in an order made from quotes.
    .movible =
        [](int numero, const QString& empresa, const FilaLinia& fila, int veina) {
            // The cheap outcome comes first: the neighbour's served units are queried only when
            // the order has no quotes and the line itself has nothing served. The line's own value
            // comes from the row already read.
            return !VeDePressupost_Comanda(numero, empresa) && SenseServides(fila("SERVIDES")) &&
                   SenseServides(Servides(numero, empresa, veina));
        }};
