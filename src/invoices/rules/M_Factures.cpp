/*
 * Describes invoices to the shared document routines through TipusFactura and TaulesFactura, and
 * hands most work to them. Written out here is what sets an invoice apart: the delivery notes that
 * name it, the lines whose COPIADA_FL says they moved no stock, and the payment flags. A new line
 * moves stock and then settles the flags; a deletion gives stock back while the rows still exist,
 * removes the rows and then frees the notes. ActualitzarFlagsEsborrada_Factura opens its own
 * transaction; the other functions open none here.
 */
#include "invoices/rules/M_Factures.h"

#include "core/EditorsOberts.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "payments/rules/M_Pagaments.h"
#include "stock/rules/M_Stock.h"

#include <QScopeGuard>

const TipusDocument TipusFactura{BloqueigFactura,
                                 "F_Factura",
                                 "F_FacturesM",
                                 "F_FacturesS",
                                 {"Factura", "Factura", "Invoice"},
                                 "FACTURACAP",
                                 "FC",
                                 "FACTURALIN",
                                 "FL",
                                 "FACTURAPEU",
                                 "FP",
                                 PagamentFactura,
                                 &EstatSessio::Permis_Factures,
                                 {{"FACTURACAP", {"IVA_FC", "RE_FC", "PAGAMENT_FC"}}},
                                 {{"CLIENTS", "CLIENT"},
                                  {"EMPRESES", "EMPRESA"},
                                  {"ARTICLES", "ARTICLE", ReferenciaDocument::Linies},
                                  {"IVAS", "TIPUS_IVA", ReferenciaDocument::Peu}},
                                 EsborrarBuit_Factura};
// Only the address of PassosLinia_Factura is taken: it is defined at the end of the file and may
// not be filled in yet, so no static initialiser may read through it.
const TaulesDocument TaulesFactura{TipusFactura, true, false, &PassosLinia_Factura};

namespace {

const QString TextSensePagaments =
    QStringLiteral("No es poden afegir línies a una factura que no pot tenir pagaments!");

// The delivery notes of the firm that name the invoice.
const QString AlbaransDeLaFactura =
    QStringLiteral(" FROM ALBARACAP WHERE EMPRESA_AC = ? AND NUMFAC_AC = ?");

// The order follows the placeholders, firm first and then invoice, in the shared FROM clause and
// in the UPDATE of ObrirAlbarans_Factura alike. The number goes in as text, 12 as "12", the form
// in which a note names its invoice.
QVariantList ValorsAlbarans(int numero, const QString& empresa) {
    return {empresa, QString::number(numero)};
}

// Frees every note of the invoice (no invoice number, not closed), then
// settles their chains' payment flags in one propagation that starts from
// all of them: freed one at a time, a note still naming the deleted invoice
// would meet its order while a freed one carries again, a chain in conflict.
void ObrirAlbarans_Factura(int numero, const QString& empresa) {
    // The numbers are read before the UPDATE, because it clears NUMFAC_AC, the column that ties
    // these notes to the invoice; afterwards the same query would find none of them.
    QVector<int> albarans;
    for (const QVariantList& albara :
         Connexio.selectRows(QStringLiteral("SELECT NUMALB_AC") + AlbaransDeLaFactura +
                                 QStringLiteral(" ORDER BY NUMALB_AC"),
                             ValorsAlbarans(numero, empresa)))
        albarans << albara.at(0).toInt();
    if (albarans.isEmpty())
        return;
    Connexio.execute(QStringLiteral("UPDATE ALBARACAP SET NUMFAC_AC = '', ESTAT_AC = 0 WHERE "
                                    "EMPRESA_AC = ? AND NUMFAC_AC = ?"),
                     ValorsAlbarans(numero, empresa));
    for (const int albara : albarans)
        AvisarCanvi_Document(TipusAlbara, albara, empresa);
    // The flags are read and written in the current firm: another firm's
    // invoice (the log-in clearing what a killed run left) is settled as
    // that firm's.
    const QString actual = EmpresaActual;
    // The guard puts the current firm back on every way out of the function, including an
    // exception from the flag propagation.
    const auto tornar = qScopeGuard([&] { EmpresaActual = actual; });
    EmpresaActual = empresa;
    ActualitzarFlags_Pagament(QString::fromLatin1(PagamentAlbara), albarans);
}

} // namespace

int Crear_Factura(const QDate& avui) {
    return Crear_Document(TaulesFactura, avui);
}

int SeguentNumero_Factura(const QString& empresa) {
    return SeguentNumero_Document(TaulesFactura, empresa);
}

int SeguentLinia_Factura(int numero, const QString& empresa) {
    return SeguentLinia_Document(TaulesFactura, numero, empresa);
}

bool Existeix_Factura(int numero, const QString& empresa) {
    return Existeix_Document(TaulesFactura, numero, empresa);
}

bool TeLinies_Factura(int numero, const QString& empresa) {
    return TeLinies_Document(TaulesFactura, numero, empresa);
}

// The header is locked before the checks. An invoice with payments stops at the first test, so
// nothing is deleted, and the notes are freed only once the shared routine has answered that it
// deleted the invoice.
bool EsborrarBuit_Factura(const QString& numero, const QString& empresa) {
    BloquejarCapcalera_Document(TaulesFactura, numero.toInt(), empresa);
    if (TePagaments_Document(QString::fromLatin1(PagamentFactura), numero.toInt(), empresa) ||
        !EsborrarBuit_Document(TaulesFactura, numero.toInt(), empresa))
        return false;
    ObrirAlbarans_Factura(numero.toInt(), empresa);
    return true;
}

