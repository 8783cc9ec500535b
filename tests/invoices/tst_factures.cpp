// Engines: SQLite and PostgreSQL
// Invoice records: numbering and the first gap, the delivery notes an invoice
// was made from, deletion under the invoice's lock that opens its notes again,
// and the list query.
#include "core/Bloquejos.h"
#include "core/Consultes.h"
#include "core/Principal.h"
#include "invoices/EsborrarFactura.h"
#include "invoices/rules/M_Factures.h"
#include "platform_ui/dialogs.h"
#include "support/ListDeletion.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"

#include <QtTest>

Q_DECLARE_METATYPE(FiltresDocument)

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kOther = QStringLiteral("0000000002");
const QDate kToday(2026, 5, 14);

void addInvoice(int number, const QString& firm = kFirm, const QDate& date = kToday) {
    Connexio.execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC, CLIENT_FC) "
                     "VALUES (?, ?, ?, 'C1')",
                     {number, firm, date.toString(Qt::ISODate)});
}

void addLine(int invoice, int line, const QString& firm = kFirm, const QString& article = "VAR") {
    Connexio.execute("INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, ARTICLE_FL) "
                     "VALUES (?, ?, ?, ?)",
                     {invoice, firm, line, article});
}

void addFooterRow(int invoice, const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, PORC_IVA_FP, IMPORT_FP) "
                     "VALUES (?, ?, 21, 12.1)",
                     {invoice, firm});
}

