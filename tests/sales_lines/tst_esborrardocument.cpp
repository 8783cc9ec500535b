// Engines: SQLite and PostgreSQL
// A document's deletion from its list, one table over the kinds: the question
// in the three languages, the refusal of a document with payments, the lock
// box while it is open on another workstation, the refusal box of a failed
// deletion, and what each leaves of the document, of another firm's
// document of that number and of the rows linked to it; a kind's own cases;
// and the question before a line's deletion.
#include "core/Permisos.h"
#include "core/Principal.h"
#include "invoices/EsborrarFactura.h"
#include "orders/EsborrarComanda.h"
#include "platform_ui/dialogs.h"
#include "stock/EsborrarAlbMag.h"
#include "support/DeletionKinds.h"
#include "support/InvoiceRows.h"
#include "support/ListDeletion.h"
#include "support/OrderRows.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"

#include <QTest>
#include <memory>

namespace dialogs = platform::dialogs;

namespace {

// The firm whose document is deleted. kOther holds a document with the same number, so a delete
// that filtered by number alone would show up in its row counts.
const QString kFirm = QStringLiteral("0000000001");
const QString kOther = QStringLiteral("0000000002");

// The rows of the firm's document in one table of the kind.
int DocumentRows(const DeletionKind& kind, const char* table, const QString& number,
                 const QString& firm, const QString& firmColumn) {
    // Table and column names cannot be bound as SQL parameters, so they are written into the text.
    // The document number and the firm are bound, in the order of the two question marks.
    return CountRows(QString::fromLatin1(table),
                     QStringLiteral("%1 = ? AND %2 = ?").arg(number, firmColumn), {kind.key, firm});
}

} // namespace

