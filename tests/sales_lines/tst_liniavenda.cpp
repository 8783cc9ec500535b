// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// A sales line written by the one rule every kind shares, as the entry panel,
// the line editor and the chain's "Acceptar" call it: the typed line priced
// from its net price, the row with the kind's own columns, the footer and
// total, the document open again and the kind's own part (served units,
// stock, payment flags), all of it or nothing; a line under a header that is
// no longer stored is refused; the editor's rewrite leaves the article and
// the kind's columns alone.
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "platform/db.h"
#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/rules/LiniaVenda.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"
#include "support/StockRows.h"
#include "support/StoredRows.h"
#include "support/UndoChains.h"

#include <QTest>
#include <memory>

using platform::AppError;

namespace {

const QString kFirm = kChainFirm;

const TaulesDocument& tables(const QString& kind) {
    if (kind == "quote")
        return TaulesPressupost;
    if (kind == "order")
        return TaulesComanda;
    if (kind == "note")
        return TaulesAlbara;
    return TaulesFactura;
}

// A header of C1 charging VAT, closed where the kind has a closed mark.
void addHeader(const TaulesDocument& t, int number) {
    QList<HeaderCell> cells{{"CLIENT", "C1"}, {"IVA", -1}, {"RE", 0}};
    if (t.teEstat)
        cells << HeaderCell{"ESTAT", -1};
    AddHeaderRow(t, kFirm, number, cells);
}

// Units of an article (three of A1 unless said) at a typed net price of
// 10.004, cost 5, VAT 21 %.
LiniaTeclejada typedLine(double units = 3, const QString& article = QStringLiteral("A1")) {
    return {.article = article,
            .descripcio = "Cola",
            .cost = 5,
            .unitats = units,
            .porcIva = 21,
            .preuUnitari = 10.004};
}

// The movements written after the goods' own: "AC|M1|4|-3".
QStringList newMovements() {
    return StoredMovements().mid(2);
}

int write(const TaulesDocument& t, int number, const LiniaVenda& line) {
    Transaccio transaccio;
    const int written = AfegirLinia_Document(t, number, kFirm, line, false);
    transaccio.commit();
    return written;
}

QVariant header(const TaulesDocument& t, int number, const char* root) {
    return StoredHeader(t, kFirm, number, qPrintable(t.cap(root)));
}

QStringList storedLines(const TaulesDocument& t, int number) {
    return StoredRows(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM %10 "
                       "WHERE %11 = ? AND %12 = ? ORDER BY %13")
            .arg(t.lin("ARTICLE"), t.lin("DESCRIPCIO"), t.lin("COST"), t.lin("UNITATS"),
                 t.lin("PREU_UNITARI"), t.lin("PORC_IVA"), t.lin("PVP"), t.lin("IMPORT_NET"),
                 t.lin("IMPORT_BRUT"))
            .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN")),
        {number, kFirm}, 2);
}

QStringList storedFooter(const TaulesDocument& t, int number) {
    return StoredRows(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? AND %7 = ?")
                          .arg(t.colPeu("PORC_IVA"), t.colPeu("BASE"), t.colPeu("IVA"),
                               t.colPeu("IMPORT"), QString::fromLatin1(t.peu), t.colPeu("NUMALB"),
                               t.colPeu("EMPRESA")),
                      {number, kFirm});
}

// The kind's own column of line 1 and the stock of A1.
QString ownPart(const QString& kind, int number) {
    const char* column = kind == "quote" ? "ESTAT" : kind == "order" ? "SERVIDES" : nullptr;
    QString own;
    if (column) {
        const TaulesDocument& t = tables(kind);
        own = StoredRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = 1")
                             .arg(t.lin(column), QString::fromLatin1(t.linies), t.lin("NUMALB"),
                                  t.lin("EMPRESA"), t.lin("LIN")),
                         {number, kFirm})
                  .join(' ') +
              " ";
    }
    return own + "stock " + QString::number(undo_chain::Stock("A1"));
}

void kinds() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"quote", "order", "note", "invoice"})
        QTest::newRow(kind) << QString(kind);
}

} // namespace

