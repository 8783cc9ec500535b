// Engines: SQLite and PostgreSQL
// Undoing a document gives back what it did, on chains built as the windows
// build them (order lines served into delivery notes, notes invoiced by the
// run): an invoice's deletion from its list frees all its notes before it
// settles their chains' payment flags; a delivery note's deletion from its
// list undoes each of its lines (stock, served units, quote links, the order
// open again) unless an invoice names it; a line the invoicing run copied
// into an invoice moves no stock when it is deleted or its units change,
// whichever invoice its note names now, while a line typed in the invoice
// does. After each undo the stock is the sum of its movements, an order
// line's served units the sum of the note lines that serve it, and each path
// of a chain has exactly one document carrying its payments.
#include "core/Permisos.h"
#include "core/Principal.h"
#include "delivery_notes/EsborrarAlbara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/EsborrarFactura.h"
#include "invoices/F_Factura.h"
#include "invoices/rules/M_Factures.h"
#include "line_editor/F_Detall_Linia.h"
#include "orders/rules/M_Comandes.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "purchases/EsborrarAlbCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/FinestraDocument.h"
#include "shell/F_Principal.h"
#include "stock/EsborrarAlbMag.h"
#include "stock/rules/M_AlbMag.h"
#include "support/DocumentWindows.h"
#include "support/OrderRows.h"
#include "support/PaymentChains.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/StockRows.h"
#include "support/StoredRows.h"
#include "support/ToldEditor.h"
#include "support/TransferNotes.h"
#include "support/TwoWorkstations.h"
#include "support/UndoChains.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace dialogs = platform::dialogs;
using namespace undo_chain;

