/*
 * Looks up, sums, counts and deletes the PAGAMENTS rows of one document, found by kind letter,
 * number and firm. Header tables and columns are not written out here: TipusPagament_Document
 * turns the letter into a descriptor, and the SQL takes its names from that. Only the deletion
 * writes: it holds the header, removes the row and then settles the chain's flags, in that order
 * and in one transaction.
 */
#include "payments/rules/M_Pagaments.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "payments/rules/PortadorPagaments.h"
#include "platform/error.h"

QList<const TipusDocument*> TipusPagaments() {
    QList<const TipusDocument*> pagaments;
    for (const TipusDocument* t : TipusDocuments())
        if (t->pagament)
            pagaments << t;
    return pagaments;
}

const TipusDocument* TipusPagament_Document(const QString& tipus) {
    // The null test has to come first: a null QLatin1String equals an empty QString, so without it
    // an empty letter would match a kind that takes no payments.
    for (const TipusDocument* t : TipusDocuments())
        if (t->pagament && tipus == QLatin1String(t->pagament))
            return t;
    return nullptr;
}

ConsultaSql SqlPagaments_Document(const QString& tipus, int numero) {
    return {QStringLiteral("SELECT ID_PAG, DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, CLIENT_PAG, "
                           "PAGAMENT_PAG, DATA_PAG, IMPORT_PAG FROM PAGAMENTS WHERE "
                           "EMPRESA_PAG = ? AND DOCUMENT_PAG = ? AND NUMALB_PAG = ? "
                           "ORDER BY DATA_PAG, ID_PAG"),
            {EmpresaActual, tipus, numero}};
}

double TotalPagat_Document(const QString& tipus, int numero) {
    return Connexio
        .scalar(QStringLiteral("SELECT SUM(IMPORT_PAG) FROM PAGAMENTS WHERE EMPRESA_PAG = ? AND "
                               "DOCUMENT_PAG = ? AND NUMALB_PAG = ?"),
                {EmpresaActual, tipus, numero})
        .toDouble();
}

bool TePagaments_Document(const QString& tipus, int numero) {
    return TePagaments_Document(tipus, numero, EmpresaActual);
}

bool TePagaments_Document(const QString& tipus, int numero, const QString& empresa) {
    return Connexio
               .scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTS WHERE DOCUMENT_PAG = ? AND "
                                      "NUMALB_PAG = ? AND EMPRESA_PAG = ?"),
                       {tipus, numero, empresa})
               .toInt() > 0;
}

bool FlagPagament_Document(const QString& tipus, int numero) {
    const TipusDocument* t = TipusPagament_Document(tipus);
    if (!t)
        return false;
    // Table and column names cannot be bound as values, so the descriptor's names are put into the
    // text, while number and firm stay bound.
    return Connexio
               .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                           .arg(t->cap("PAGAMENT"), QString::fromLatin1(t->capcalera),
                                t->cap("NUMALB"), t->cap("EMPRESA")),
                       {numero, EmpresaActual})
               .toInt() != 0;
}

QString PreguntaEsborrar_Pagament(int id) {
    return PreguntaEsborrar("Segur d'esborrar el pagament ", "¿Seguro de eliminar el pago ",
                            "Are you sure to delete the payment ", QString::number(id));
}

void Esborrar_Pagament(const QString& tipus, int numero, int id) {
    // The body can run more than once, so keep it to database work that a rollback undoes.
    // PortaPagaments_Document is called for the row lock it takes on PostgreSQL; its answer is
    // dropped.
    EnTransaccio([&] {
        // The document's header first, as a serve or an invoicing run takes
        // it: the flags are settled on what they committed, never on a chain
        // read before.
        PortaPagaments_Document(tipus, numero);
        // Document and firm are matched as well as the id, so an id that belongs to another
        // document deletes nothing.
        Connexio.execute(
            QStringLiteral("DELETE FROM PAGAMENTS WHERE ID_PAG = ? AND EMPRESA_PAG = ? AND "
                           "DOCUMENT_PAG = ? AND NUMALB_PAG = ?"),
            {id, EmpresaActual, tipus, numero});
        // Must follow the DELETE, since the flags depend on which documents still have payments.
        ActualitzarFlags_Pagament(tipus, numero);
    });
}

QString RefusarPerPagaments_Document(const QString& tipus, int numero) {
    if (!TePagaments_Document(tipus, numero))
        return {};
    return QStringLiteral("No es pot esborrar. Hi ha pagaments!");
}
