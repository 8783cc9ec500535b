// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// Invoice records: numbering and the first gap, the delivery notes an invoice
// was made from, the rows of its deletion that open its notes again, and the
// list query. An invoice's deletion from its list, with its question and
// boxes, is tested in tst_esborrardocument.
// Creating without a firm and numbering lines are tested over the kinds
// (sales_lines/tst_creaciodocuments).
#include "core/Consultes.h"
#include "core/Principal.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "invoices/rules/LlistaFactures.h"
#include "invoices/rules/M_Factures.h"
#include "support/InvoiceRows.h"
#include "support/ProgramFolder.h"
#include "support/StoredRows.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>

Q_DECLARE_METATYPE(FiltresDocument)

using namespace invoice_rows;

namespace {

// The first column of the query's rows, in the order of that column.
QStringList numbers(const ConsultaSql& query, const QString& column = "NUMALB_FC") {
    const QVector<QVariantList> rows =
        Connexio.selectRows(query.text + " ORDER BY " + column, query.valors);
    QStringList values;
    for (const QVariantList& row : rows)
        values << row.at(0).toString();
    return values;
}

} // namespace

class TestFactures : public QObject {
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

    // A new invoice has no customer, totals 0 and carries no payments; the
    // highest number deleted is given out again, a lower one leaves a gap.
    void numbering() {
        QCOMPARE(Crear_Factura(kToday), 1);
        QCOMPARE(
            Connexio.firstRow("SELECT DATA_FC, EMP_DESC_FC, CLIENT_FC, CLIENT_DESC_FC, "
                              "IVA_FC, RE_FC, OBSR_FC, IMPORT_FC, PAGAMENT_FC FROM FACTURACAP"),
            QVariantList({"2026-05-14", "Firma U", "", "", 0, 0, "", 0.0, 0}));
        for (int n = 2; n <= 5; ++n)
            QCOMPARE(Crear_Factura(kToday), n);
        QCOMPARE(SeguentNumero_Factura(kFirm), 6);
        QCOMPARE(SeguentNumero_Factura(kOther), 1);
        deleteInvoice(5);
        QCOMPARE(SeguentNumero_Factura(kFirm), 5);
        deleteInvoice(3);
        QCOMPARE(PrimerForat_Factura(), 3);
        QVERIFY(!Existeix_Factura(3, kFirm));
        QVERIFY(Existeix_Factura(4, kFirm));
        QVERIFY(!Existeix_Factura(4, kOther));
        deleteInvoice(1);
        // Below the smallest number nothing is proposed.
        QCOMPARE(PrimerForat_Factura(), 3);
    }

    void proFormaAlone() {
        addInvoice(0);
        QCOMPARE(SeguentNumero_Factura(kFirm), 1);
        QCOMPARE(Crear_Factura(kToday), 1);
    }

    void firstGap_data() {
        QTest::addColumn<QList<int>>("invoices");
        QTest::addColumn<int>("gap");
        QTest::newRow("none") << QList<int>{} << 1;
        QTest::newRow("1, 2, 3") << QList<int>{1, 2, 3} << 4;
        QTest::newRow("1, 2, 4, 5") << QList<int>{1, 2, 4, 5} << 3;
        QTest::newRow("3, 4, 6: 1 and 2 not proposed") << QList<int>{3, 4, 6} << 5;
        QTest::newRow("pro-forma 0, 1, 2") << QList<int>{0, 1, 2} << 3;
        QTest::newRow("pro-forma 0, 2") << QList<int>{0, 2} << 1;
        QTest::newRow("10, 9, 12 written out of order") << QList<int>{10, 9, 12} << 11;
    }
    // Another firm's invoices fill no gap and open none.
    void firstGap() {
        QFETCH(QList<int>, invoices);
        QFETCH(int, gap);
        for (int n : invoices)
            addInvoice(n);
        for (int n : {-5, 1, 2, 3, 4, 5, 7, 11})
            addInvoice(n, kOther);
        QCOMPARE(PrimerForat_Factura(), gap);
        QCOMPARE(CountRows("FACTURACAP", "EMPRESA_FC = ?", {kFirm}), invoices.size());
    }

