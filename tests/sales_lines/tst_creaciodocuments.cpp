// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// What every kind of document does as it is created and given lines, one
// table over the kinds: no document without a current firm, and the next
// line number after the highest of the firm's document.
#include "core/Principal.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "platform/error.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/rules/M_Pressupostos.h"
#include "support/DeliveryNoteRows.h"
#include "support/InvoiceRows.h"
#include "support/ProgramFolder.h"
#include "support/QuoteRows.h"
#include "support/StoredRows.h"

#include <QTest>

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kOther = QStringLiteral("0000000002");

// What a kind's rules offer to create a document and number its lines.
struct CreatedKind {
    const char* name;
    const TaulesDocument* t;
    void (*create)(); // a document of the current firm, today
    // The document of the firm and a line of it, in another firm's or
    // accepted (for a kind whose lines are accepted) when said.
    void (*addDocument)(int number);
    void (*addLine)(int number, int line, const QString& firm, bool accepted);
    int (*nextLine)(int number, const QString& firm);
    bool (*hasLines)(int number, const QString& firm);
};

const CreatedKind kKinds[] = {
    {"quotes", &TaulesPressupost, [] { Crear_Pressupost(); },
     [](int number) { quote_rows::addQuote(number); },
     [](int number, int line, const QString& firm, bool accepted) {
         quote_rows::addLine(number, line, 21, 0, 1, accepted ? 1 : 0, firm);
     },
     SeguentLinia_Pressupost, TeLinies_Pressupost},
    {"orders", &TaulesComanda, [] { Crear_Comanda(); }, nullptr, nullptr, nullptr, nullptr},
    {"delivery notes", &TaulesAlbara, [] { Crear_Albara(); },
     [](int number) { delivery_note_rows::addNote(number); },
     [](int number, int line, const QString& firm, bool) {
         delivery_note_rows::addLine(number, line, 0, firm);
     },
     SeguentLinia_Albara, TeLinies_Albara},
    {"invoices", &TaulesFactura, [] { Crear_Factura(); },
     [](int number) { invoice_rows::addInvoice(number); },
     [](int number, int line, const QString& firm, bool) {
         invoice_rows::addLine(number, line, firm);
     },
     SeguentLinia_Factura, TeLinies_Factura},
    {"purchase notes", &TaulesAlbCompra, [] { Crear_AlbCompra(); }, nullptr, nullptr, nullptr,
     nullptr},
};

const CreatedKind& Kind(const QString& name) {
    for (const CreatedKind& kind : kKinds)
        if (name == QLatin1String(kind.name))
            return kind;
    qFatal("no kind %s", qPrintable(name));
}

} // namespace

class TestCreacioDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        NomEmpresaActual = "Firma U";
        IdiomaActual = 0;
    }
    void cleanup() { folder_.reset(); }

    // Without a current firm: the error 1010 "Empresa", and no header.
    void noFirmWritesNothing_data() {
        QTest::addColumn<QString>("kind");
        for (const CreatedKind& kind : kKinds)
            QTest::newRow(kind.name) << QString::fromLatin1(kind.name);
    }
    void noFirmWritesNothing() {
        QFETCH(QString, kind);
        const CreatedKind& k = Kind(kind);
        EmpresaActual.clear();
        try {
            k.create();
            QFAIL("created without a firm");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 1010);
            QCOMPARE(error.description(), QString("Empresa"));
        }
        QCOMPARE(CountRows(k.t->capcalera), 0);
    }

    // The first line is 1; after the firm's lines comes the highest + 1,
    // another firm's line under the number aside, an accepted line counted
    // too; past 32767 no line fits.
    void lineNumbers_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<int>("accepted"); // the line accepted; 0 none
        QTest::addColumn<int>("next");
        QTest::newRow("quotes") << "quotes" << QList<int>{1, 2, 5} << 5 << 6;
        QTest::newRow("delivery notes") << "delivery notes" << QList<int>{1, 2, 4} << 0 << 5;
        QTest::newRow("invoices") << "invoices" << QList<int>{1, 2, 4} << 0 << 5;
    }
    void lineNumbers() {
        QFETCH(QString, kind);
        QFETCH(QList<int>, lines);
        QFETCH(int, accepted);
        QFETCH(int, next);
        const CreatedKind& k = Kind(kind);
        k.addDocument(1);
        QCOMPARE(k.nextLine(1, kFirm), 1);
        QVERIFY(!k.hasLines(1, kFirm));
        for (int line : lines)
            k.addLine(1, line, kFirm, line == accepted);
        k.addLine(1, 9, kOther, false);
        QCOMPARE(k.nextLine(1, kFirm), next);
        QVERIFY(k.hasLines(1, kFirm));
        QVERIFY(!k.hasLines(2, kFirm));
        if (kind == "delivery notes") {
            // A line written without its links serves no order.
            QCOMPARE(Connexio.firstRow("SELECT COMANDA_AL, COMANDA_LIN_AL FROM ALBARALIN WHERE "
                                       "LIN_AL = 4"),
                     QVariantList({0, 0}));
        }
        k.addLine(1, 32767, kFirm, false);
        QVERIFY_THROWS_EXCEPTION(platform::AppError, k.nextLine(1, kFirm));
    }
};

QTEST_MAIN(TestCreacioDocuments)
#include "tst_creaciodocuments.moc"