class TestLiniaVenda : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        IdiomaActual = 0;
        undo_chain::AddGoods();
    }
    void cleanup() {
        QVERIFY(!TransaccioOberta());
        folder_.reset();
    }

    // The net price is rounded to cents and the line priced from it; the
    // footer and the total follow, a closed document is open again, and the
    // kind does its own part: a quote line is not accepted, an order line has
    // served nothing, a note or invoice line takes its units out of its
    // article's warehouse with a movement of the document; the only document
    // of its chain carries the payments.
    void aNewLineIsWrittenWithWhatItsKindDoes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QStringList>("movements");
        QTest::addColumn<QVariant>("flag");
        QTest::newRow("quote") << "quote"
                               << "0.00 stock 10" << QStringList{} << QVariant();
        QTest::newRow("order") << "order"
                               << "0.00 stock 10" << QStringList{} << QVariant(-1);
        QTest::newRow("note") << "note"
                              << "stock 7" << QStringList{"AC|M1|4|-3"} << QVariant(-1);
        QTest::newRow("invoice") << "invoice"
                                 << "stock 7" << QStringList{"F|M1|4|-3"} << QVariant(-1);
    }
    void aNewLineIsWrittenWithWhatItsKindDoes() {
        QFETCH(QString, kind);
        QFETCH(QString, own);
        QFETCH(QStringList, movements);
        QFETCH(QVariant, flag);
        const TaulesDocument& t = tables(kind);
        addHeader(t, 4);
        QCOMPARE(write(t, 4, Preuar_LiniaVenda(typedLine())), 1);
        QCOMPARE(storedLines(t, 4), QStringList{"A1|Cola|5.00|3.00|10.00|21.00|12.10|30.00|36.30"});
        QCOMPARE(storedFooter(t, 4), QStringList{"21.00|30.00|6.30|36.30"});
        QCOMPARE(header(t, 4, "IMPORT").toDouble(), 36.3);
        if (t.teEstat)
            QCOMPARE(header(t, 4, "ESTAT").toInt(), 0);
        QCOMPARE(ownPart(kind, 4), own);
        QCOMPARE(newMovements(), movements);
        if (flag.isValid())
            QCOMPARE(header(t, 4, "PAGAMENT").toInt(), flag.toInt());
        QCOMPARE(write(t, 4, Preuar_LiniaVenda(typedLine())), 2);
    }

    // Another workstation deleted the document: the line is refused with the
    // box's text and nothing is written, neither row nor footer nor stock.
    void noLineUnderAHeaderThatIsGone_data() { kinds(); }
    void noLineUnderAHeaderThatIsGone() {
        QFETCH(QString, kind);
        const TaulesDocument& t = tables(kind);
        try {
            write(t, 4, Preuar_LiniaVenda(typedLine()));
            QFAIL("written");
        } catch (const AppError& e) {
            QCOMPARE(e.description(), QString("El document ja no existeix."));
        }
        QCOMPARE(CountRows(QString::fromLatin1(t.linies)), 0);
        QCOMPARE(CountRows(QString::fromLatin1(t.peu)), 0);
        QCOMPARE(undo_chain::Stock("A1"), 10.0);
    }

    // A note line serves the order line it names: the order counts the units
    // served, and the chain keeps one carrier of its payments.
    void aNoteLineServesItsOrderLine() {
        undo_chain::AddOrder(5, {{"A1", 3}});
        addHeader(TaulesAlbara, 4);
        LiniaVenda line = Preuar_LiniaVenda(typedLine());
        line.comanda = 5;
        line.liniaComanda = 1;
        write(TaulesAlbara, 4, line);
        QCOMPARE(StoredRows("SELECT COMANDA_AL, COMANDA_LIN_AL FROM ALBARALIN", {}, 2),
                 QStringList{"5|1"});
        QCOMPARE(undo_chain::Served(5, 1), 3.0);
        QCOMPARE(undo_chain::ServedApartFromServingLines(), QStringList{});
        QCOMPARE(undo_chain::StockApartFromMovements(), QStringList{});
        QCOMPARE(undo_chain::PathsWithoutOneCarrier(), QStringList{});
    }

    // A line that keeps no stock, free text or an article kept in none,
    // moves nothing.
    void noStockMovedForALineThatKeepsNone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("article");
        for (const char* kind : {"note", "invoice"}) {
            QTest::addRow("%s: free text", kind) << QString(kind) << "VAR";
            QTest::addRow("%s: a service", kind) << QString(kind) << "S1";
        }
    }
    void noStockMovedForALineThatKeepsNone() {
        QFETCH(QString, kind);
        QFETCH(QString, article);
        AddStockArticle("S1", "RD", 0, 0, {});
        const TaulesDocument& t = tables(kind);
        addHeader(t, 4);
        QCOMPARE(write(t, 4, Preuar_LiniaVenda(typedLine(3, article))), 1);
        QCOMPARE(newMovements(), QStringList{});
        QCOMPARE(undo_chain::Stock("A1"), 10.0);
    }

    // A kind checks the line before anything is written and the stock
    // refuses units it does not have: a note takes no line while the orders
    // it serves all carry the payments and have them, or differ in carrying
    // them (orders that carry them without payments let it in); an invoice
    // takes none once it could not carry its chain's payments, a delivery
    // note in it having them. A refusal is whole: the rolled-back
    // transaction leaves no row, footer, served unit, stock moved or flag
    // changed.
    void aLineTheKindRefusesLeavesNothing_data() {
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<double>("units");
        QTest::addColumn<QString>("refusal"); // none: written
        const QString noteNoPayments =
            QStringLiteral("No es poden afegir línies a l'albarà si no pot tenir pagaments!");
        // The rule is told that the movement failed; the box that shows it
        // tells the stock engine's refusal.
        const QString noStock = QStringLiteral("Error en los Movimientos...");
        QTest::newRow("note: its order has payments") << "P5*$ A10<5"
                                                      << "note" << 10 << 3.0 << noteNoPayments;
        QTest::newRow("note: its orders carry and have payments")
            << "P7*$ P8*$ A10*<7<8"
            << "note" << 10 << 3.0 << noteNoPayments;
        QTest::newRow("note: its orders carry without payments")
            << "P7* P8* A10*<7<8"
            << "note" << 10 << 3.0 << QString();
        QTest::newRow("note: its orders differ") << "P7* P8 A10*<7<8"
                                                 << "note" << 10 << 3.0 << noteNoPayments;
        QTest::newRow("note: not enough stock") << "A10"
                                                << "note" << 10 << 11.0 << noStock;
        QTest::newRow("invoice: not enough stock") << "F3"
                                                   << "invoice" << 3 << 11.0 << noStock;
        QTest::newRow("invoice: a note in it has payments")
            << "F3 A10*>3$"
            << "invoice" << 3 << 3.0
            << "No es poden afegir línies a una factura que no pot tenir pagaments!";
    }
    void aLineTheKindRefusesLeavesNothing() {
        QFETCH(QString, chain);
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(double, units);
        QFETCH(QString, refusal);
        WriteChain(chain);
        const TaulesDocument& t = tables(kind);
        const QString lines = QString::fromLatin1(t.linies);
        const int before = CountRows(lines);
        const QString flagged = Flagged();
        try {
            write(t, number, Preuar_LiniaVenda(typedLine(units)));
            QVERIFY2(refusal.isEmpty(), "written");
            QCOMPARE(CountRows(lines), before + 1);
            return;
        } catch (const AppError& e) {
            QCOMPARE(e.description(), refusal);
        }
        QCOMPARE(CountRows(lines), before);
        QCOMPARE(storedFooter(t, number), QStringList{});
        QCOMPARE(undo_chain::Stock("A1"), 10.0);
        QCOMPARE(newMovements(), QStringList{});
        QCOMPARE(Flagged(), flagged);
    }

    // The line editor rewrites the values it shows; the article and the
    // kind's own columns stay as stored.
    void theEditorRewritesTheValuesOnly_data() { kinds(); }
    void theEditorRewritesTheValuesOnly() {
        QFETCH(QString, kind);
        const TaulesDocument& t = tables(kind);
        addHeader(t, 4);
        write(t, 4, Preuar_LiniaVenda(typedLine()));
        const QString own = ownPart(kind, 4);
        LiniaVenda shown = Preuar_LiniaVenda(typedLine());
        shown.article = "A2";
        shown.descripcio = "Cola blanca";
        shown.unitats = 4;
        shown.importNet = 40;
        shown.importBrut = 48.4;
        {
            Transaccio transaccio;
            EscriureLinia_Document(t, 4, kFirm, 1, shown);
            transaccio.commit();
        }
        QCOMPARE(storedLines(t, 4),
                 QStringList{"A1|Cola blanca|5.00|4.00|10.00|21.00|12.10|40.00|48.40"});
        QCOMPARE(ownPart(kind, 4), own);
    }

    // A line whose document another workstation deleted meanwhile (its rows
    // left behind) is not rewritten.
    void theEditorWritesNothingUnderAHeaderThatIsGone_data() { kinds(); }
    void theEditorWritesNothingUnderAHeaderThatIsGone() {
        QFETCH(QString, kind);
        const TaulesDocument& t = tables(kind);
        addHeader(t, 4);
        write(t, 4, Preuar_LiniaVenda(typedLine()));
        Connexio.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t.capcalera)));
        LiniaVenda shown = Preuar_LiniaVenda(typedLine());
        shown.descripcio = "Cola blanca";
        try {
            Transaccio transaccio;
            EscriureLinia_Document(t, 4, kFirm, 1, shown);
            QFAIL("written");
        } catch (const AppError& e) {
            QCOMPARE(e.description(), QString("El document ja no existeix."));
        }
        QCOMPARE(storedLines(t, 4).join(' ').section('|', 1, 1), QString("Cola"));
    }
};

QTEST_GUILESS_MAIN(TestLiniaVenda)
#include "tst_liniavenda.moc"
