// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The print data every sales document kind shares: its lines copied into the
// workstation's print table, the header, the net total and the VAT rows a
// print shows. The prints themselves, from the editors, are tested in each
// kind's tst_impressio*.
#include "core/Principal.h"
#include "delivery_notes/rules/ImpressioAlbara.h"
#include "invoices/rules/ImpressioFactura.h"
#include "orders/rules/ImpressioComanda.h"
#include "platform/db.h"
#include "quotes/rules/ImpressioPressupost.h"
#include "sales_lines/rules/ImpressioDocument.h"
#include "support/PrintRows.h"
#include "support/ProgramFolder.h"

#include <QTest>

Q_DECLARE_METATYPE(const DadesImpressio*)

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kOther = QStringLiteral("0000000002");

void kinds() {
    QTest::addColumn<const DadesImpressio*>("kind");
    QTest::newRow("quote") << &DadesImpressioPressupost;
    QTest::newRow("order") << &DadesImpressioComanda;
    QTest::newRow("delivery note") << &DadesImpressioAlbara;
    QTest::newRow("invoice") << &DadesImpressioFactura;
}

// The document's footer as its editor shows it, in the order of the VAT codes.
std::unique_ptr<platform::Recordset> footer(const TaulesDocument& t, int number) {
    auto peu = std::make_unique<platform::Recordset>(
        Connexio,
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? ORDER BY %4")
            .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"), t.colPeu("EMPRESA"),
                 t.colPeu("TIPUS_IVA")),
        QVariantList{number, kFirm});
    peu->open();
    return peu;
}

} // namespace

class TestDadesImpressio : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        AddPrintCustomer("B0002");
    }
    void cleanup() { folder_.reset(); }

    // The print table as the print finds it: the lines in their order, a
    // second fill replacing the rows, another firm's document filling nothing.
    void printTable_data() { kinds(); }
    void printTable() {
        QFETCH(const DadesImpressio*, kind);
        const TaulesDocument& t = *kind->taules;
        AddPrintHeader(t, kFirm, 3, "B0002", "  Entrega a l'obra  ");
        AddPrintTableLines(t, kFirm, 3);
        OmplirImpressio_Document(*kind, 3, kFirm);
        CheckPrintTable(t);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(TotalNetImpressio_Document(*kind), 11.75);
        QVERIFY(TeDescomptes_Document(t, 3, kFirm));
        QVERIFY(!TeDescomptes_Document(t, 3, kOther));
        QCOMPARE(DadesCapcalera_Document(t, 3, kFirm),
                 (QStringList{"3", kFirm, "01/03/2026", "B0002", "Entrega a l'obra"}));
        QCOMPARE(DadesCapcalera_Document(t, 3, kOther), QStringList(5, QString()));

        OmplirImpressio_Document(*kind, 3, kFirm);
        QCOMPARE(StoredPrintRows(t), 2);
        OmplirImpressio_Document(*kind, 3, kOther);
        QCOMPARE(StoredPrintRows(t), 0);
        QCOMPARE(TotalNetImpressio_Document(*kind), 0.0);
    }

    // The VAT rows of the footer as it stands: the first four, each with its
    // base, VAT %, VAT, surcharge %, surcharge and total, and the sum of their
    // totals; none without an open footer.
    void vatRows_data() { kinds(); }
    void vatRows() {
        QFETCH(const DadesImpressio*, kind);
        const TaulesDocument& t = *kind->taules;
        AddPrintHeader(t, kFirm, 4, "B0002");
        int line = 0;
        for (double vat : {21.0, 4.0, 10.0, 5.0, 7.0})
            AddPrintLine(t, kFirm, 4, ++line, {"Línia", 1, 100, 0, vat});
        const auto peu = footer(t, 4);
        QCOMPARE(FilesPeu_Impressio(peu.get()), 5);
        const PeuImpressio rows = PeuImpressio_Document(t, peu.get());
        QCOMPARE(rows.files.size(), FilesIva_Impressio);
        QList<double> totals;
        for (const auto& row : rows.files)
            totals << row[5].toDouble();
        QCOMPARE(totals, (QList<double>{104, 105, 107, 110}));
        const auto& first = rows.files[0];
        QCOMPARE((QList<double>{first[0].toDouble(), first[1].toDouble(), first[2].toDouble(),
                                first[3].toDouble(), first[4].toDouble()}),
                 (QList<double>{100, 4, 4, 0, 0}));
        QCOMPARE(rows.total, 426.0);

        QCOMPARE(FilesPeu_Impressio(nullptr), 0);
        QVERIFY(PeuImpressio_Document(t, nullptr).files.isEmpty());
        QCOMPARE(PeuImpressio_Document(t, nullptr).total, 0.0);
        platform::Recordset closed(Connexio, QStringLiteral("SELECT * FROM %1").arg(t.peu));
        QCOMPARE(FilesPeu_Impressio(&closed), 0);
    }
};

QTEST_MAIN(TestDadesImpressio)
#include "tst_dadesimpressio.moc"