namespace {

// Each note's number, state and invoice.
QStringList notes() {
    QStringList rows;
    for (const QVariantList& row :
         Connexio.selectRows("SELECT NUMALB_AC, ESTAT_AC, NUMFAC_AC FROM ALBARACAP WHERE "
                             "EMPRESA_AC = ? ORDER BY NUMALB_AC",
                             {kFirm}))
        rows << QStringLiteral("%1|%2|%3")
                    .arg(row.at(0).toInt())
                    .arg(row.at(1).toInt())
                    .arg(row.at(2).toString());
    return rows;
}

void checkInvariants() {
    QCOMPARE(StockApartFromMovements(), QStringList{});
    QCOMPARE(ServedApartFromServingLines(), QStringList{});
    QCOMPARE(PathsWithoutOneCarrier(), QStringList{});
    QCOMPARE(NamesOfMissing(), QStringList{});
}

// The chains an invoice's deletion is tried on: the invoice 3 that the run
// made from notes 10 and 11.
enum class Chain { OneOrder, TwoOrders, NoteOfTwoOrders, PaidInvoice };

void build(Chain chain) {
    AddGoods();
    AddOrder(5, {{"A1", 3}, {"A2", 2}});
    if (chain == Chain::OneOrder || chain == Chain::PaidInvoice) {
        Serve(10, 5, 1, 3);
        Serve(11, 5, 2, 2);
    } else {
        AddOrder(6, {{"A1", 4}});
        Serve(10, 5, 1, 3);
        Serve(11, 6, 1, 4);
        if (chain == Chain::NoteOfTwoOrders)
            Serve(11, 5, 2, 2);
    }
    Invoice({10, 11}, "3");
    if (chain == Chain::PaidInvoice)
        AddPayment("F", 3, 20);
}

// The boxes a deletion from a list showed after its question, which is
// answered OK.
QStringList afterTheQuestion(const ScriptedDialogs& answered) {
    QStringList shown;
    for (const dialogs::Message& box : answered.shown().mid(1))
        shown << box.text;
    return shown;
}

// The notes a delivery note's deletion is tried on: note 10 and what it
// serves.
enum class Note { Served, OneOfTwo, Typed, FromAQuote, Invoiced };

void build(Note note) {
    AddGoods();
    switch (note) {
    case Note::Served:
        AddOrder(5, {{"A1", 3}});
        Serve(10, 5, 1, 3);
        break;
    case Note::OneOfTwo:
        AddOrder(5, {{"A1", 5}});
        Serve(10, 5, 1, 3);
        Serve(11, 5, 1, 2);
        break;
    case Note::Typed:
        Serve(10, 0, 0, 4, "A2");
        break;
    case Note::FromAQuote:
        // With orders switched off the quote's line went straight into the
        // note.
        Serve(10, 0, 0, 2);
        order_rows::addQuote(30, {{10, 1}});
        Permis_Comandes = "X";
        break;
    case Note::Invoiced:
        AddOrder(5, {{"A1", 3}});
        Serve(10, 5, 1, 3);
        Invoice({10}, "3");
        break;
    }
}

// The firm's movements of that type, sorted: several are written within one
// second.
QStringList movements(const QString& type) {
    QStringList rows;
    for (const QString& movement : StoredMovements())
        if (movement.startsWith(type + '|'))
            rows << movement;
    rows.sort();
    return rows;
}

QStringList sorted(QStringList rows) {
    rows.sort();
    return rows;
}

// A document of a kind that moves stock, built as its windows build it, and
// its deletion from its list with the question answered OK.
struct StockDocument {
    const TaulesDocument* tables;
    QVariant number;
    std::function<bool()> erase;
};

StockDocument buildStockDocument(const QString& name) {
    AddGoods();
    if (name == "delivery note, typed lines") {
        Serve(10, 0, 0, 4, "A2");
        return {&TaulesAlbara, 10, [] { return Esborrar_Albara(10, kFirm); }};
    }
    if (name == "delivery note, served from an order") {
        AddOrder(5, {{"A1", 3}});
        Serve(10, 5, 1, 3);
        return {&TaulesAlbara, 10, [] { return Esborrar_Albara(10, kFirm); }};
    }
    if (name == "delivery note of an invoice that is gone") {
        // Left so by an empty invoice deleted without freeing its notes.
        AddNote(10, 0, "3");
        return {&TaulesAlbara, 10, [] { return Esborrar_Albara(10, kFirm); }};
    }
    if (name == "invoice, typed lines") {
        TypeIntoInvoice(7, "A1", 1);
        TypeIntoInvoice(7, "A2", 2);
        return {&TaulesFactura, 7, [] { return Esborrar_Factura(7, kFirm); }};
    }
    if (name == "invoice of the run, a line typed too") {
        Serve(10, 0, 0, 3);
        Invoice({10}, "3");
        TypeIntoInvoice(3, "A2", 2);
        return {&TaulesFactura, 3, [] { return Esborrar_Factura(3, kFirm); }};
    }
    if (name.startsWith("purchase note")) {
        Purchase("3", {{"A1", 4}, {"A2", 1}});
        // The goods it brought in have left with a delivery note.
        if (name == "purchase note, its goods sold")
            Serve(10, 0, 0, 12);
        return {&TaulesAlbCompra, QStringLiteral("3"),
                [] { return Esborrar_AlbCompra("3", kFirm); }};
    }
    AddWarehouse("M2", false);
    AddTransferNote(4, "2026-05-14", "M1", "M2", kFirm);
    if (!WriteTransferLine(4, "A1", 3))
        qFatal("no transfer line");
    return {&TaulesAlbMag, 4, [] { return Esborrar_AlbMag(4, kFirm); }};
}

F_Factura* invoiceEditor() {
    return qobject_cast<F_Factura*>(FormulariObert("F_Factura"));
}

// The invoices whose lines are deleted or edited: note 10 took 3 units of A1
// out of stock; "pro-forma" is the run's invoice 0 of it, "left by its note"
// invoice 3, which the note left for invoice 4; "typed" is invoice 7, whose
// line typed in the invoice took 2 more units out. Each has the line at that
// row of its editor's grid.
struct InvoiceLine {
    int invoice;
    int row;
};

InvoiceLine buildInvoice(const QString& invoice) {
    AddGoods();
    Serve(10, 0, 0, 3);
    if (invoice == "pro-forma") {
        Invoice({10}, "PROFORMA");
        return {0, 1};
    }
    if (invoice == "left by its note") {
        Invoice({10}, "3");
        Invoice({10}, "4");
        return {3, 1};
    }
    TypeIntoInvoice(7, "A1", 2);
    return {7, 0};
}

FinestraDocument* openInvoice(int number) {
    return OpenEditor<F_Factura>("F", number, Obertura::Edicio);
}

} // namespace

Q_DECLARE_METATYPE(Chain)
Q_DECLARE_METATYPE(Note)

class TestDesferDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        NomEmpresaActual = "Fusteria Pons";
        UsuariActual = "ADMIN";
        SetEveryRight("M");
        IdiomaActual = 0;
    }
    void cleanup() {
        {
            ScriptedDialogs boxes;
            CloseEveryWindow();
        }
        stations_.reset();
        Permis_Comandes = "M";
        IdiomaActual = 0;
    }

    // Deleting invoice 3 from its list, OK to its question: its notes open
    // again with no invoice and carry their chains' payments again, the
    // orders they serve none; stock and served units are as the notes left
    // them. An invoice with a payment is refused and keeps its notes.
    void anInvoiceOfSeveralNotesIsDeleted_data() {
        QTest::addColumn<Chain>("chain");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("notesAfter");
        QTest::addColumn<QString>("carriers");
        const QStringList freed{"10|0|", "11|0|"};
        QTest::newRow("two notes of one order")
            << Chain::OneOrder << QStringList{} << freed << "A10 A11";
        QTest::newRow("two notes of two orders")
            << Chain::TwoOrders << QStringList{} << freed << "A10 A11";
        QTest::newRow("a note serving two orders")
            << Chain::NoteOfTwoOrders << QStringList{} << freed << "A10 A11";
        QTest::newRow("a payment on the invoice")
            << Chain::PaidInvoice << QStringList{"No es pot esborrar. Hi ha pagaments!"}
            << QStringList{"10|-1|3", "11|-1|3"} << "F3";
    }
    void anInvoiceOfSeveralNotesIsDeleted() {
        QFETCH(Chain, chain);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, notesAfter);
        QFETCH(QString, carriers);
        build(chain);
        QCOMPARE(notes(), (QStringList{"10|-1|3", "11|-1|3"}));
        ToldEditor note10(TaulesAlbara, 10, "NUMFAC");
        ToldEditor note11(TaulesAlbara, 11, "NUMFAC");
        QCOMPARE(Flagged(), QString("F3"));
        const double a1 = Stock("A1");
        const double a2 = Stock("A2");
        ScriptedDialogs answered;
        answered.answer(dialogs::Ok);
        const bool deleted = Esborrar_Factura(3, kFirm);
        QCOMPARE(answered.shown().first().text, QString("Segur d'esborrar la Factura 3 ?"));
        QCOMPARE(afterTheQuestion(answered), boxes);
        QCOMPARE(deleted, boxes.isEmpty());
        QCOMPARE(CountRows("FACTURACAP"), deleted ? 0 : 1);
        QCOMPARE(notes(), notesAfter);
        QCOMPARE(Flagged(), carriers);
        QCOMPARE(Stock("A1"), a1);
        QCOMPARE(Stock("A2"), a2);
        QCOMPARE(CountRows("LOCKS"), 0);
        // The editors open on the notes read them again once it is stored.
        for (const ToldEditor* editor : {&note10, &note11}) {
            QCOMPARE(editor->told > 0, deleted);
            QVERIFY(!editor->toldInside);
            if (deleted)
                QCOMPARE(editor->seen.last(), QString());
        }
        checkInvariants();
    }

    // Deleting note 10 from its list, OK to its question, undoes each of its
    // lines as deleting the line does: the units back in stock with a
    // movement "AC", the order line's served units given back and the order
    // open again, carrying its payments when no other note serves it; with
    // orders switched off, the quote line freed and its quote open. A note an
    // invoice names is refused with the box that says so, in the interface
    // language, and changes nothing until its invoice is deleted.
    void aDeliveryNoteIsUndone_data() {
        QTest::addColumn<Note>("note");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("carriers");
        QTest::addColumn<QStringList>("given");
        QTest::newRow("served from an order") << Note::Served << 0 << ""
                                              << "P5" << QStringList{"AC|M1|10|3"};
        QTest::newRow("one of two notes serving a line") << Note::OneOfTwo << 0 << ""
                                                         << "A11" << QStringList{"AC|M1|10|3"};
        QTest::newRow("typed lines") << Note::Typed << 0 << ""
                                     << "" << QStringList{"AC|M1|10|4"};
        QTest::newRow("a quote's line, orders switched off") << Note::FromAQuote << 0 << ""
                                                             << "" << QStringList{"AC|M1|10|2"};
        QTest::newRow("in an invoice")
            << Note::Invoiced << 0
            << "No es pot esborrar. L'albarà és a la Factura 3: esborreu primer la factura."
            << "F3" << QStringList{};
        QTest::newRow("in an invoice, in Spanish")
            << Note::Invoiced << 1
            << "No se puede eliminar. El albarán está en la Factura 3: elimine primero la factura."
            << "F3" << QStringList{};
        QTest::newRow("in an invoice, in English")
            << Note::Invoiced << 2
            << "Unable to delete. The delivery note is in Invoice 3: delete the invoice first."
            << "F3" << QStringList{};
    }
    void aDeliveryNoteIsUndone() {
        QFETCH(Note, note);
        QFETCH(int, language);
        QFETCH(QString, box);
        QFETCH(QString, carriers);
        QFETCH(QStringList, given);
        build(note);
        ToldEditor order(TaulesComanda, 5, "ESTAT");
        ToldEditor quote(TaulesPressupost, 30, "ESTAT");
        const QStringList takenOut = movements("AC");
        const double a1 = Stock("A1");
        const double a2 = Stock("A2");
        IdiomaActual = language;
        ScriptedDialogs answered;
        answered.answer(dialogs::Ok);
        const bool deleted = Esborrar_Albara(10, kFirm);
        QCOMPARE(afterTheQuestion(answered), box.isEmpty() ? QStringList{} : QStringList{box});
        if (!box.isEmpty())
            QCOMPARE(answered.last().icon, dialogs::Icon::Critical);
        QCOMPARE(deleted, box.isEmpty());
        QCOMPARE(CountRows("ALBARACAP", "NUMALB_AC = 10"), deleted ? 0 : 1);
        QCOMPARE(CountRows("ALBARALIN", "NUMALB_AL = 10"), deleted ? 0 : 1);
        QCOMPARE(CountRows("ALBARAPEU", "NUMALB_AP = 10"), deleted ? 0 : 1);
        QCOMPARE(movements("AC"), sorted(takenOut + given));
        double back = 0;
        for (const QString& movement : given)
            back += movement.section('|', 3).toDouble();
        QCOMPARE(Stock("A1") + Stock("A2"), a1 + a2 + back);
        QCOMPARE(Flagged(), carriers);
        if (note == Note::Served || note == Note::OneOfTwo) {
            QCOMPARE(Served(5, 1), note == Note::Served ? 0.0 : 2.0);
            QCOMPARE(StoredHeader(TaulesComanda, kFirm, 5, "ESTAT_CC").toInt(), 0);
            // The order's editor reads it open again once it is stored.
            QVERIFY(order.told > 0);
            QCOMPARE(order.seen.last(), QString("0"));
        }
        if (note == Note::Invoiced)
            QCOMPARE(order.told, 0);
        QVERIFY(!order.toldInside);
        if (note == Note::FromAQuote) {
            for (const QVariant& link : order_rows::quoteLine(30, 1))
                QCOMPARE(link.toInt(), 0);
            QCOMPARE(order_rows::quoteState(30), 0);
            QVERIFY(quote.told > 0);
            QCOMPARE(quote.seen.last(), QString("0"));
            QVERIFY(!quote.toldInside);
        }
        QCOMPARE(CountRows("LOCKS"), 0);
        checkInvariants();
    }

    // Once its invoice is deleted, which frees it, the note goes with its
    // lines undone.
    void anInvoicedNoteGoesAfterItsInvoice() {
        build(Note::Invoiced);
        ScriptedDialogs answered;
        QVERIFY(Esborrar_Factura(3, kFirm));
        QVERIFY(Esborrar_Albara(10, kFirm));
        QCOMPARE(Stock("A1"), 10.0);
        QCOMPARE(Served(5, 1), 0.0);
        QCOMPARE(Flagged(), QString("P5"));
        checkInvariants();
    }

    // Each kind that moves stock deleted from its list, OK to its question:
    // what its lines did to the stock comes back, with a movement of its
    // type for each line (a line the invoicing run copied took nothing out
    // and gives nothing back), in one transaction with the deletion; a
    // purchase note whose goods have left is refused whole with one box. A
    // note naming an invoice that is gone counts as not invoiced. After each
    // the stock is the sum of its movements, an order line's served units the
    // sum of the lines serving it, no document names one that is gone, and
    // each path of a chain has one payment carrier.
    void aDeletionGivesBackWhatItsLinesDid_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("given");
        QTest::newRow("delivery note, typed lines") << "" << QStringList{"AC|M1|10|4"};
        QTest::newRow("delivery note, served from an order") << "" << QStringList{"AC|M1|10|3"};
        QTest::newRow("delivery note of an invoice that is gone") << "" << QStringList{};
        QTest::newRow("invoice, typed lines") << "" << QStringList{"F|M1|7|1", "F|M1|7|2"};
        QTest::newRow("invoice of the run, a line typed too") << "" << QStringList{"F|M1|3|2"};
        QTest::newRow("purchase note") << "" << QStringList{"C|M1|3|-1", "C|M1|3|-4"};
        QTest::newRow("purchase note, its goods sold")
            << "No es pot esborrar l'Albarà de compra 3: l'estoc de A1 (M1) quedaria per sota "
               "de zero."
            << QStringList{};
        QTest::newRow("transfer note") << "" << QStringList{"AM|M1|4|3", "AM|M2|4|-3"};
    }
    void aDeletionGivesBackWhatItsLinesDid() {
        QFETCH(QString, box);
        QFETCH(QStringList, given);
        const StockDocument document = buildStockDocument(QTest::currentDataTag());
        const TaulesDocument& t = *document.tables;
        const QStringList before = StoredMovements();
        // A transfer note's units are in M2.
        const auto units = [] {
            return Stock("A1") + Stock("A2") + StoredStock("A1", "M2").toDouble();
        };
        const double held = units();
        ScriptedDialogs answered;
        answered.answer(dialogs::Ok);
        const bool deleted = document.erase();
        QCOMPARE(afterTheQuestion(answered), box.isEmpty() ? QStringList{} : QStringList{box});
        QCOMPARE(deleted, box.isEmpty());
        if (!box.isEmpty())
            QCOMPARE(answered.last().icon, dialogs::Icon::Critical);
        QCOMPARE(CountRows(t.capcalera, t.cap("NUMALB") + " = ?", {document.number}),
                 deleted ? 0 : 1);
        QCOMPARE(CountRows(t.linies, t.lin("NUMALB") + " = ?", {document.number}) == 0, deleted);
        QStringList added = StoredMovements();
        for (const QString& movement : before)
            QVERIFY(added.removeOne(movement));
        QCOMPARE(sorted(added), given);
        double back = 0;
        for (const QString& movement : given)
            back += movement.section('|', 3).toDouble();
        QCOMPARE(units(), held + back);
        QCOMPARE(CountRows("LOCKS"), 0);
        checkInvariants();
    }

    // A line the invoicing run copied took no goods out: deleting it from the
    // invoice editor gives none back, whether its invoice is a pro-forma or
    // one its note has left; a line typed in the invoice gives its units back
    // with a movement "F".
    void anInvoiceLineIsDeleted_data() {
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QStringList>("movementsF");
        QTest::newRow("pro-forma") << "pro-forma" << QStringList{};
        QTest::newRow("left by its note") << "left by its note" << QStringList{};
        QTest::newRow("typed") << "typed" << QStringList{"F|M1|7|-2", "F|M1|7|2"};
    }
    void anInvoiceLineIsDeleted() {
        QFETCH(QString, invoice);
        QFETCH(QStringList, movementsF);
        const InvoiceLine line = buildInvoice(invoice);
        const double before = Stock("A1");
        const double back = invoice == "typed" ? 2 : 0;
        const int lines = CountRows("FACTURALIN", "NUMALB_FL = ?", {line.invoice});
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
        QVERIFY(openInvoice(line.invoice));
        invoiceEditor()->RecordsetLinies()->setAbsolutePosition(line.row + 1);
        ScriptedDialogs answered;
        answered.answer(dialogs::Ok);
        QTest::mouseClick(ControlOf<QPushButton>("F_Factura", "B_EsborrarLinia"), Qt::LeftButton);
        QCOMPARE(answered.count(), 1);
        QCOMPARE(CountRows("FACTURALIN", "NUMALB_FL = ?", {line.invoice}), lines - 1);
        QCOMPARE(Stock("A1"), before + back);
        QCOMPARE(movements("F"), sorted(movementsF));
        checkInvariants();
    }

    // The line editor changes a copied line's units without moving stock;
    // a typed line's units are booked again.
    void aLinesUnitsChange_data() {
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QStringList>("movementsF");
        QTest::newRow("pro-forma") << "pro-forma" << QStringList{};
        QTest::newRow("left by its note") << "left by its note" << QStringList{};
        QTest::newRow("typed") << "typed" << QStringList{"F|M1|7|-2", "F|M1|7|2", "F|M1|7|-5"};
    }
    void aLinesUnitsChange() {
        QFETCH(QString, invoice);
        QFETCH(QStringList, movementsF);
        const InvoiceLine line = buildInvoice(invoice);
        const double before = Stock("A1");
        const double taken = invoice == "typed" ? 3 : 0;
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
        FinestraDocument* window = openInvoice(line.invoice);
        QVERIFY(window);
        QVERIFY(OpenLineEditor(window, line.row));
        TypeInto(EditorBox("TXT_UNITATS_PL"), "5");
        TabOut();
        ScriptedDialogs answered;
        QTest::mouseClick(LineEditor()->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!LineEditor());
        QCOMPARE(answered.count(), 0);
        QCOMPARE(LineValue(Kind("F_FACTURA"), line.invoice, line.row + 1, "UNITATS").toDouble(),
                 5.0);
        QCOMPARE(Stock("A1"), before - taken);
        QCOMPARE(movements("F"), sorted(movementsF));
        checkInvariants();
    }
};

QTEST_MAIN(TestDesferDocuments)
#include "tst_desferdocuments.moc"
