// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// Delivery-note records: numbering, the customer's open note of the day, edit
// states, and the list query with and without the invoicing columns. Their
// deletion from the list, with its question and boxes, is tested in
// tst_esborrardocument.
// Creating without a firm and numbering lines are tested over the kinds
// (sales_lines/tst_creaciodocuments).
#include "core/Consultes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "support/DeliveryNoteRows.h"
#include "support/ProgramFolder.h"
#include "support/StoredRows.h"

#include <QTest>

Q_DECLARE_METATYPE(FiltresDocument)

using namespace delivery_note_rows;

namespace {

// The note's rows deleted as its deletion from the list deletes them.
void EsborrarNota(int number) {
    Transaccio transaccio;
    EsborrarFiles_Document(TaulesAlbara, number, kFirm);
    transaccio.commit();
}

QStringList numbers(const ConsultaSql& query) {
    platform::Recordset rs(Connexio, query.text + " ORDER BY NUMALB_AC", query.valors);
    rs.open();
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.value("NUMALB_AC").toString();
    return values;
}

} // namespace

class TestAlbarans : public QObject {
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

    // A new note is open, without customer, at 0, not invoiced and carrying
    // no payments; the highest number deleted is given out again, a lower one
    // is not.
    void numbering() {
        QCOMPARE(Crear_Albara(kToday), 1);
        QCOMPARE(Connexio.firstRow("SELECT DATA_AC, EMP_DESC_AC, CLIENT_AC, IVA_AC, RE_AC, "
                                   "IMPORT_AC, ESTAT_AC, NUMFAC_AC, PAGAMENT_AC FROM ALBARACAP"),
                 QVariantList({"2026-05-14", "Firma U", "", 0, 0, 0.0, 0, "", 0}));
        for (int n = 2; n <= 5; ++n)
            QCOMPARE(Crear_Albara(kToday), n);
        QCOMPARE(SeguentNumero_Albara(kFirm), 6);
        QCOMPARE(SeguentNumero_Albara(kOther), 1);
        EsborrarNota(5);
        QCOMPARE(SeguentNumero_Albara(kFirm), 5);
        EsborrarNota(3);
        QCOMPARE(Crear_Albara(kToday), 5);
        QCOMPARE(SeguentNumero_Albara(kFirm), 6);
        QVERIFY(!Existeix_Albara(3, kFirm));
        QVERIFY(Existeix_Albara(4, kFirm));
        QVERIFY(!Existeix_Albara(4, kOther));
    }

    void openNoteOfTheDay_data() {
        QTest::addColumn<QString>("firm");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("closed");
        QTest::addColumn<int>("found");
        QTest::newRow("today's open note") << kFirm << kToday << 0 << 8;
        QTest::newRow("closed") << kFirm << kToday << -1 << 0;
        QTest::newRow("yesterday's") << kFirm << kToday.addDays(-1) << 0 << 0;
        QTest::newRow("another firm's") << kOther << kToday << 0 << 0;
    }
    void openNoteOfTheDay() {
        QFETCH(QString, firm);
        QFETCH(QDate, date);
        QFETCH(int, closed);
        QFETCH(int, found);
        addNote(8, firm, "C1", date, closed);
        addNote(7, kFirm, "C2");
        QCOMPARE(AlbaraObert_Client("C1", kFirm, kToday), found);
        // Of several open notes of the day, the lowest.
        addNote(12, kFirm, "c1");
        addNote(10, kFirm, "C1");
        QCOMPARE(AlbaraObert_Client("C1", kFirm, kToday), found ? found : 10);
    }

