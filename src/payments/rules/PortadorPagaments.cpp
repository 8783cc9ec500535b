/*
 * Reads the stored carrier flags and words the answer for the user. PortaPagaments_Document checks
 * a single document and can hold its header row; Portadors_Pagaments walks the chain and collects
 * the flagged documents. The refusal text is built from that list, so it names the documents that
 * do carry the payments.
 */
#include "payments/rules/PortadorPagaments.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "payments/rules/DocumentsCadena.h"
#include "payments/rules/M_Pagaments.h"

bool PortaPagaments_Document(const QString& tipus, int numero) {
    const TipusDocument* t = TipusPagament_Document(tipus);
    if (!t)
        return false;
    // FOR UPDATE is added only on PostgreSQL with a transaction open; outside one, the lock would
    // end with the statement and protect nothing.
    const bool servidor = Connexio.engine() == platform::Connection::Engine::PostgreSQL;
    return Connexio
               .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?%5")
                           .arg(t->cap("PAGAMENT"), QString::fromLatin1(t->capcalera),
                                t->cap("NUMALB"), t->cap("EMPRESA"),
                                servidor && TransaccioOberta() ? QStringLiteral(" FOR UPDATE")
                                                               : QString()),
                       {numero, EmpresaActual})
               .toInt() != 0;
}

QStringList Portadors_Pagaments(const QString& tipus, int numero) {
    QStringList portadors;
    // The descriptor can be used without a null test, because FlagPagament_Document answers true
    // only for a letter that has one.
    for (const auto& [t, n] : DocumentsCadena(tipus, numero))
        if (FlagPagament_Document(t, n))
            portadors << TipusPagament_Document(t)->Nom() + QLatin1Char(' ') + QString::number(n);
    return portadors;
}

QString TextPortadors_Pagaments(const QStringList& portadors) {
    if (portadors.isEmpty())
        return {};
    return TextIdioma("Els pagaments els porta: %1.", "Los pagos los lleva: %1.",
                      "The payments are carried by: %1.")
        .arg(portadors.join(QStringLiteral(", ")));
}

QString RefusDocument_Pagaments(const QString& tipus, int numero) {
    const TipusDocument* t = TipusPagament_Document(tipus);
    // A letter without a descriptor appears in the message as it is, in place of the kind's name.
    const QString text =
        TextIdioma("%1 no pot tenir pagaments!", "¡%1 no puede tener pagos!",
                   "%1 cannot have payments!")
            .arg((t ? t->Nom() : tipus) + QLatin1Char(' ') + QString::number(numero));
    const QString portadors = TextPortadors_Pagaments(Portadors_Pagaments(tipus, numero));
    return portadors.isEmpty() ? text : text + QLatin1Char(' ') + portadors;
}
