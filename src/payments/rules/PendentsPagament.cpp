// The pending-payments work table and its totals.

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/format.h"

namespace {

QString Nom(const char* nom) {
    return QString::fromLatin1(nom);
}

// Rounded to cents, without a negative zero.
double Centims(double valor) {
    // A tiny negative difference can round to -0.0, which compares equal to 0 and is replaced by
    // plain 0.0.
    const double arrodonit = Arrodonir(valor, 2);
    return arrodonit == 0 ? 0.0 : arrodonit;
}

void Buidar() {
    ConnexioLocal.execute(QStringLiteral("DELETE FROM PAGAMENTS_CLIENT"));
}

void Afegir(const QString& tipus, const QVariant& numero, const QVariant& data,
            const QVariant& client, const QVariant& import, double pagat) {
    // A document of 100.00 with 60.00 paid leaves 40.00. A null total gives a null difference, not
    // zero, and SqlPendents_Pagament then leaves the row out, because NULL <> 0 is not true in
    // SQL.
    const QVariant diferencial = import.isNull() ? QVariant() : Centims(import.toDouble() - pagat);
    ConnexioLocal.execute(QStringLiteral("INSERT INTO PAGAMENTS_CLIENT (DOCUMENT, NUMALB, DATA, "
                                         "CLIENT, IMPORT, PAGAT, DIFERENCIAL) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {tipus, numero, data, client, import, pagat, diferencial});
}

// The customer condition on a column, when a customer is given.
void PerClient(ConsultaSql& consulta, const QString& columna, const QString& client) {
    // The text must already have its WHERE, as the condition is joined with AND. Its value goes
    // last in the list, so its placeholder must also be the last in the text.
    if (client.isEmpty())
        return;
    consulta.text += QStringLiteral(" AND ") + columna + QStringLiteral(" = ?");
    consulta.valors << client;
}

// The kind's carrying documents of the current firm with the sum of their
// payments: number, date, customer name, total, paid.
ConsultaSql SqlPendents(const TipusDocument& t, const QString& client) {
    // Payments are summed per number before the join, so a header gives one row however many
    // payments it has. The LEFT JOIN keeps carriers without payments. The bound values follow the
    // placeholders: kind letter and firm for the inner query, then firm for the headers.
    ConsultaSql consulta{
        QStringLiteral("SELECT D.%1, D.%2, D.%3, D.%4, PAG.TOTAL FROM %5 D LEFT JOIN "
                       "(SELECT NUMALB_PAG, SUM(IMPORT_PAG) AS TOTAL FROM PAGAMENTS WHERE "
                       "DOCUMENT_PAG = ? AND EMPRESA_PAG = ? GROUP BY NUMALB_PAG) PAG "
                       "ON PAG.NUMALB_PAG = D.%1 WHERE D.%6 = ? AND D.%7 = -1")
            .arg(t.cap("NUMALB"), t.cap("DATA"), t.cap("CLIENT_DESC"), t.cap("IMPORT"),
                 Nom(t.capcalera), t.cap("EMPRESA"), t.cap("PAGAMENT")),
        {Nom(t.pagament), EmpresaActual, EmpresaActual}};
    // Filters the headers only; the inner sum still takes in payments made under another customer
    // code.
    PerClient(consulta, QStringLiteral("D.") + t.cap("CLIENT"), client);
    return consulta;
}

double Suma(const ConsultaSql& consulta) {
    return Connexio.scalar(consulta.text, consulta.valors).toDouble();
}

} // namespace

ConsultaSql SqlPendents_Pagament() {
    // Overpaid documents stay in the list, with a negative difference; those paid exactly drop
    // out.
    return {QStringLiteral("SELECT DOCUMENT, NUMALB, DATA, CLIENT, IMPORT, PAGAT, DIFERENCIAL "
                           "FROM PAGAMENTS_CLIENT WHERE DIFERENCIAL <> 0 "
                           "ORDER BY DATA, DOCUMENT, NUMALB"),
            {}};
}

TotalsPendents OmplirPendents_Pagament(const QString& client) {
    // The rows go to disk once, not once each.
    TreballLocal treball;
    Buidar();
    for (const TipusDocument* t : TipusPagaments()) {
        const ConsultaSql consulta = SqlPendents(*t, client);
        // The columns come in the order SqlPendents selects them: number, date, customer name,
        // total, paid. A carrier without payments has a NULL sum, which becomes 0.
        for (const QVariantList& fila : Connexio.selectRows(consulta.text, consulta.valors))
            Afegir(Nom(t->pagament), fila.at(0), fila.at(1), fila.at(2), fila.at(3),
                   Centims(fila.at(4).toDouble()));
    }
    treball.commit();
    return TotalsPendents_Pagament(client);
}

// Each order's pending amount as SUM_IMPORT; the pending units per order
// (SUM_UNIT) are shown nowhere and not read.
TotalsPendents OmplirComandesPendents_Client(const QString& client) {
    TreballLocal treball;
    Buidar();
    // A line of 10 units with 4 served at 5.00 adds 6 * 5.00 = 30.00, before its percentage
    // discount. Lines with nothing served are left out, and fully served ones add 0, so an order
    // whose lines with served units are all complete gets a zero difference and is not listed.
    const QVector<QVariantList> files = Connexio.selectRows(
        QStringLiteral("SELECT C.NUMALB_CC, C.DATA_CC, C.CLIENT_DESC_CC, "
                       "SUM((L.UNITATS_CL - L.SERVIDES_CL) * L.PVP_CL * (1 - L.DTE_CL / 100)) "
                       "AS SUM_IMPORT "
                       "FROM COMANDACAP C INNER JOIN COMANDALIN L ON L.EMPRESA_CL = C.EMPRESA_CC "
                       "AND L.NUMALB_CL = C.NUMALB_CC WHERE C.EMPRESA_CC = ? AND C.CLIENT_CC = ? "
                       "AND C.PAGAMENT_CC = 0 AND L.SERVIDES_CL <> 0 "
                       "GROUP BY C.DATA_CC, C.NUMALB_CC, C.CLIENT_DESC_CC"),
        {EmpresaActual, client});
    // Paid is given as 0, so the difference is simply the pending amount rounded to cents.
    for (const QVariantList& fila : files)
        Afegir(QStringLiteral("P"), fila.at(0), fila.at(1), fila.at(2), fila.at(3), 0);
    treball.commit();
    // The rows above are orders with flag 0, while these totals come from documents with flag -1,
    // so the totals are not the sum of the listed rows.
    return TotalsPendents_Pagament(client);
}

TotalsPendents TotalsPendents_Pagament(const QString& client) {
    double facturat = 0;
    // Only headers with flag -1 are added, so the documents of a chain that do not carry its
    // payments do not count its amount again.
    for (const TipusDocument* t : TipusPagaments()) {
        ConsultaSql consulta{
            QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 = ? AND %4 = -1")
                .arg(t->cap("IMPORT"), Nom(t->capcalera), t->cap("EMPRESA"), t->cap("PAGAMENT")),
            {EmpresaActual}};
        PerClient(consulta, t->cap("CLIENT"), client);
        facturat += Suma(consulta);
    }
    // Payments are matched on their own customer code, not through their document. A payment under
    // a different code therefore counts in its document's row but not in this customer's total.
    ConsultaSql pagat{QStringLiteral("SELECT SUM(IMPORT_PAG) FROM PAGAMENTS WHERE EMPRESA_PAG = ?"),
                      {EmpresaActual}};
    PerClient(pagat, QStringLiteral("CLIENT_PAG"), client);
    // With carriers of 300.00 and payments of 120.50, 179.50 is pending. The subtraction uses the
    // unrounded sums and only its result is rounded.
    const double pendent = Centims(facturat - Suma(pagat));
    return {platform::format(facturat, QStringLiteral("0.00")),
            platform::format(pendent, QStringLiteral("0.00"))};
}