    void madeFromNotes_data() {
        QTest::addColumn<QStringList>("notes"); // firm:invoice named, one per note
        QTest::addColumn<bool>("fromNotes");
        QTest::newRow("no note") << QStringList{} << false;
        QTest::newRow("open notes only") << QStringList{"1:", "1:"} << false;
        QTest::newRow("a note of the firm") << QStringList{"1:3"} << true;
        QTest::newRow("two notes of the firm") << QStringList{"1:3", "1:3"} << true;
        QTest::newRow("another firm's note") << QStringList{"2:3"} << false;
        QTest::newRow("another invoice's notes") << QStringList{"1:13", "1:30"} << false;
    }
    // An invoice with typed lines and no note is no invoice made from notes.
    void madeFromNotes() {
        QFETCH(QStringList, notes);
        QFETCH(bool, fromNotes);
        addInvoice(3);
        addLine(3, 1);
        for (int i = 0; i < notes.size(); ++i) {
            const QStringList parts = notes[i].split(':');
            addNote(i + 1, parts[1], parts[0] == "1" ? kFirm : kOther);
        }
        QCOMPARE(TeAlbarans_Factura(3, kFirm), fromNotes);
        QCOMPARE(HiHaAlbarans_Factura(3, kFirm), fromNotes);
        QCOMPARE(HiHaAlbarans_Factura(3, kOther), TeAlbarans_Factura(3, kOther));
    }

    // The invoice carried its chain's payments: once it is gone, each freed
    // note carries its own.
    void freedNotesCarryTheirPayments() {
        addInvoice(6);
        Connexio.execute("UPDATE FACTURACAP SET PAGAMENT_FC = -1 WHERE NUMALB_FC = 6");
        addNote(3, "6");
        addNote(7, "6");
        addNote(8, "");
        CaughtNotices notices;
        deleteInvoice(6);
        QCOMPARE(notices.count(), 0);
        QCOMPARE(Connexio.selectRows("SELECT NUMALB_AC, PAGAMENT_AC FROM ALBARACAP ORDER BY "
                                     "NUMALB_AC"),
                 QVector<QVariantList>({{3, -1}, {7, -1}, {8, 0}}));
    }

    // A freed note is listed again among the open notes that can be invoiced.
    void freedNotesListedAsOpen() {
        addInvoice(2);
        addNote(3, "2");
        addNote(7, "2");
        FiltresDocument open;
        open.nomesPendents = true;
        auto openNotes = [&] { return numbers(SqlLlista_Albarans(open, true), "NUMALB_AC"); };
        QCOMPARE(openNotes(), QStringList());
        deleteInvoice(2);
        QCOMPARE(openNotes(), QStringList({"3", "7"}));
    }

    void list_data() {
        QTest::addColumn<FiltresDocument>("filters");
        QTest::addColumn<QStringList>("rows");
        FiltresDocument f = FiltresInicials_Document(kToday);
        QTest::newRow("defaults: the pro-forma too") << f << QStringList{"0", "1", "2", "3"};
        f.numeroDesde = "1";
        QTest::newRow("from 1") << f << QStringList{"1", "2", "3"};
        f = FiltresInicials_Document(kToday);
        f.dataDesde = kToday;
        QTest::newRow("today only") << f << QStringList{"0", "1", "3"};
        f = {};
        f.article = "TOR";
        QTest::newRow("two matching lines, the invoice once") << f << QStringList{"2"};
        f = {};
        f.nomesPendents = true;
        QTest::newRow("no open-only filter") << f << QStringList{"0", "1", "2", "3", "9"};
        f = {};
        f.ambClient = true;
        f.client = "c2";
        QTest::newRow("a customer") << f << QStringList{"3"};
    }
    // The current firm's invoices: number, date, customer's name, remarks and
    // total, no state column.
    void list() {
        QFETCH(FiltresDocument, filters);
        QFETCH(QStringList, rows);
        addInvoice(0);
        addInvoice(1);
        addInvoice(2, kFirm, kToday.addDays(-3));
        addInvoice(3);
        addInvoice(9, kFirm, kToday.addMonths(-2));
        addInvoice(4, kOther);
        Connexio.execute("UPDATE FACTURACAP SET CLIENT_FC = 'C2', CLIENT_DESC_FC = 'Sa Botiga' "
                         "WHERE NUMALB_FC = 3");
        addLine(2, 1, kFirm, "TOR-8");
        addLine(2, 2, kFirm, "TOR-9");
        addLine(3, 1, kFirm, "CLAU");
        addLine(4, 1, kOther, "TOR-8");
        const ConsultaSql query = SqlLlista_Factures(filters);
        QVERIFY(!query.text.contains("ORDER BY"));
        QCOMPARE(numbers(query), rows);
        const QVariantList first =
            Connexio.firstRow(query.text + " ORDER BY NUMALB_FC DESC", query.valors);
        QCOMPARE(first.size(), 5);
        if (rows.last() == "3")
            QCOMPARE(first, QVariantList({3, "2026-05-14", "Sa Botiga", "", 0.0}));
    }
};

QTEST_MAIN(TestFactures)
#include "tst_factures.moc"
