/*
 * Builds the five document kinds whose deletion is tested, each a bundle of table names, expected
 * counts and closures over the row helpers. Building a kind writes nothing: rows appear when a
 * test calls write() and addLinks(), and go when it calls erase(). Between those calls links()
 * reads the linked rows back as text, to be held against linksKept before the deletion and
 * linksAfter once it is done. The texts and counts are fixed by hand, so a change to what a
 * closure writes needs the same change in them.
 */
#include "support/DeletionKinds.h"

#include "core/Principal.h"
#include "delivery_notes/EsborrarAlbara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/EsborrarFactura.h"
#include "invoices/rules/M_Factures.h"
#include "orders/EsborrarComanda.h"
#include "orders/rules/M_Comandes.h"
#include "purchases/EsborrarAlbCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/EsborrarPressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "support/DeliveryNoteRows.h"
#include "support/InvoiceRows.h"
#include "support/OrderRows.h"
#include "support/PaymentChains.h"
#include "support/PurchaseRows.h"
#include "support/QuoteRows.h"
#include "support/StoredRows.h"

#include <QMap>

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kOther = QStringLiteral("0000000002");

// Fills in the plain values and leaves the closures empty. A kind that has nothing to link keeps
// addLinks or links empty, and calling an empty std::function throws, so a caller has to test them
// first. The tables are kept by address and must outlive the kind.
DeletionKind Kind(const TaulesDocument& tables, const char* lockKind, const char* paymentKind,
                  int number, const QVariant& key, int lines, int footers) {
    DeletionKind kind;
    kind.tables = &tables;
    kind.lockKind = lockKind;
    kind.paymentKind = paymentKind;
    kind.number = number;
    kind.key = key;
    kind.lines = lines;
    kind.footers = footers;
    return kind;
}

// Puts one row into one text that can be compared whole: the values 4, 1 and -1 become "4|1|-1".
QString Joined(const QVariantList& values) {
    QStringList texts;
    for (const QVariant& value : values)
        texts << value.toString();
    return texts.join('|');
}

// Another kind's payment under the note's number is no payment of the note.
DeletionKind DeliveryNote() {
    using namespace delivery_note_rows;
    // kFirm below is this file's own constant: names from the using directive count as global
    // ones, so the nearer one in the unnamed namespace hides them. The two lines and one footer
    // row announced here must match what write() adds.
    DeletionKind kind = Kind(TaulesAlbara, BloqueigAlbara, PagamentAlbara, 6, 6, 2, 1);
    kind.write = [](const QString& firm) {
        addNote(6, firm);
        addLine(6, 1, 0, firm);
        // This line serves order 4 and the one before it serves none, so the deletion meets both
        // sorts.
        addLine(6, 2, 4, firm);
        addFooterRow(6, firm);
    };
    kind.addLinks = [] { AddPayment("P", 6, 10, "C1", kFirm); };
    kind.erase = [] { return Esborrar_Albara(6, kFirm); };
    return kind;
}

// The quote line accepted into the order is freed and its quote open again;
// the delivery-note line that served it serves nothing; the other firm's
// order 4 is another order. Another kind's payment, or another firm's, is no
// payment of the order.
DeletionKind Order() {
    using namespace order_rows;
    DeletionKind kind = Kind(TaulesComanda, BloqueigComanda, PagamentComanda, 4, 4, 2, 1);
    kind.write = [](const QString& firm) {
        addOrder(4, firm);
        addLine(4, 1, 5, 0, firm);
        addLine(4, 2, 5, 5, firm);
        addFooterRow(4, firm);
        addServingLine(40, 1, 4, 2, firm);
    };
    kind.addLinks = [] {
        addQuote(30, {{4, 1}, {9, 1}});
        AddPayment("A", 4, 10, "C1", kFirm);
        AddPayment("P", 4, 10, "C1", kOther);
    };
    // The last text reads note 40 of the other firm, which write() adds, so write() must have run
    // for both firms before linksKept can match.
    kind.links = [] {
        return QStringList{Joined(quoteLine(30, 1)), Joined(quoteLine(30, 2)),
                           QString::number(quoteState(30)), Joined(servingLink(40, 1)),
                           Joined(servingLink(40, 1, kOther))};
    };
    kind.linksKept = {"4|1|-1", "9|1|-1", "-1", "4|2", "4|2"};
    kind.linksAfter = {"0|0|0", "9|1|-1", "0", "0|0", "4|2"};
    kind.erase = [] { return Esborrar_Comanda(4, kFirm); };
    return kind;
}

