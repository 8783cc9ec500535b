// Engines: SQLite and PostgreSQL
// Purchase note records: numbering over text numbers, creation, the helpers
// that answer about one note, and deleting a whole note under its lock.
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "platform_ui/dialogs.h"
#include "purchases/M_AlbCompres.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"

#include <QtTest>
#include <memory>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kOther = QStringLiteral("0000000002");

void addNote(const QString& number, const QString& firm = kFirm,
             const QVariant& remarks = QVariant(), int closed = 0) {
    Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, DATA_ACC, OBSR_ACC, "
                     "PROVEIDOR_ACC, ESTAT_ACC) VALUES (?, ?, '2026-03-07', ?, 'P1', ?)",
                     {number, firm, remarks, closed});
}

void addLine(const QString& number, int line, const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO ALBCOMPRALIN (NUMALB_ACL, EMPRESA_ACL, LIN_ACL, ARTICLE_ACL, "
                     "UNITATS_ACL) VALUES (?, ?, ?, 'A1', 2)",
                     {number, firm, line});
}

void addFooter(const QString& number, double vat, const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO ALBCOMPRAPEU (NUMALB_ACP, EMPRESA_ACP, TIPUS_IVA_ACP, "
                     "PORC_IVA_ACP, IMPORT_ACP) VALUES (?, ?, 'GN', ?, 12.1)",
                     {number, firm, vat});
}

// The rows of the table that belong to the note of that firm.
int rows(const char* table, const char* suffix, const QString& number,
         const QString& firm = kFirm) {
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMALB_%2 = ? AND EMPRESA_%2 = ?")
                    .arg(table, suffix),
                {number, firm})
        .toInt();
}

} // namespace

class TestAlbCompres : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> equips_;

private slots:
    void init() {
        equips_ = std::make_unique<TwoWorkstations>();
        NomEmpresaActual = "Firma U";
    }
    void cleanup() {
        equips_.reset();
        IdiomaActual = 0;
    }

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
        ScriptedDialogs boxes;
        QVERIFY(Esborrar_AlbCompra("42", kFirm));
        QCOMPARE(Crear_AlbCompra(), QString("42"));
        QVERIFY(!TeLinies_AlbCompra("42", kFirm));
    }

    void noFirmCreatesNothing() {
        EmpresaActual.clear();
        try {
            Crear_AlbCompra();
            QFAIL("created without a firm");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 1010);
            QCOMPARE(error.description(), QString("Empresa"));
        }
        QCOMPARE(CountRows("ALBCOMPRACAP"), 0);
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
        AlbCompraActual = "3";
        platform::Recordset header(Connexio, SqlCapcalera_AlbCompra().text,
                                   SqlCapcalera_AlbCompra().valors);
        header.open();
        QCOMPARE(header.recordCount(), 1);
        QCOMPARE(header.value("EMPRESA_ACC").toString(), kFirm);
        platform::Recordset lines(Connexio, SqlLinies_AlbCompra().text,
                                  SqlLinies_AlbCompra().valors);
        lines.open();
        QCOMPARE(lines.recordCount(), 2);
        QCOMPARE(lines.value("LIN_ACL").toInt(), 1);
        QCOMPARE(lines.fieldNames().size(), 16);
        QCOMPARE(lines.fieldNames().at(6).toUpper(), QString("COST_ACL"));
        platform::Recordset footer(Connexio, SqlPeu_AlbCompra().text, SqlPeu_AlbCompra().valors);
        footer.open();
        QCOMPARE(footer.recordCount(), 1);
        QCOMPARE(footer.fieldNames().first().toUpper(), QString("TIPUS_IVA_ACP"));
    }

    void deleteNote_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("Catalan, OK")
            << 0 << int(dialogs::Ok) << "Segur d'esborrar l'Albarà de compra 3 ?";
        QTest::newRow("Spanish, OK")
            << 1 << int(dialogs::Ok) << "¿Seguro de eliminar el Albarán de compra 3 ?";
        QTest::newRow("English, Cancel")
            << 2 << int(dialogs::Cancel) << "Are you sure to delete Purchase Note 3 ?";
    }
    // OK deletes the footer, the lines and the header of that note only; the
    // stock its lines brought in and their movements stay. The lock taken for
    // the deletion is gone afterwards.
    void deleteNote() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(QString, question);
        IdiomaActual = language;
        for (const QString& firm : {kFirm, kOther}) {
            addNote("3", firm);
            addLine("3", 1, firm);
            addLine("3", 2, firm);
            addFooter("3", 21, firm);
            addFooter("3", 10, firm);
        }
        addNote("30");
        addLine("30", 1);
        Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                         "VALUES (?, 'A1', 'M1', 4)",
                         {kFirm});
        Connexio.execute("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, FECHA_MOV, "
                         "TIPO_MOV, ALMACEN_MOV, DOCUMENTO_MOV, UNIDADES_MOV) VALUES "
                         "(?, 'A1', '2026-03-07 10:00:00', 'C', 'M1', '3', 4)",
                         {kFirm});
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Button(answer));
        const bool ok = answer == dialogs::Ok;
        QCOMPARE(Esborrar_AlbCompra("3", kFirm), ok);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3"), ok ? 0 : 1);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3"), ok ? 0 : 2);
        QCOMPARE(rows("ALBCOMPRAPEU", "ACP", "3"), ok ? 0 : 2);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3", kOther), 1);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3", kOther), 2);
        QCOMPARE(rows("ALBCOMPRAPEU", "ACP", "3", kOther), 2);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "30"), 1);
        QCOMPARE(Connexio.scalar("SELECT UNIDADES_ST FROM STOCK").toDouble(), 4.0);
        QCOMPARE(CountRows("MOVIMIENTOS"), 1);
        QCOMPARE(CountRows("LOCKS"), 0);
    }

    // A note open on another workstation is not deleted: after the question,
    // the lock box; the other workstation keeps its lock.
    void deleteRefusedWhileOpenElsewhere() {
        addNote("3");
        addLine("3", 1);
        QVERIFY(Bloquejar_Document("C", kFirm, "3", equips_->b()));
        ScriptedDialogs boxes;
        QVERIFY(!Esborrar_AlbCompra("3", kFirm));
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3"), 1);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3"), 1);
        QCOMPARE(Connexio.scalar("SELECT EQUIP_LCK FROM LOCKS").toString(), QString("EQUIP-B"));
        // Once the other workstation lets go, the note can be deleted.
        QVERIFY(Desbloquejar_Document("C", kFirm, "3", equips_->b()));
        QVERIFY(Esborrar_AlbCompra("3", kFirm));
    }

    // A deletion the database refuses is undone whole and reported; the lock
    // is released all the same.
    void failedDeletionKeepsTheNote_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Catalan") << 0 << "No es pot esborrar l'Albarà de compra 3 !!!";
        QTest::newRow("Spanish") << 1 << "¡¡¡ No se puede eliminar el Albarán de compra 3 !!!";
        QTest::newRow("English") << 2 << "Unable to delete Purchase Note 3 !!!";
    }
    void failedDeletionKeepsTheNote() {
        QFETCH(int, language);
        QFETCH(QString, refusal);
        IdiomaActual = language;
        addNote("3");
        addLine("3", 1);
        Connexio.execute("DROP TABLE ALBCOMPRAPEU");
        ScriptedDialogs boxes;
        QVERIFY(!Esborrar_AlbCompra("3", kFirm));
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, refusal);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3"), 1);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3"), 1);
        QCOMPARE(CountRows("LOCKS"), 0);
    }
};

QTEST_MAIN(TestAlbCompres)
#include "tst_albcompres.moc"