// A delivery note closed into the invoice, or open when invoice is empty.
void addNote(int number, const QString& invoice, const QString& firm = kFirm) {
    Connexio.execute(
        "INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC, "
        "ESTAT_AC, NUMFAC_AC) VALUES (?, ?, ?, 'C1', ?, ?)",
        {number, firm, kToday.toString(Qt::ISODate), invoice.isEmpty() ? 0 : -1, invoice});
}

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
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        NomEmpresaActual = "Firma U";
    }
    void cleanup() { stations_.reset(); }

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
        ScriptedDialogs boxes;
        QVERIFY(Esborrar_Factura(5, kFirm));
        QCOMPARE(SeguentNumero_Factura(kFirm), 5);
        QVERIFY(Esborrar_Factura(3, kFirm));
        QCOMPARE(PrimerForat_Factura(), 3);
        QVERIFY(!Existeix_Factura(3, kFirm));
        QVERIFY(Existeix_Factura(4, kFirm));
        QVERIFY(!Existeix_Factura(4, kOther));
        QVERIFY(Esborrar_Factura(1, kFirm));
        // Below the smallest number nothing is proposed.
        QCOMPARE(PrimerForat_Factura(), 3);
    }

    void proFormaAlone() {
        addInvoice(0);
        QCOMPARE(SeguentNumero_Factura(kFirm), 1);
        QCOMPARE(Crear_Factura(kToday), 1);
    }

    void noFirmWritesNothing() {
        EmpresaActual.clear();
        try {
            Crear_Factura();
            QFAIL("created without a firm");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 1010);
            QCOMPARE(error.description(), QString("Empresa"));
        }
        QCOMPARE(CountRows("FACTURACAP", "1 = 1"), 0);
    }

    void lineNumbers() {
        addInvoice(1);
        QCOMPARE(SeguentLinia_Factura(1, kFirm), 1);
        QVERIFY(!TeLinies_Factura(1, kFirm));
        for (int line : {1, 2, 4})
            addLine(1, line);
        addLine(1, 9, kOther);
        QCOMPARE(SeguentLinia_Factura(1, kFirm), 5);
        QVERIFY(TeLinies_Factura(1, kFirm));
        QVERIFY(!TeLinies_Factura(2, kFirm));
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

    void deletion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("blocker"); // "", "payment", "lock", "busy"
        QTest::addColumn<QStringList>("boxes");
        const QString question = "Segur d'esborrar la Factura 6 ?";
        QTest::newRow("OK") << 0 << int(dialogs::Ok) << "" << QStringList{question};
        QTest::newRow("Cancel, in Spanish")
            << 1 << int(dialogs::Cancel) << "" << QStringList{"¿Seguro de eliminar la Factura 6 ?"};
        QTest::newRow("a payment") << 2 << int(dialogs::Ok) << "payment"
                                   << QStringList{"Are you sure to delete Invoice 6 ?",
                                                  "No es pot esborrar. Hi ha pagaments!"};
        QTest::newRow("open on another workstation")
            << 0 << int(dialogs::Ok) << "lock" << QStringList{question, "1010-Document en ús!"};
        QTest::newRow("open on another workstation, in English")
            << 2 << int(dialogs::Ok) << "lock"
            << QStringList{"Are you sure to delete Invoice 6 ?", "1010-Document is locked!"};
        QTest::newRow("busy database")
            << 0 << int(dialogs::Ok) << "busy"
            << QStringList{question, "No es pot esborrar la Factura 6 !!!"};
        QTest::newRow("busy database, in Spanish")
            << 1 << int(dialogs::Ok) << "busy"
            << QStringList{"¿Seguro de eliminar la Factura 6 ?",
                           "¡¡¡ No se puede eliminar la Factura 6 !!!"};
        QTest::newRow("busy database, in English")
            << 2 << int(dialogs::Ok) << "busy"
            << QStringList{"Are you sure to delete Invoice 6 ?", "Unable to delete Invoice 6 !!!"};
    }
    // Invoice 6 was made from notes 3 and 7. OK removes footer, lines and
    // header and opens both notes again; another firm's note naming invoice 6,
    // and a note of another invoice, keep theirs. Refusals and failures leave
    // everything as it was and no lock of this workstation behind.
    void deletion() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(QString, blocker);
        QFETCH(QStringList, boxes);
        IdiomaActual = language;
        for (const QString& firm : {kFirm, kOther}) {
            addInvoice(6, firm);
            addLine(6, 1, firm);
            addLine(6, 2, firm);
            addFooterRow(6, firm);
        }
        addNote(3, "6");
        addNote(7, "6");
        addNote(5, "16");
        addNote(4, "");
        addNote(3, "6", kOther);
        AddPayment("A", 6, 10, "C1", kFirm); // a note's payment is no payment of the invoice
        ListDeletion run;
        DeleteFromList(
            TaulesFactura, BloqueigFactura, PagamentFactura, 6, blocker, dialogs::Button(answer),
            stations_->b(), [] { return Esborrar_Factura(6, kFirm); }, run);
        if (QTest::currentTestFailed())
            return;
        const bool deleted = answer == dialogs::Ok && blocker.isEmpty();
        QCOMPARE(run.deleted, deleted);
        QCOMPARE(run.boxes, boxes);
        for (const QString& firm : {kFirm, kOther}) {
            const bool gone = deleted && firm == kFirm;
            QCOMPARE(CountRows("FACTURACAP", "NUMALB_FC = 6 AND EMPRESA_FC = ?", {firm}),
                     gone ? 0 : 1);
            QCOMPARE(CountRows("FACTURALIN", "NUMALB_FL = 6 AND EMPRESA_FL = ?", {firm}),
                     gone ? 0 : 2);
            QCOMPARE(CountRows("FACTURAPEU", "NUMALB_FP = 6 AND EMPRESA_FP = ?", {firm}),
                     gone ? 0 : 1);
        }
        const QString notes = "SELECT NUMALB_AC, ESTAT_AC, NUMFAC_AC FROM ALBARACAP WHERE "
                              "EMPRESA_AC = ? ORDER BY NUMALB_AC";
        const int closed = deleted ? 0 : -1;
        const QString invoice = deleted ? "" : "6";
        QCOMPARE(Connexio.selectRows(notes, {kFirm}),
                 QVector<QVariantList>(
                     {{3, closed, invoice}, {4, 0, ""}, {5, -1, "16"}, {7, closed, invoice}}));
        QCOMPARE(Connexio.selectRows(notes, {kOther}), QVector<QVariantList>({{3, -1, "6"}}));
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-A'"), 0);
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-B'"), blocker == "lock" ? 1 : 0);
    }

    // The invoice carried its chain's payments: once it is gone, each freed
    // note carries its own.
    void freedNotesCarryTheirPayments() {
        addInvoice(6);
        Connexio.execute("UPDATE FACTURACAP SET PAGAMENT_FC = -1 WHERE NUMALB_FC = 6");
        addNote(3, "6");
        addNote(7, "6");
        addNote(8, "");
        ScriptedDialogs boxes;
        QVERIFY(Esborrar_Factura(6, kFirm));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(Connexio.selectRows("SELECT NUMALB_AC, PAGAMENT_AC FROM ALBARACAP ORDER BY "
                                     "NUMALB_AC"),
                 QVector<QVariantList>({{3, -1}, {7, -1}, {8, 0}}));
    }

    // The flags of a freed note cannot be settled: the whole deletion is
    // undone. Those of the invoice itself, after the commit: the failure is
    // shown as itself and the invoice stays deleted.
    void aFailedFlagRefresh_data() {
        QTest::addColumn<bool>("fromNotes");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("a freed note's, before the commit") << true << false;
        QTest::newRow("the invoice's, after the commit") << false << true;
    }
    void aFailedFlagRefresh() {
        QFETCH(bool, fromNotes);
        QFETCH(bool, deleted);
        addInvoice(6);
        addLine(6, 1);
        if (fromNotes)
            addNote(3, "6");
        ConnexioLocal.execute("DROP TABLE FLAG_PAGAMENTS_TEMP");
        ScriptedDialogs boxes;
        QCOMPARE(Esborrar_Factura(6, kFirm), deleted);
        QCOMPARE(boxes.count(), 2);
        if (deleted) {
            QVERIFY2(boxes.last().text.contains(" - "), qPrintable(boxes.last().text));
            QVERIFY(!boxes.last().text.contains("No es pot esborrar"));
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        } else {
            QCOMPARE(boxes.last().text, QString("No es pot esborrar la Factura 6 !!!"));
        }
        QCOMPARE(CountRows("FACTURACAP", "NUMALB_FC = 6"), deleted ? 0 : 1);
        QCOMPARE(CountRows("FACTURALIN", "NUMALB_FL = 6"), deleted ? 0 : 1);
        if (fromNotes)
            QCOMPARE(Connexio.firstRow("SELECT ESTAT_AC, NUMFAC_AC FROM ALBARACAP"),
                     QVariantList({-1, "6"}));
        QCOMPARE(CountRows("LOCKS", "1 = 1"), 0);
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
        ScriptedDialogs boxes;
        QVERIFY(Esborrar_Factura(2, kFirm));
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
