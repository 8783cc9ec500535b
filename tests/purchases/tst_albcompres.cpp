// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// Purchase note records: numbering over text numbers, creation, and the
// helpers that answer about one note. Deleting a whole note from the list,
// with its question and boxes, is tested in tst_esborraralbcompra.
// Creating without a firm and numbering lines are tested over the kinds
// (sales_lines/tst_creaciodocuments).
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "purchases/rules/M_AlbCompres.h"
#include "support/ProgramFolder.h"
#include "support/PurchaseRows.h"
#include "support/StoredRows.h"

#include <QTest>
#include <memory>

using namespace purchase_rows;

class TestAlbCompres : public QObject {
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

    void nextNumber_data() {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList{} << "1";
        QStringList oneToTen;
        for (int i = 1; i <= 10; ++i)
            oneToTen << QString::number(i);
        QTest::newRow("1 to 10, 10 sorting before 2 as text") << oneToTen << "11";
        QTest::newRow("leading zeros") << QStringList{"007"} << "8";
        QTest::newRow("only letters") << QStringList{"AB", "C-1", "X"} << "1";
        QTest::newRow("letters take no part") << QStringList{"A-3", "2"} << "3";
        QTest::newRow("blanks and signs are no digits")
            << QStringList{" 9", "-12", "1e3", "4"} << "5";
        QTest::newRow("past every whole type")
            << QStringList{"99999999999999999999", "5"} << "100000000000000000000";
        QTest::newRow("carry inside") << QStringList{"0129", "31"} << "130";
    }
    // Only the firm's numbers of digits alone count, as whole numbers.
    void nextNumber() {
        QFETCH(QStringList, numbers);
        QFETCH(QString, next);
        for (const QString& n : numbers)
            addNote(n);
        addNote("500", kOther);
        QCOMPARE(SeguentNumero_AlbCompra(kFirm), next);
    }

    // A new note holds its number, firm, firm name and date, and the defaults:
    // total 0, VAT, surcharge and OK clear. Deleting the highest one gives its
    // number out again.
    void create() {
        addNote("41");
        QCOMPARE(Crear_AlbCompra(QDate(2026, 3, 31)), QString("42"));
        const QVariantList row = Connexio.firstRow(
            "SELECT EMP_DESC_ACC, DATA_ACC, IMPORT_ACC, IVA_ACC, RE_ACC, ESTAT_ACC, "
            "PROVEIDOR_ACC FROM ALBCOMPRACAP WHERE NUMALB_ACC = '42' AND EMPRESA_ACC = ?",
            {kFirm});
        QCOMPARE(row.value(0).toString(), QString("Firma U"));
        QCOMPARE(row.value(1).toString(), QString("2026-03-31"));
        QCOMPARE(row.value(2).toDouble(), 0.0);
        QCOMPARE(row.value(3).toInt(), 0);
        QCOMPARE(row.value(4).toInt(), 0);
        QCOMPARE(row.value(5).toInt(), 0);
        QVERIFY(row.value(6).isNull());
        {
            Transaccio transaccio;
            EsborrarFiles_Document(TaulesAlbCompra, QStringLiteral("42"), kFirm);
            transaccio.commit();
        }
        QCOMPARE(Crear_AlbCompra(), QString("42"));
        QVERIFY(!TeLinies_AlbCompra("42", kFirm));
    }

    // Numbers are keys within a firm, letter case aside.
    void numberIsUniqueInTheFirm() {
        addNote("x-1");
        addNote("X-1", kOther);
        QVERIFY_THROWS_EXCEPTION(platform::AppError, addNote("X-1"));
    }

    void questions() {
        addNote("N 7");
        addLine("N 7", 1);
        addLine("N 7", 2);
        QVERIFY(TeLinies_AlbCompra("n 7", kFirm));
        QVERIFY(!TeLinies_AlbCompra("N 7", kOther));
        QVERIFY(Existeix_AlbCompra("N 7", kFirm));
        QVERIFY(!Existeix_AlbCompra("N 8", kFirm));
        QVERIFY(!Tancat_AlbCompra("N 7", kFirm));
        addNote("9", kFirm, {}, -1);
        QVERIFY(Tancat_AlbCompra("9", kFirm));
        QVERIFY(!Tancat_AlbCompra("9", kOther));
    }

    void headerData_data() {
        QTest::addColumn<QVariant>("remarks");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Null remarks") << QVariant() << "";
        QTest::newRow("blanks around") << QVariant("  rebut amb retard ") << "rebut amb retard";
    }
    void headerData() {
        QFETCH(QVariant, remarks);
        QFETCH(QString, shown);
        addNote("A-5", kFirm, remarks);
        const DadesAlbCompra dades = DadesCapcalera_AlbCompra("A-5", kFirm);
        QCOMPARE(dades[0], QString("A-5"));
        QCOMPARE(dades[1], kFirm);
        QCOMPARE(dades[2], QString("07/03/2026"));
        QCOMPARE(dades[3], QString("P1"));
        QCOMPARE(dades[4], shown);
        QCOMPARE(DadesCapcalera_AlbCompra("A-6", kFirm), DadesAlbCompra{});
    }

    // The window's queries read the shown note of the current firm.
    void windowQueries() {
        addNote("3");
        addNote("3", kOther);
        addLine("3", 2);
        addLine("3", 1);
        addLine("3", 1, kOther);
        addFooter("3", 21);
        const ConsultaSql capcalera = SqlCapcalera_AlbCompra("3", kFirm);
        platform::Recordset header(Connexio, capcalera.text, capcalera.valors);
        header.open();
        QCOMPARE(header.recordCount(), 1);
        QCOMPARE(header.value("EMPRESA_ACC").toString(), kFirm);
        const ConsultaSql linies = SqlLinies_AlbCompra("3", kFirm);
        platform::Recordset lines(Connexio, linies.text, linies.valors);
        lines.open();
        QCOMPARE(lines.recordCount(), 2);
        QCOMPARE(lines.value("LIN_ACL").toInt(), 1);
        QCOMPARE(lines.fieldNames().size(), 16);
        QCOMPARE(lines.fieldNames().at(6).toUpper(), QString("COST_ACL"));
        const ConsultaSql peu = SqlPeu_AlbCompra("3", kFirm);
        platform::Recordset footer(Connexio, peu.text, peu.valors);
        footer.open();
        QCOMPARE(footer.recordCount(), 1);
        QCOMPARE(footer.fieldNames().first().toUpper(), QString("TIPUS_IVA_ACP"));
    }
};

QTEST_MAIN(TestAlbCompres)
#include "tst_albcompres.moc"