    void editState_data() {
        QTest::addColumn<int>("closed");
        QTest::addColumn<QList<int>>("orders"); // one per line: the order it serves
        QTest::addColumn<int>("state");
        QTest::newRow("closed with an order line") << -1 << QList<int>{4} << 2;
        QTest::newRow("an order line among direct ones") << 0 << QList<int>{0, 4, 0} << 1;
        QTest::newRow("direct lines only") << 0 << QList<int>{0, 0} << 0;
        QTest::newRow("empty") << 0 << QList<int>{} << 0;
    }
    void editState() {
        QFETCH(int, closed);
        QFETCH(QList<int>, orders);
        QFETCH(int, state);
        addNote(3, kFirm, "C1", kToday, closed);
        for (int i = 0; i < orders.size(); ++i)
            addLine(3, i + 1, orders[i]);
        QCOMPARE(EstatEdicio_Albara(3, kFirm), state);
        QCOMPARE(Estat_Albara(3, kFirm), closed != 0);
        QCOMPARE(EstatEdicio_Albara(99, kFirm), 0);
        QVERIFY(!Estat_Albara(99, kFirm));
    }

    void list_data() {
        QTest::addColumn<FiltresDocument>("filters");
        QTest::addColumn<bool>("invoicing");
        QTest::addColumn<QStringList>("rows");
        FiltresDocument f;
        QTest::newRow("every note of the firm") << f << false << QStringList{"1", "2", "3", "4"};
        f.numeroDesde = "2";
        f.numeroFins = "3";
        QTest::newRow("2 to 3") << f << false << QStringList{"2", "3"};
        f = {};
        f.article = "TOR";
        QTest::newRow("two matching lines, the note once") << f << true << QStringList{"2"};
        f = {};
        f.nomesPendents = true;
        QTest::newRow("open only") << f << false << QStringList{"1", "3", "4"};
        f.ambClient = true;
        f.client = "C2";
        QTest::newRow("open notes of a customer") << f << true << QStringList{"3"};
    }
    // Both forms give the same notes; the invoicing form also gives the
    // customer, the VAT and surcharge flags and the invoice.
    void list() {
        QFETCH(FiltresDocument, filters);
        QFETCH(bool, invoicing);
        QFETCH(QStringList, rows);
        addNote(1);
        addNote(2, kFirm, "C1", kToday, -1);
        addNote(3, kFirm, "C2");
        addNote(4);
        addNote(5, kOther);
        Connexio.execute("UPDATE ALBARACAP SET IVA_AC = -1, RE_AC = -1, NUMFAC_AC = '17' "
                         "WHERE NUMALB_AC = 2");
        addLine(2, 1, 0, kFirm, "TOR-8");
        addLine(2, 2, 0, kFirm, "TOR-9");
        addLine(3, 1, 0, kFirm, "CLAU");
        addLine(5, 1, 0, kOther, "TOR-8");
        const ConsultaSql query = SqlLlista_Albarans(filters, invoicing);
        QVERIFY(!query.text.contains("ORDER BY"));
        QCOMPARE(numbers(query), rows);
        QCOMPARE(numbers(SqlLlista_Albarans(filters, !invoicing)), rows);

        const ConsultaSql withInvoicing = SqlLlista_Albarans(filters, true);
        platform::Recordset rs(Connexio, withInvoicing.text + " ORDER BY NUMALB_AC",
                               withInvoicing.valors);
        rs.open();
        QCOMPARE(rs.fieldNames().size(), 10);
        for (; !rs.eof(); rs.moveNext()) {
            const bool invoiced = rs.value("NUMALB_AC").toInt() == 2;
            QCOMPARE(rs.value("NUMFAC_AC").toString(), QString(invoiced ? "17" : ""));
            QCOMPARE(rs.value("IVA_AC").toInt(), invoiced ? -1 : 0);
            QCOMPARE(rs.value("RE_AC").toInt(), invoiced ? -1 : 0);
            QCOMPARE(rs.value("ESTAT_AC").toInt(), invoiced ? -1 : 0);
            QVERIFY(!rs.value("CLIENT_AC").toString().isEmpty());
        }
    }
};

QTEST_MAIN(TestAlbarans)
#include "tst_albarans.moc"