// Invoice 6 was made from notes 3 and 7, which open again; another firm's
// note naming invoice 6, and a note of another invoice, keep theirs. A note's
// payment is no payment of the invoice.
DeletionKind Invoice() {
    using namespace invoice_rows;
    DeletionKind kind = Kind(TaulesFactura, BloqueigFactura, PagamentFactura, 6, 6, 2, 1);
    kind.write = [](const QString& firm) {
        addInvoice(6, firm);
        addLine(6, 1, firm);
        addLine(6, 2, firm);
        addFooterRow(6, firm);
    };
    kind.addLinks = [] {
        addNote(3, "6");
        addNote(7, "6");
        // Invoice number 16 ends in 6, so a deletion that matched only part of the number would
        // wrongly open note 5.
        addNote(5, "16");
        // A note of no invoice, open from the start, which must come through unchanged.
        addNote(4, "");
        addNote(3, "6", kOther);
        AddPayment("A", 6, 10, "C1", kFirm);
    };
    // The order by firm and note number makes the rows comparable one by one with the lists below,
    // whatever order they were inserted in.
    kind.links = [] {
        return StoredRows("SELECT EMPRESA_AC, NUMFAC_AC, NUMALB_AC, ESTAT_AC FROM ALBARACAP "
                          "ORDER BY EMPRESA_AC, NUMALB_AC",
                          {}, 2);
    };
    const QString firm = kFirm + '|';
    // Each text is firm, invoice, note and state. Note 3 goes from "6|3.00|-1.00" to "|3.00|0.00":
    // its invoice number is emptied and its state opened.
    kind.linksKept = {firm + "6|3.00|-1.00", firm + "|4.00|0.00", firm + "16|5.00|-1.00",
                      firm + "6|7.00|-1.00", kOther + "|6|3.00|-1.00"};
    kind.linksAfter = {firm + "|3.00|0.00", firm + "|4.00|0.00", firm + "16|5.00|-1.00",
                       firm + "|7.00|0.00", kOther + "|6|3.00|-1.00"};
    kind.erase = [] { return Esborrar_Factura(6, kFirm); };
    return kind;
}

// Accepted lines go with the others.
DeletionKind Quote() {
    using namespace quote_rows;
    // A quote has no payments, hence the null payment kind, and no linked rows are checked, so
    // links and both lists stay empty.
    DeletionKind kind = Kind(TaulesPressupost, BloqueigPressupost, nullptr, 3, 3, 2, 1);
    kind.write = [](const QString& firm) {
        addQuote(3, firm);
        addLine(3, 1, 21, 0, 10, 0, firm);
        addLine(3, 2, 21, 0, 10, 1, firm);
        // The total agrees with the lines: twice 10 is 20, and 21 % on top makes 24.2.
        addFooter(3, 21, 0, 24.2, firm);
    };
    kind.erase = [] { return Esborrar_Pressupost(3, kFirm); };
    return kind;
}

// Another note's lines stay; the note's lines, of an article that keeps no
// stock, take nothing out of it, so the stock and movements of another note
// stay as they are.
DeletionKind PurchaseNote() {
    using namespace purchase_rows;
    DeletionKind kind =
        Kind(TaulesAlbCompra, BloqueigAlbCompra, nullptr, 3, QStringLiteral("3"), 2, 2);
    kind.write = [](const QString& firm) {
        addNote("3", firm);
        addLine("3", 1, firm);
        addLine("3", 2, firm);
        addFooter("3", 21, firm);
        addFooter("3", 10, firm);
    };
    kind.addLinks = [] {
        // Number 30 begins with 3, so a deletion that matched only the start of the number would
        // take this note's line too.
        addNote("30");
        addLine("30", 1);
        Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                         "VALUES (?, 'A1', 'M1', 4)",
                         {kFirm});
        // The movement carries document number 3, the number of the note being deleted, and must
        // still be there afterwards.
        Connexio.execute("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, FECHA_MOV, "
                         "TIPO_MOV, ALMACEN_MOV, DOCUMENTO_MOV, UNIDADES_MOV) VALUES "
                         "(?, 'A1', '2026-03-07 10:00:00', 'C', 'M1', '3', 4)",
                         {kFirm});
    };
    kind.links = [] {
        // The stock is read without a condition, so the row added above has to be the only one in
        // the table.
        return QStringList{
            QString::number(rows("ALBCOMPRALIN", "ACL", "30")),
            QString::number(Connexio.scalar("SELECT UNIDADES_ST FROM STOCK").toDouble()),
            QString::number(CountRows("MOVIMIENTOS"))};
    };
    // Both lists are the same, since this deletion may change none of the three values.
    kind.linksKept = kind.linksAfter = {"1", "4", "1"};
    kind.erase = [] { return Esborrar_AlbCompra("3", kFirm); };
    return kind;
}

} // namespace

// The name must be one of the five keys, as the search result is used directly. The kinds are
// built together at the first call, and the reference stays valid for the rest of the run because
// the map is static and constant.
const DeletionKind& DeletionKindNamed(const QString& name) {
    static const QMap<QString, DeletionKind> kinds{{"delivery note", DeliveryNote()},
                                                   {"order", Order()},
                                                   {"invoice", Invoice()},
                                                   {"quote", Quote()},
                                                   {"purchase note", PurchaseNote()}};
    return *kinds.find(name);
}