bool TeAlbarans_Factura(int numero, const QString& empresa) {
    const QVariant n = Connexio.scalar(QStringLiteral("SELECT COUNT(*)") + AlbaransDeLaFactura,
                                       ValorsAlbarans(numero, empresa));
    return ValorNoNul(n, 0).toInt() > 0;
}

bool HiHaAlbarans_Factura(int numero, const QString& empresa) {
    return !Connexio
                .selectRows(QStringLiteral("SELECT NUMALB_AC") + AlbaransDeLaFactura +
                                QStringLiteral(" LIMIT 1"),
                            ValorsAlbarans(numero, empresa))
                .isEmpty();
}

int PrimerForat_Factura() {
    const QVector<QVariantList> numeros = Connexio.selectRows(
        QStringLiteral("SELECT NUMALB_FC FROM FACTURACAP WHERE EMPRESA_FC = ? ORDER BY NUMALB_FC"),
        {EmpresaActual});
    if (numeros.isEmpty())
        return 1;
    // Counting starts at the smallest number, so a gap below it is not reported. The query's
    // ascending order is what lets the first mismatch be the first gap: 3, 4, 6 moves the counter
    // from 3 to 5, where 6 differs, and gives 5; 3, 4, 5 runs to the end and gives 6.
    int comptador = numeros.first().at(0).toInt();
    for (const QVariantList& numero : numeros) {
        if (numero.at(0).toInt() != comptador)
            break;
        ++comptador;
    }
    return comptador;
}

void RecalcularPeuDirecte_Factura(int numero, const QString& empresa, bool ambRecarrec) {
    RecalcularPeuDirecte_Document(TaulesFactura, numero, empresa, ambRecarrec ? 1.0 : 0.0);
}

double TotalBrut_Factura(int numero, const QString& empresa) {
    return TotalBrut_Document(TaulesFactura, numero, empresa);
}

void EsborrarFiles_Factura(int numero, const QString& empresa) {
    // Each line goes through EsborrarLinia_Factura, so the choice between giving units back and
    // leaving stock alone is made in one place for single lines and whole invoices.
    EsborrarDesfent_Document(TaulesFactura, numero, empresa, [&](const LiniaDesfer& l) {
        EsborrarLinia_Factura(numero, empresa, l.linia, l.article, l.unitats);
    });
    ObrirAlbarans_Factura(numero, empresa);
}

void ActualitzarFlagsEsborrada_Factura(int numero) {
    // A failure in the flags leaves before commit, so none of their changes is kept.
    Transaccio transaccio;
    ActualitzarFlags_Pagament(QString::fromLatin1(PagamentFactura), numero);
    transaccio.commit();
}

void ServirLiniaNova_Factura(int numero, const QString& article, double unitats) {
    const QString tipus = QString::fromLatin1(PagamentFactura);
    // The sign gives the direction: 1 takes the units out, and EsborrarLinia_Factura passes -1 to
    // put them back. The flags are settled before they are tested, since the answer depends on the
    // chain with the new line in it. A refusal comes after the stock has moved, so the caller's
    // rollback is what undoes the movement.
    MoureStock_Linia(MovimentStock_Factura, 1, article, unitats, numero);
    ActualitzarFlags_Pagament(tipus, numero);
    if (!FlagPagament_Document(tipus, numero))
        throw platform::AppError(ErrDocument, TextSensePagaments);
}

// A missing row and a Null COPIADA_FL both read as 0 and so answer true; only a nonzero flag means
// that the line moved nothing.
bool LiniaMouStock_Factura(int numero, const QString& empresa, int linia) {
    return ValorNoNul(Connexio.scalar(QStringLiteral("SELECT COPIADA_FL FROM FACTURALIN WHERE "
                                                     "NUMALB_FL = ? AND EMPRESA_FL = ? AND "
                                                     "LIN_FL = ?"),
                                      {numero, empresa, linia}),
                      0)
               .toInt() == 0;
}

void EsborrarLinia_Factura(int numero, const QString& empresa, int linia, const QString& article,
                           double unitats) {
    // This must be asked before the row is deleted: a line that is gone answers true, and a copied
    // line would then put back units that it never took out.
    if (LiniaMouStock_Factura(numero, empresa, linia))
        MoureStock_Linia(MovimentStock_Factura, -1, article, unitats, numero);
    EsborrarLinia_Document(TaulesFactura, numero, empresa, linia);
}

// The read-only test ignores the line and its row: a single note naming the invoice closes all its
// lines. The movement and the stock test belong together, as the test decides which lines the
// movement applies to.
const PassosLinia PassosLinia_Factura{
    .despres = [](int numero, const QString&,
                  const LiniaVenda& l) { ServirLiniaNova_Factura(numero, l.article, l.unitats); },
    .nomesLectura = [](int numero, const QString& empresa, int,
                       const FilaLinia&) { return TeAlbarans_Factura(numero, empresa); },
    .moviment = MovimentStock_Factura,
    .liniaMouStock = LiniaMouStock_Factura};