// Every data row runs against its own TwoWorkstations. The table-driven deletion() covers what the
// kinds share, while the order and invoice tests call their kind's delete function directly for
// cases the table cannot express.
class TestEsborrarDocument : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    // Qt Test calls this before each data row, not once per test function, so no row sees
    // documents, links or locks written by another.
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        NomEmpresaActual = "Firma U";
        Permis_Comandes = "M";
    }
    void cleanup() {
        // IdiomaActual is a global that outlives the row. Without the reset, a row in English
        // would leave its language to the order and invoice tests, which do not set one, and the
        // invoice test compares a Catalan text.
        stations_.reset();
        IdiomaActual = 0;
    }

    // The language is 0 for Catalan, 1 for Spanish and 2 for English. The boxes column lists every
    // box text in the order shown, so it also fixes how many appear: Cancel, or OK with nothing in
    // the way, gives the question alone, and a blocker adds exactly one more.
    void deletion_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        // An empty blocker together with OK is the only combination for which deletion() expects
        // the document to go.
        QTest::addColumn<QString>("blocker"); // "", "payment", "lock", "busy"
        QTest::addColumn<QStringList>("boxes");
        const int ok = dialogs::Ok;
        const int cancel = dialogs::Cancel;
        // This text stays Catalan in the Spanish and English payment rows too, whereas the lock
        // box has an English text of its own below.
        const QString payments = "No es pot esborrar. Hi ha pagaments!";
        const QString locked = "1010-Document en ús!";
        const QString lockedEn = "1010-Document is locked!";

        // Reused for the Catalan question of each sales kind in turn. Streaming copies the text
        // into the row, so assigning it again later leaves the earlier rows as they were.
        QString question = "Segur d'esborrar l'Albarà 6 ?";
        QTest::newRow("delivery note: OK")
            << "delivery note" << 0 << ok << "" << QStringList{question};
        QTest::newRow("delivery note: Cancel, in Spanish")
            << "delivery note" << 1 << cancel << ""
            << QStringList{"¿Seguro de eliminar el Albarán 6 ?"};
        // The question comes first and the refusal second: the user has already answered OK when
        // the payment is reported.
        QTest::newRow("delivery note: a payment")
            << "delivery note" << 2 << ok << "payment"
            << QStringList{"Are you sure to delete Delivery Note 6 ?", payments};
        QTest::newRow("delivery note: open on another workstation")
            << "delivery note" << 0 << ok << "lock" << QStringList{question, locked};
        QTest::newRow("delivery note: busy database")
            << "delivery note" << 0 << ok << "busy"
            << QStringList{question, "No es pot esborrar l'Albarà 6 !!!"};
        QTest::newRow("delivery note: busy database, in Spanish")
            << "delivery note" << 1 << ok << "busy"
            << QStringList{"¿Seguro de eliminar el Albarán 6 ?",
                           "¡¡¡ No se puede eliminar el Albarán 6 !!!"};
        QTest::newRow("delivery note: busy database, in English")
            << "delivery note" << 2 << ok << "busy"
            << QStringList{"Are you sure to delete Delivery Note 6 ?",
                           "Unable to delete Delivery Note 6 !!!"};

        question = "Segur d'esborrar la Comanda 4 ?";
        QTest::newRow("order: OK") << "order" << 0 << ok << "" << QStringList{question};
        QTest::newRow("order: Cancel") << "order" << 0 << cancel << "" << QStringList{question};
        QTest::newRow("order: a payment")
            << "order" << 0 << ok << "payment" << QStringList{question, payments};
        QTest::newRow("order: a payment, in Spanish")
            << "order" << 1 << ok << "payment"
            << QStringList{"¿Seguro de eliminar el Pedido 4 ?", payments};
        QTest::newRow("order: open on another workstation")
            << "order" << 0 << ok << "lock" << QStringList{question, locked};
        QTest::newRow("order: open on another workstation, in English")
            << "order" << 2 << ok << "lock"
            << QStringList{"Are you sure to delete Order 4 ?", lockedEn};
        QTest::newRow("order: busy database")
            << "order" << 0 << ok << "busy"
            << QStringList{question, "No es pot esborrar la Comanda 4 !!!"};
        QTest::newRow("order: busy database, in Spanish")
            << "order" << 1 << ok << "busy"
            << QStringList{"¿Seguro de eliminar el Pedido 4 ?",
                           "¡¡¡ No se puede eliminar el Pedido 4 !!!"};
        QTest::newRow("order: busy database, in English")
            << "order" << 2 << ok << "busy"
            << QStringList{"Are you sure to delete Order 4 ?", "Unable to delete Order 4 !!!"};

        question = "Segur d'esborrar la Factura 6 ?";
        QTest::newRow("invoice: OK") << "invoice" << 0 << ok << "" << QStringList{question};
        QTest::newRow("invoice: Cancel, in Spanish")
            << "invoice" << 1 << cancel << "" << QStringList{"¿Seguro de eliminar la Factura 6 ?"};
        QTest::newRow("invoice: a payment")
            << "invoice" << 2 << ok << "payment"
            << QStringList{"Are you sure to delete Invoice 6 ?", payments};
        QTest::newRow("invoice: open on another workstation")
            << "invoice" << 0 << ok << "lock" << QStringList{question, locked};
        QTest::newRow("invoice: open on another workstation, in English")
            << "invoice" << 2 << ok << "lock"
            << QStringList{"Are you sure to delete Invoice 6 ?", lockedEn};
        QTest::newRow("invoice: busy database")
            << "invoice" << 0 << ok << "busy"
            << QStringList{question, "No es pot esborrar la Factura 6 !!!"};
        QTest::newRow("invoice: busy database, in Spanish")
            << "invoice" << 1 << ok << "busy"
            << QStringList{"¿Seguro de eliminar la Factura 6 ?",
                           "¡¡¡ No se puede eliminar la Factura 6 !!!"};
        QTest::newRow("invoice: busy database, in English")
            << "invoice" << 2 << ok << "busy"
            << QStringList{"Are you sure to delete Invoice 6 ?", "Unable to delete Invoice 6 !!!"};

        // Quotes, and the purchase notes after them, have no blocker rows, so here their outcome
        // depends on the answer alone.
        question = "Segur d'esborrar el Pressupost 3 ?";
        QTest::newRow("quote: OK") << "quote" << 0 << ok << "" << QStringList{question};
        QTest::newRow("quote: Cancel") << "quote" << 0 << cancel << "" << QStringList{question};
        QTest::newRow("quote: Spanish") << "quote" << 1 << cancel << ""
                                        << QStringList{"¿Seguro de eliminar el Presupuesto 3 ?"};
        QTest::newRow("quote: English")
            << "quote" << 2 << ok << "" << QStringList{"Are you sure to delete Proposal 3 ?"};

        QTest::newRow("purchase note: Catalan, OK")
            << "purchase note" << 0 << ok << ""
            << QStringList{"Segur d'esborrar l'Albarà de compra 3 ?"};
        QTest::newRow("purchase note: Spanish, OK")
            << "purchase note" << 1 << ok << ""
            << QStringList{"¿Seguro de eliminar el Albarán de compra 3 ?"};
        QTest::newRow("purchase note: English, Cancel")
            << "purchase note" << 2 << cancel << ""
            << QStringList{"Are you sure to delete Purchase Note 3 ?"};
    }
    // OK removes the footer, the lines and the header of the firm's document
    // alone and settles the rows linked to it; refusals and failures leave
    // the document and its links whole and no lock of this workstation
    // behind; the other workstation keeps its own.
    void deletion() {
        QFETCH(QString, kind);
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(QString, blocker);
        QFETCH(QStringList, boxes);
        const DeletionKind& k = DeletionKindNamed(kind);
        const TaulesDocument& t = *k.tables;
        IdiomaActual = language;
        // Both firms get the same document number. The second copy must survive every row,
        // including those where the first is deleted.
        for (const QString& firm : {kFirm, kOther})
            k.write(firm);
        // Links are optional: a kind without linked rows leaves addLinks and links unset, and the
        // check on them below is then skipped.
        if (k.addLinks)
            k.addLinks();
        ListDeletion run;
        // Sets up the blocker, using the second workstation's connection, runs the kind's own
        // erase with the given answer, and reports the result and the box texts in run.
        DeleteFromList(t, k.lockKind, k.paymentKind, k.number, blocker, dialogs::Button(answer),
                       stations_->b(), k.erase, run);
        // A failed check inside a helper returns from that helper only. Without this test the
        // comparisons below would go on with a run that may be half filled.
        if (QTest::currentTestFailed())
            return;
        // OK with no blocker gives true. Cancel gives false, and so does OK with "lock", because
        // the blocker is not empty.
        const bool deleted = answer == dialogs::Ok && blocker.isEmpty();
        QCOMPARE(run.deleted, deleted);
        QCOMPARE(run.boxes, boxes);
        for (const QString& firm : {kFirm, kOther}) {
            // For "order: OK" the first firm must have 0 header, line and footer rows, while the
            // second keeps 1 header and the kind's own number of lines and footers. For "order:
            // Cancel" both firms keep theirs.
            const bool gone = deleted && firm == kFirm;
            QCOMPARE(DocumentRows(k, t.capcalera, t.cap("NUMALB"), firm, t.cap("EMPRESA")),
                     gone ? 0 : 1);
            QCOMPARE(DocumentRows(k, t.linies, t.lin("NUMALB"), firm, t.lin("EMPRESA")),
                     gone ? 0 : k.lines);
            QCOMPARE(DocumentRows(k, t.peu, t.colPeu("NUMALB"), firm, t.colPeu("EMPRESA")),
                     gone ? 0 : k.footers);
        }
        if (k.links)
            QCOMPARE(k.links(), deleted ? k.linksAfter : k.linksKept);
        // Locks are told apart by workstation name. After a "lock" row this one must have none and
        // the other exactly one, so a refused deletion neither leaves a lock nor clears the one it
        // ran into.
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-A'"), 0);
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-B'"), blocker == "lock" ? 1 : 0);
    }

    void lineQuestion_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        // Two kinds in three languages make six rows. The text does not name the kind, so both
        // functions must word the question identically.
        for (const QString kind : {"order", "transfer note"}) {
            QTest::addRow("%s, Catalan", qPrintable(kind))
                << kind << 0 << "Segur d'esborrar la línia 3 ?";
            QTest::addRow("%s, Spanish", qPrintable(kind))
                << kind << 1 << "¿Seguro de eliminar la línea 3 ?";
            QTest::addRow("%s, English", qPrintable(kind))
                << kind << 2 << "Are you sure to delete line 3 ?";
        }
    }
    // The question the editor asks before it deletes a line: OK and Cancel,
    // title "Pelvanor"; true on OK.
    void lineQuestion() {
        QFETCH(QString, kind);
        QFETCH(int, language);
        QFETCH(QString, question);
        IdiomaActual = language;
        // Both functions have the same signature, which lets one pointer stand for either. Any
        // kind other than "order" selects the transfer note's.
        const auto ask =
            kind == "order" ? PreguntarEsborrarLinia_Comanda : PreguntarEsborrarLinia_AlbMag;
        ScriptedDialogs boxes;
        // Answers are used in the order they are queued: the first call gets Cancel and must
        // return false, the second gets OK and must return true. The checks on last() therefore
        // look at the second box.
        boxes.answer(dialogs::Cancel);
        boxes.answer(dialogs::Ok);
        QVERIFY(!ask(3));
        QVERIFY(ask(3));
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
    }

    // The order's own: before delivery notes and payments are installed an
    // order still deletes whole and frees the quote line accepted into it.
    void orderBeforeNotesAndPayments() {
        order_rows::addOrder(4);
        order_rows::addLine(4, 1, 5, 0);
        order_rows::addFooterRow(4);
        // The quote line is written with 4 and 1, the number and line of the order above, so
        // deleting that order has a link to release.
        order_rows::addQuote(30, {{4, 1}});
        // No answer is queued, so the test relies on the question being taken as OK by default.
        ScriptedDialogs shown;
        QVERIFY(Esborrar_Comanda(4, kFirm));
        QCOMPARE(shown.shown().size(), 1); // the question alone
        QCOMPARE(CountRows("COMANDACAP", "NUMALB_CC = 4"), 0);
        QCOMPARE(CountRows("COMANDALIN", "NUMALB_CL = 4"), 0);
        QCOMPARE(CountRows("COMANDAPEU", "NUMALB_CP = 4"), 0);
        // The freed quote line reads back as zeros and the quote's state as 0, so nothing in it
        // still points at order 4.
        QCOMPARE(order_rows::quoteLine(30, 1), QVariantList({0, 0, 0}));
        QCOMPARE(order_rows::quoteState(30), 0);
    }

    // The invoice's own: the flags of a freed note cannot be settled: the
    // whole deletion is undone. Those of the invoice itself, after the
    // commit: the failure is shown as itself and the invoice stays deleted.
    void invoiceWithAFailedFlagRefresh_data() {
        QTest::addColumn<bool>("fromNotes");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("a freed note's, before the commit") << true << false;
        QTest::newRow("the invoice's, after the commit") << false << true;
    }
    void invoiceWithAFailedFlagRefresh() {
        QFETCH(bool, fromNotes);
        QFETCH(bool, deleted);
        invoice_rows::addInvoice(6);
        invoice_rows::addLine(6, 1);
        // The invoice number is passed as text, and it is compared as text again when the note is
        // read back at the end.
        if (fromNotes)
            invoice_rows::addNote(3, "6");
        // Makes the flag refresh fail in both rows; what differs is whether it runs before or
        // after the commit. The drop has no IF EXISTS, so each row needs the local table to be
        // there again after init().
        ConnexioLocal.execute("DROP TABLE FLAG_PAGAMENTS_TEMP");
        ScriptedDialogs boxes;
        // The result says whether the invoice is gone, not whether everything went well: after the
        // commit it is true even though a failure box follows.
        QCOMPARE(Esborrar_Factura(6, kFirm), deleted);
        // The question and one failure box, in both rows.
        QCOMPARE(boxes.count(), 2);
        if (deleted) {
            // The database's own wording differs between the engines, so only the separator is
            // checked, and that the text is not the usual refusal, which would wrongly say the
            // invoice is still there.
            QVERIFY2(boxes.last().text.contains(" - "), qPrintable(boxes.last().text));
            QVERIFY(!boxes.last().text.contains("No es pot esborrar"));
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        } else {
            QCOMPARE(boxes.last().text, QString("No es pot esborrar la Factura 6 !!!"));
        }
        QCOMPARE(CountRows("FACTURACAP", "NUMALB_FC = 6"), deleted ? 0 : 1);
        QCOMPARE(CountRows("FACTURALIN", "NUMALB_FL = 6"), deleted ? 0 : 1);
        // The note was to be freed in the same transaction, so the rollback must also restore its
        // state of -1 and its link to invoice 6.
        if (fromNotes)
            QCOMPARE(Connexio.firstRow("SELECT ESTAT_AC, NUMFAC_AC FROM ALBARACAP"),
                     QVariantList({-1, "6"}));
        // The condition matches every row, so this counts locks of any workstation: the deletion
        // must release its own even when it fails, before or after the commit.
        QCOMPARE(CountRows("LOCKS", "1 = 1"), 0);
    }
};

// Supplies main() with the application object that the dialogs need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEsborrarDocument)
#include "tst_esborrardocument.moc"
