// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// Transfer notes: numbering, totals, the list query, and the lines with the
// units they move between two warehouses. Their deletion from the list, with
// its question and boxes, is tested in tst_esborraralbmag.
#include "core/Bloquejos.h"
#include "core/Consultes.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "sales_lines/rules/CalcularLinia.h"
#include "stock/rules/LlistaAlbMag.h"
#include "stock/rules/M_AlbMag.h"
#include "support/ProgramFolder.h"
#include "support/StockRows.h"
#include "support/StoredRows.h"
#include "support/TransferNotes.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>
#include <cmath>
#include <map>
#include <memory>

using platform::AppError;

// Lets a QVariant hold the filters, which addColumn and QFETCH need in listQuery. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(FiltresAlbMag)

namespace {

// Must equal the firm that OpenTransferFolder makes current: numbering expects the notes of
// Crear_AlbMag under this code.
const QString kFirm = QStringLiteral("0000000001");
const QString kOtherFirm = QStringLiteral("0000000002");

// The transfer movements in the order they were written.
QStringList movements() {
    platform::Recordset rs(Connexio, "SELECT ALMACEN_MOV, TIPO_MOV, DOCUMENTO_MOV, UNIDADES_MOV "
                                     "FROM MOVIMIENTOS WHERE TIPO_MOV = 'AM'");
    rs.open();
    // One text per movement: warehouse, type, note number and units. "M1 AM 4 -3" means that note
    // 4 took three units out of M1.
    QStringList list;
    for (; !rs.eof(); rs.moveNext())
        list << QStringList{rs.value("ALMACEN_MOV").toString(), rs.value("TIPO_MOV").toString(),
                            rs.value("DOCUMENTO_MOV").toString(),
                            QString::number(rs.value("UNIDADES_MOV").toDouble())}
                    .join(' ');
    return list;
}

// Runs the query that the rule builds, with its values bound in order. The sort is added here so
// that the result can be compared with a fixed list; it goes by number, so 9 comes before 50.
QStringList listed(const FiltresAlbMag& filters) {
    const ConsultaSql query = ConsultaLlistat_AlbMag(filters);
    platform::Recordset rs(Connexio, query.text + " ORDER BY NUMALB_AAC", query.valors);
    rs.open();
    QStringList numbers;
    for (; !rs.eof(); rs.moveNext())
        numbers << rs.value("NUMALB_AAC").toString();
    return numbers;
}

} // namespace

