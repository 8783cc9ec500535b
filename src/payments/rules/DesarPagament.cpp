/*
 * Writes one payment of a document and settles the flags of its chain as one piece of work.
 * Desar_Pagament opens the transaction and runs Escriure inside it. That lays the changed columns
 * over the stored payment, has Refusar_Pagament judge the fields as a whole, and passes the row
 * built by Escrita to EscriureFila. The flags come last, because their rule looks at the payments
 * already stored.
 */
#include "payments/rules/DesarPagament.h"

#include "core/DesarFila.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "payments/rules/M_Pagaments.h"
#include "payments/rules/PortadorPagaments.h"

#include <QDate>

namespace {

// These names find a change in the row handed over, name the field at fault in a refusal and name
// the column written, so they must match the columns of PAGAMENTS.
const QString kForma = QStringLiteral("PAGAMENT_PAG");
const QString kData = QStringLiteral("DATA_PAG");
const QString kImport = QStringLiteral("IMPORT_PAG");

// Null, empty text and text of blanks all count as a field left empty.
bool Buit(const QVariant& valor) {
    return valor.isNull() || valor.toString().trimmed().isEmpty();
}

// The date as stored: ISO text, without a time.
QString Data(const QVariant& valor) {
    // "2024-03-05T10:30:00" gives "2024-03-05". Shorter text passes unchanged, so whether it is a
    // date is for Refusar_Pagament to tell.
    return valor.toString().left(10);
}

[[noreturn]] void Refusar(const QString& text) {
    throw platform::AppError(ErrDocument, text);
}

// The stored payment of the document, to which the changes apply.
DadesPagament Guardat(const QString& tipus, int numero, int id) {
    // The firm and the document are part of the condition, so an ID_PAG that belongs to another
    // document finds no row and ends as a payment that is gone.
    const QVector<QVariantList> files = Connexio.selectRows(
        QStringLiteral("SELECT PAGAMENT_PAG, DATA_PAG, IMPORT_PAG FROM PAGAMENTS WHERE ID_PAG = ? "
                       "AND EMPRESA_PAG = ? AND DOCUMENT_PAG = ? AND NUMALB_PAG = ?"),
        {id, EmpresaActual, tipus, numero});
    if (files.isEmpty())
        throw platform::AppError(platform::err::RowChanged,
                                 TextIdioma("El pagament ja no existeix.", "El pago ya no existe.",
                                            "The payment no longer exists."));
    return {files[0].at(0), files[0].at(1), files[0].at(2)};
}

// The row as written: the payment's own fields the user changed, the date
// without a time and the amount in cents; a new one belongs to the document.
platform::RowWrite Escrita(const QString& tipus, int numero, const QString& client,
                           const platform::RowWrite& fila, const DadesPagament& dades) {
    platform::RowWrite escrita;
    escrita.table = QStringLiteral("PAGAMENTS");
    escrita.isNew = fila.isNew;
    escrita.key = fila.key;
    if (fila.isNew)
        escrita.columns = {{QStringLiteral("DOCUMENT_PAG"), {}, tipus},
                           {QStringLiteral("NUMALB_PAG"), {}, numero},
                           {QStringLiteral("EMPRESA_PAG"), {}, EmpresaActual},
                           {QStringLiteral("CLIENT_PAG"), {}, client}};
    // The loop below pairs values and columns by position, so both arrays must keep the same
    // order. An amount of 12.346 is written as 12.35.
    const QVariant valors[] = {dades.forma, Data(dades.data),
                               Arrodonir(dades.import.toDouble(), 2)};
    const QString camps[] = {kForma, kData, kImport};
    for (int i = 0; i < 3; ++i) {
        const platform::RowWrite::Column* canvi = fila.column(camps[i]);
        // A new row takes all three fields, with a null as the value read where the window gave
        // none. An existing row takes just the changed ones, each with the value the window had
        // read, by which a change made meanwhile is noticed.
        if (fila.isNew || canvi)
            escrita.columns.append({camps[i], canvi ? canvi->read : QVariant(), valors[i]});
    }
    return escrita;
}

} // namespace

// The fields are tried in the order form, date, amount, and the first at fault is the one
// answered.
std::optional<RefusPagament> Refusar_Pagament(const DadesPagament& dades) {
    if (Buit(dades.forma))
        return RefusPagament{kForma,
                             TextIdioma("Tria la forma de pagament.", "Elija la forma de pago.",
                                        "Choose the payment method.")};
    if (Buit(dades.data) || !QDate::fromString(Data(dades.data), Qt::ISODate).isValid())
        return RefusPagament{kData, TextIdioma("Escriu la data del pagament.",
                                               "Escriba la fecha del pago.",
                                               "Type the date of the payment.")};
    bool nombre = false;
    const double import = dades.import.toDouble(&nombre);
    if (Buit(dades.import) || !nombre)
        return RefusPagament{kImport, TextIdioma("Escriu l'import del pagament.",
                                                 "Escriba el importe del pago.",
                                                 "Type the amount of the payment.")};
    // The test is on the rounded amount: 0.004 is refused because it would be stored as 0.00,
    // while -5 passes.
    if (Arrodonir(import, 2) == 0)
        return RefusPagament{kImport, TextIdioma("Un pagament de 0,00 no és cap pagament.",
                                                 "Un pago de 0,00 no es ningún pago.",
                                                 "A payment of 0.00 is no payment.")};
    return std::nullopt;
}

namespace {

QVariantMap Escriure(const QString& tipus, int numero, const QString& client,
                     const platform::RowWrite& fila) {
    if (!PortaPagaments_Document(tipus, numero))
        Refusar(RefusDocument_Pagaments(tipus, numero));
    const int id = fila.isNew ? 0 : fila.keyValue(QStringLiteral("ID_PAG")).toInt();
    // Changes may name a single column. Starting from the stored payment lets a change of amount
    // alone be checked together with the date and form it keeps.
    DadesPagament dades = id ? Guardat(tipus, numero, id) : DadesPagament{};
    for (const auto& [camp, valor] :
         {std::pair{kForma, &dades.forma}, {kData, &dades.data}, {kImport, &dades.import}})
        if (const platform::RowWrite::Column* canvi = fila.column(camp))
            *valor = canvi->value;
    if (const std::optional<RefusPagament> refus = Refusar_Pagament(dades))
        Refusar(refus->text);
    const QVariant nou = EscriureFila(Escrita(tipus, numero, client, fila, dades));
    // This must follow the write, or the flags would be settled on the payments as they were. A
    // conflict raised here undoes the payment as well.
    ActualitzarFlags_Pagament(tipus, numero);
    return {{QStringLiteral("ID_PAG"), id ? id : nou.toInt()},
            {kData, Data(dades.data)},
            {kImport, Arrodonir(dades.import.toDouble(), 2)}};
}

} // namespace

QVariantMap Desar_Pagament(const QString& tipus, int numero, const QString& client,
                           const platform::RowWrite& fila) {
    // The whole of Escriure is inside, reads included, because EnTransaccio may run it again. It
    // changes none of its arguments, so a second run starts from the same input.
    return EnTransaccio([&] { return Escriure(tipus, numero, client, fila); });
}