// Each data row works in its own folder from OpenTransferFolder. Most tests put a note in place
// with AddTransferNote, act on it through the rules or the line helpers, and then compare the
// stored notes, lines, stock and movements. Where a step must be refused, a snapshot taken just
// before it shows that nothing was written.
class TestAlbMag : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() { folder_ = OpenTransferFolder(); }
    void cleanup() {
        // Holds after refused steps too: a rule that fails must not leave its transaction open.
        // Checking here covers every test and blames the row that caused it.
        QVERIFY(!TransaccioOberta());
        IdiomaActual = 0;
        folder_.reset();
    }

    // Numbers count per firm from 1; the highest deleted is given out again.
    void numbering() {
        QCOMPARE(Crear_AlbMag(QDate(2026, 3, 5)), 1);
        // Number 7 belongs to the other firm, so the next note of the current firm is 2 and not 8.
        AddTransferNote(7, "2026-01-01", "M1", "M2", kOtherFirm);
        QCOMPARE(Crear_AlbMag(QDate(2026, 3, 6)), 2);
        // A new note carries the firm's code and name and its date, while origin and destination
        // are still empty: these are the two blanks at the end of each row.
        QCOMPARE(SortedRows("SELECT NUMALB_AAC, EMPRESA_AAC, EMP_DESC_AAC, DATA_AAC, ORI_AAC, "
                            "DEST_AAC FROM ALBALMCAP WHERE EMPRESA_AAC = '0000000001'"),
                 (QStringList{"1|0000000001|Ferreteria|2026-03-05||",
                              "2|0000000001|Ferreteria|2026-03-06||"}));
        // With note 2 gone the highest number left is 1, so the next note is 2 again.
        Connexio.execute("DELETE FROM ALBALMCAP WHERE NUMALB_AAC = 2");
        QCOMPARE(Crear_AlbMag(), 2);
        QVERIFY(Existeix_AlbMag(2, kFirm));
        QVERIFY(!Existeix_AlbMag(2, kOtherFirm));
        // Line numbers start at 1 in a note without lines.
        QCOMPARE(SeguentLinia_AlbMag(1, kFirm), 1);
    }

    void withoutFirmNothingIsCreated() {
        EmpresaActual.clear();
        try {
            Crear_AlbMag();
            QFAIL("created");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrDocument);
            QCOMPARE(e.description(), QString("Empresa"));
        }
        // The refusal comes before the insert, so no note is left without a firm.
        QCOMPARE(CountRows("ALBALMCAP"), 0);
    }

    // Another workstation takes the computed number before the insert: the
    // key refuses the second row and the next number is tried, a bounded
    // number of times.
    void numberTakenMeanwhile_data() {
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("expected"); // 0: the refusal is raised
        QTest::newRow("once") << 1 << 2;
        // Every attempt but the last loses its number. The attempts try 1, 2, 3 and so on, so the
        // last one gets a number equal to the bound.
        QTest::newRow("up to the bound") << kIntentsNumeroAlbMag - 1 << kIntentsNumeroAlbMag;
        QTest::newRow("every time") << kIntentsNumeroAlbMag << 0;
    }
    void numberTakenMeanwhile() {
        QFETCH(int, taken);
        QFETCH(int, expected);
        int times = 0;
        // Crear_AlbMag calls this with the number it has computed, before its own insert. For the
        // first calls it writes a note under that number, so the insert meets a duplicate key;
        // after that it leaves the number free.
        const auto takeIt = [&](int number) {
            if (times++ < taken)
                AddTransferNote(number, "2026-01-01", "", "");
        };
        if (expected) {
            QCOMPARE(Crear_AlbMag(QDate::currentDate(), takeIt), expected);
        } else {
            QVERIFY_THROWS_EXCEPTION(AppError, Crear_AlbMag(QDate::currentDate(), takeIt));
        }
        // Only the notes of the other workstation and the one created, if any, are stored. The
        // refused attempts leave no rows.
        QCOMPARE(CountRows("ALBALMCAP"), taken + (expected ? 1 : 0));
    }

    void totals() {
        AddTransferNote(1, "2026-03-05", "M1", "M2");
        // A note without lines totals zero rather than failing on an empty sum.
        QCOMPARE(TotalBrut_AlbMag(1, kFirm), 0.0);
        QVERIFY(WriteTransferLine(1, "N", 1, 1.004));
        QVERIFY(WriteTransferLine(1, "VAR", 1, 2.002));
        // The sum is rounded, not the lines: 1.004 + 2.002 = 3.006 gives 3.01, while rounding each
        // line first would give 1.00 + 2.00 = 3.00.
        QCOMPARE(TotalBrut_AlbMag(1, kFirm), 3.01);
        QCOMPARE(SeguentLinia_AlbMag(1, kFirm), 3);
    }

    void grossPrice_data() {
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("surcharge");
        QTest::addColumn<double>("roundedNet");
        QTest::addColumn<double>("gross");
        // Both percentages are taken on the net price: 10 + 2.10 + 0.52 = 12.62. A surcharge on
        // the price with VAT would give 12.73.
        QTest::newRow("VAT and surcharge") << 10.0 << 21.0 << 5.2 << 10.0 << 12.62;
        QTest::newRow("net rounded first") << 10.004 << 21.0 << 0.0 << 10.0 << 12.1;
        // 10 % of 0.05 is 0.005, which rounds to 0.01 for VAT and again for the surcharge: 0.05 +
        // 0.01 + 0.01 = 0.07. Rounding only the sum would give 0.06.
        QTest::newRow("each product rounded") << 0.05 << 10.0 << 10.0 << 0.05 << 0.07;
    }
    void grossPrice() {
        QFETCH(double, net);
        QFETCH(double, vat);
        QFETCH(double, surcharge);
        const PreusUnitaris preus = PreusNet_Linia(net, vat, surcharge);
        // QTEST compares with the column of that name in the current row, so the two expected
        // prices need no QFETCH.
        QTEST(preus.net, "roundedNet");
        QTEST(preus.pvp, "gross");
    }

    // A line of an article that keeps stock moves it from origin to
    // destination with two "AM" movements; one that keeps none, and "VAR",
    // write the line only; a line the origin cannot give is not written.
    void lines_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("landed");
        QTest::addColumn<QStringList>("moves");
        QTest::newRow("keeps stock") << "A"
                                     << "M1" << true << QStringList{"M1 AM 4 -3", "M2 AM 4 3"};
        QTest::newRow("keeps none") << "N"
                                    << "M1" << true << QStringList{};
        QTest::newRow("free text") << "VAR"
                                   << "M1" << true << QStringList{};
        // lines puts stock of A only in M1. A note that starts from M2 therefore has nothing to
        // give.
        QTest::newRow("origin short") << "A"
                                      << "M2" << false << QStringList{};
    }
    void lines() {
        QFETCH(QString, article);
        QFETCH(QString, origin);
        QFETCH(bool, landed);
        QFETCH(QStringList, moves);
        SetLoggedUnits("A", "M1", 5);
        AddTransferNote(4, "2026-03-05", origin, origin == "M1" ? "M2" : "M1");
        // Taken after the stock and the note are in place, so that a later difference can come
        // only from writing the line.
        const QStringList before = TransferSnapshot();
        CaughtNotices told;
        QCOMPARE(WriteTransferLine(4, article, 3), landed);
        QCOMPARE(movements(), moves);
        // A line refused for lack of stock gives false and exactly one notice, and leaves the
        // tables as they were.
        if (!landed) {
            QCOMPARE(TransferSnapshot(), before);
            QCOMPARE(told.count(), 1);
            QCOMPARE(told.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
            return;
        }
        QCOMPARE(told.count(), 0);
        QCOMPARE(SortedRows("SELECT LIN_AAL, ARTICLE_AAL, UNITATS_AAL FROM ALBALMLIN"),
                 QStringList{"1|" + article + "|3"});
        // Three of the five units leave M1 when the article keeps stock; otherwise all five stay.
        QCOMPARE(StoredStock("A", "M1").toDouble(), moves.isEmpty() ? 5.0 : 2.0);
        // M2 has no stock of A at the start. It gets some only when units are moved there.
        QCOMPARE(StoredStock("A", "M2").isValid(), !moves.isEmpty());
        QVERIFY(StockMatchesMovements());
    }

    // Deleting a line moves its units back: +3 in the origin, then -3 in the
    // destination, both carrying the note's number.
    void deletingALineMovesItsUnitsBack() {
        SetLoggedUnits("A", "M1", 5);
        AddTransferNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(WriteTransferLine(4, "A", 3));
        QVERIFY(WriteTransferLine(4, "N", 2));
        QVERIFY(DeleteTransferLine(4, 1));
        QCOMPARE(StoredStock("A", "M1").toDouble(), 5.0);
        // After 3 - 3 = 0 the destination has no stored stock for A at all, as before the line,
        // rather than a zero.
        QVERIFY(!StoredStock("A", "M2").isValid());
        // The first two movements stay as a record. The deletion adds two opposite ones instead of
        // removing them.
        QCOMPARE(movements(), (QStringList{"M1 AM 4 -3", "M2 AM 4 3", "M1 AM 4 3", "M2 AM 4 -3"}));
        // The second line keeps its number 2 after the first is gone. Its article keeps no stock,
        // so the movements remain four.
        QVERIFY(DeleteTransferLine(4, 2));
        QCOMPARE(CountRows("ALBALMLIN"), 0);
        QCOMPARE(movements().size(), 4);
        QVERIFY(StockMatchesMovements());
    }

    // Units that already left the destination cannot come back: the line
    // and the stock stay where they were, after the engine's one box.
    void deletingALineRefusedByTheDestination() {
        SetLoggedUnits("A", "M1", 5);
        AddTransferNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(WriteTransferLine(4, "A", 3));
        // Leaves one unit in M2 where the deletion has to take back three. The table is changed
        // directly, without a movement, so stock and movements no longer agree and this test does
        // not compare them.
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 1 WHERE ALMACEN_ST = 'M2'");
        const QStringList before = TransferSnapshot();
        CaughtNotices told;
        QVERIFY(!DeleteTransferLine(4, 1));
        QCOMPARE(TransferSnapshot(), before);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
    }

    // A line moves goods only between two different warehouses that exist:
    // otherwise it is refused with the reason before anything is written,
    // and no stock row appears for a code no warehouse has.
    void aLineNeedsTwoWarehousesThatExist_data() {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("refusal");
        const QString same = "L'origen i el destí han de ser magatzems diferents!";
        QTest::newRow("no such destination") << "M1"
                                             << "XX"
                                             << "El magatzem XX no existeix!";
        QTest::newRow("no such origin") << "XX"
                                        << "M2"
                                        << "El magatzem XX no existeix!";
        QTest::newRow("one warehouse at both ends") << "M1"
                                                    << "M1" << same;
        // Warehouse codes are compared without regard to letter case, so "M1" and "m1" are one
        // warehouse.
        QTest::newRow("one warehouse in other letters") << "M1"
                                                        << "m1" << same;
    }
    void aLineNeedsTwoWarehousesThatExist() {
        QFETCH(QString, origin);
        QFETCH(QString, destination);
        QFETCH(QString, refusal);
        SetLoggedUnits("A", "M1", 5);
        // The note itself can be stored with these warehouses; the check is made when a line is
        // added.
        AddTransferNote(4, "2026-03-05", origin, destination);
        const QStringList before = TransferSnapshot();
        CaughtNotices told;
        try {
            // The rule is called directly so that its error reaches the test. When it throws,
            // commit is skipped and the transaction ends with its scope, which the snapshot below
            // confirms.
            Transaccio transaccio;
            AfegirLinia_AlbMag(4, EmpresaActual, {"A", "Article A", 3, 0, 0}, origin, destination);
            transaccio.commit();
            QFAIL("the line was written");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrDocument);
            QCOMPARE(e.description(), refusal);
        }
        // This refusal travels only in the error; unlike a lack of stock it shows no notice.
        QCOMPARE(told.count(), 0);
        QCOMPARE(TransferSnapshot(), before);
        // nullopt means no objection. The second call shows that a code in lower case is
        // recognised and that an empty warehouse is not refused here.
        QCOMPARE(MagatzemRefusat_AlbMag("M2", "M1"), std::nullopt);
        QCOMPARE(MagatzemRefusat_AlbMag("m2", ""), std::nullopt);
    }

    // The list query: its text, its values and the notes it lists.
    void listQuery_data() {
        QTest::addColumn<FiltresAlbMag>("filters");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("notes");
        const QString today = DataSQL(QDate::currentDate());
        const QString monthAgo = DataSQL(QDate::currentDate().addMonths(-1));
        FiltresAlbMag f;
        f.dataDesde = QDate::currentDate().addMonths(-1);
        f.dataFins = QDate::currentDate();
        QTest::newRow("defaults") << f << " AND DATA_AAC BETWEEN ? AND ?"
                                  << QVariantList{kFirm, monthAgo, today}
                                  << QStringList{"1", "2", "3", "50", "51"};
        // Each row starts again from default filters, so no condition of the row before is carried
        // over.
        f = {};
        f.numeroFins = "50";
        // A single bound still gives a BETWEEN, with 0 as the lower end. Note 9 is listed in spite
        // of its old date, since no date is asked for, and note 51 falls outside.
        QTest::newRow("highest 50 alone")
            << f << " AND NUMALB_AAC BETWEEN ? AND ?" << QVariantList{kFirm, 0.0, 50.0}
            << QStringList{"1", "2", "3", "9", "50"};
        f = {};
        f.origen = "1";
        // The text is searched anywhere in the code, so "1" finds the origins 10 and 21.
        QTest::newRow("origin 1") << f << " AND ORI_AAC LIKE ? ESCAPE '\\'"
                                  << QVariantList{kFirm, "%1%"} << QStringList{"1", "2"};
        f = {};
        f.desti = "32";
        QTest::newRow("destination 32") << f << " AND DEST_AAC LIKE ? ESCAPE '\\'"
                                        << QVariantList{kFirm, "%32%"} << QStringList{"1", "3"};
        f = {};
        f.article = "CARG";
        // Note 2 has three lines that match CARG. DISTINCT keeps it from being listed three times.
        QTest::newRow("article: lines joined, each note once")
            << f << " AND ARTICLE_AAL LIKE ? ESCAPE '\\'" << QVariantList{kFirm, "%CARG%"}
            << QStringList{"1", "2"};
        f = {};
        f.article = "CARG";
        f.descripcio = "llautó";
        // Both conditions must hold on the same line. Note 1 has a CARG article and a description
        // with "llautó", but on different lines, so only note 2 is listed.
        QTest::newRow("article and description met by one line")
            << f << " AND ARTICLE_AAL LIKE ? ESCAPE '\\' AND DESCRIPCIO_AAL LIKE ? ESCAPE '\\'"
            << QVariantList{kFirm, "%CARG%", "%llautó%"} << QStringList{"2"};
        f = {};
        f.numeroDesde = "2";
        f.dataFins = QDate::currentDate();
        // A lone "%" or an empty text stands for no filter, so neither origin nor destination
        // appears in the conditions.
        f.origen = "%";
        f.desti = "";
        f.descripcio = "femella";
        // The upper number was left at its default and is bound as 999999999. Note 1 also has a
        // "Femella" line but falls below number 2. Notes 2 and 3 match in either letter case.
        QTest::newRow("in order: number, date, description")
            << f
            << " AND NUMALB_AAC BETWEEN ? AND ? AND +DATA_AAC <= ? AND DESCRIPCIO_AAL LIKE ? "
               "ESCAPE '\\'"
            << QVariantList{kFirm, 2.0, 999999999.0, today, "%femella%"} << QStringList{"2", "3"};
    }
    void listQuery() {
        QFETCH(FiltresAlbMag, filters);
        QFETCH(QString, conditions);
        QFETCH(QVariantList, values);
        const QString today = DataSQL(QDate::currentDate());
        AddTransferNote(1, today, "10", "32");
        AddTransferNote(2, today, "21", "BO");
        AddTransferNote(3, today, "CA", "32");
        // The old date keeps this note out of the default list of the last month.
        AddTransferNote(9, "2000-01-01", "BO", "CA");
        // Lies exactly on the lower date bound and is listed by "defaults", because BETWEEN
        // includes both ends.
        AddTransferNote(50, DataSQL(QDate::currentDate().addMonths(-1)), "CA", "10");
        AddTransferNote(51, today, "", "");
        // Same number as a note of the current firm. It would show up as a second "1" if the query
        // or its join forgot the firm.
        AddTransferNote(1, today, "10", "32", kOtherFirm);
        // Writes the row directly, without the line rules, so no stock or warehouse is needed for
        // these articles.
        const auto line = [](int note, int line, const QString& article, const QString& text) {
            Connexio.execute("INSERT INTO ALBALMLIN (NUMALB_AAL, EMPRESA_AAL, LIN_AAL, "
                             "ARTICLE_AAL, DESCRIPCIO_AAL) VALUES (?, ?, ?, ?, ?)",
                             {note, kFirm, line, article, text});
        };
        line(1, 1, "CARG-4", "Cargol de ferro");
        line(1, 2, "FEM-4", "Femella de llautó");
        line(2, 1, "CARG-4", "Cargol de llautó");
        line(2, 2, "CARG-5", "Cargol de ferro");
        line(2, 3, "CARG-6", "Cargol de femella");
        line(3, 1, "FEM-4", "Femella");
        // The lines table is joined only when article or description really filters. The expected
        // text follows the same rule: an empty value or "%" leaves the query on the notes table
        // alone.
        const bool joined = (!filters.article.isEmpty() && filters.article != "%") ||
                            (!filters.descripcio.isEmpty() && filters.descripcio != "%");
        const QString columns = "NUMALB_AAC, DATA_AAC, ORI_AAC, DEST_AAC, OBSR_AAC, IMPORT_AAC, "
                                "ESTAT_AAC";
        const QString base =
            joined ? "SELECT DISTINCT " + columns +
                         " FROM ALBALMCAP, ALBALMLIN WHERE ALBALMCAP.NUMALB_AAC = "
                         "ALBALMLIN.NUMALB_AAL AND ALBALMCAP.EMPRESA_AAC = ALBALMLIN.EMPRESA_AAL "
                         "AND EMPRESA_AAC = ?"
                   : "SELECT " + columns + " FROM ALBALMCAP WHERE EMPRESA_AAC = ?";
        const ConsultaSql query = ConsultaLlistat_AlbMag(filters);
        // A date bound that leaves out none of the firm's notes is kept out
        // of SQLite's choice of index.
        QString expected = base + conditions;
        // The expected conditions are written in their SQLite form; on the other engine the plus
        // sign is dropped. Rows without "+DATA_AAC" are not changed by this.
        if (Connexio.engine() != platform::Connection::Engine::SQLite)
            expected.replace("+DATA_AAC", "DATA_AAC");
        QCOMPARE(query.text, expected);
        // The order of the values matters as much as the values, since each question mark takes
        // the next one, beginning with the firm.
        QCOMPARE(query.valors, values);
        QTEST(listed(filters), "notes");
    }

    void aBoundThatIsNoNumber_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("letters") << "abc"
                                 << "999999999";
        // An empty bound is refused like letters are; it does not mean "no limit". To leave a
        // bound open the filter must keep its default.
        QTest::newRow("empty") << "0"
                               << "";
    }
    void aBoundThatIsNoNumber() {
        FiltresAlbMag f;
        QFETCH(QString, from);
        QFETCH(QString, to);
        f.numeroDesde = from;
        f.numeroFins = to;
        try {
            // The error comes while the query is being built, before anything is sent to the
            // database.
            ConsultaLlistat_AlbMag(f);
            QFAIL("built");
        } catch (const AppError& error) {
            QCOMPARE(error.number(), 13);
        }
    }
};

// The tests run without a GUI application, so no display is needed. The moc file is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestAlbMag)
#include "tst_albmag.moc"
