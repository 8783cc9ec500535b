// Engines: SQLite and PostgreSQL
// Transfer notes: numbering, totals, the list query, and the lines with the
// units they move between two warehouses.
#include "core/Bloquejos.h"
#include "core/Consultes.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/EntradaBloquejada.h"
#include "platform_ui/dialogs.h"
#include "stock/GanxosProves.h"
#include "stock/M_AlbMag.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/StockRows.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"

#include <QtTest>
#include <cmath>
#include <map>
#include <memory>

using platform::AppError;
namespace dialogs = platform::dialogs;

Q_DECLARE_METATYPE(FiltresAlbMag)

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kOtherFirm = QStringLiteral("0000000002");

// M1 and M2 keep no negative stock, NEG does.
void addWarehouses() {
    Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                     "('M1', 'Central', 0), ('M2', 'Botiga', 0), ('NEG', 'Obert', -1)");
}

void addArticle(const QString& code, bool keepsStock) {
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, STOCK_ART, MAGATZEM_ART) "
                     "VALUES (?, ?, ?, 'M1')",
                     {code, "Article " + code, keepsStock ? -1 : 0});
}

// Units on hand, logged as a purchase so that the movements account for them.
void setUnits(const QString& article, const QString& warehouse, double units) {
    SetStock(article, warehouse, units);
    Connexio.execute("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, FECHA_MOV, TIPO_MOV, "
                     "ALMACEN_MOV, UNIDADES_MOV) VALUES (?, ?, '2026-01-01', 'C', ?, ?)",
                     {EmpresaActual, article, warehouse, units});
}

void addNote(int number, const QString& date, const QString& origin, const QString& destination,
             const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO ALBALMCAP (NUMALB_AAC, EMPRESA_AAC, DATA_AAC, ORI_AAC, "
                     "DEST_AAC) VALUES (?, ?, ?, ?, ?)",
                     {number, firm, date, origin, destination});
}

// A line written as the editor writes it: in its own transaction, with its
// units moved. True when it landed.
bool writeLine(int number, const QString& article, double quantity, double amount = 0) {
    const QVariantList header = Connexio.firstRow(
        "SELECT ORI_AAC, DEST_AAC FROM ALBALMCAP WHERE NUMALB_AAC = ? AND EMPRESA_AAC = ?",
        {number, EmpresaActual});
    AccioUsuari accio;
    try {
        Transaccio transaccio;
        AfegirLinia_AlbMag(number, EmpresaActual,
                           {article, "Article " + article, quantity, 0, amount},
                           header.value(0).toString(), header.value(1).toString());
        transaccio.commit();
        return true;
    } catch (const AppError& e) {
        if (e.number() != ErrDocument)
            throw;
        return false;
    }
}

// A line deleted as the editor deletes it (after its question).
bool deleteLine(int number, int line) {
    const QVariantList header = Connexio.firstRow(
        "SELECT ORI_AAC, DEST_AAC FROM ALBALMCAP WHERE NUMALB_AAC = ? AND EMPRESA_AAC = ?",
        {number, EmpresaActual});
    const QVariantList row =
        Connexio.firstRow("SELECT ARTICLE_AAL, UNITATS_AAL FROM ALBALMLIN WHERE NUMALB_AAL = ? AND "
                          "EMPRESA_AAL = ? AND LIN_AAL = ?",
                          {number, EmpresaActual, line});
    AccioUsuari accio;
    try {
        Transaccio transaccio;
        EsborrarLinia_AlbMag(number, EmpresaActual, line, row.value(0).toString(),
                             row.value(1).toDouble(), header.value(0).toString(),
                             header.value(1).toString());
        transaccio.commit();
        return true;
    } catch (const AppError& e) {
        if (e.number() != ErrDocument)
            throw;
        return false;
    }
}

QStringList rowsOf(const QString& sql) {
    platform::Recordset rs(Connexio, sql);
    rs.open();
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (const QString& field : rs.fieldNames())
            values << rs.value(field).toString();
        rows << values.join('|');
    }
    rows.sort();
    return rows;
}

// Notes, lines, stock and movements, to tell whether anything changed.
QStringList snapshot() {
    return rowsOf("SELECT * FROM ALBALMCAP") + rowsOf("SELECT * FROM ALBALMLIN") +
           rowsOf("SELECT EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST FROM STOCK") +
           rowsOf("SELECT EMPRESA_MOV, ARTICULO_MOV, ALMACEN_MOV, TIPO_MOV, DOCUMENTO_MOV, "
                  "UNIDADES_MOV FROM MOVIMIENTOS");
}

// The transfer movements in the order they were written.
QStringList movements() {
    platform::Recordset rs(Connexio, "SELECT ALMACEN_MOV, TIPO_MOV, DOCUMENTO_MOV, UNIDADES_MOV "
                                     "FROM MOVIMIENTOS WHERE TIPO_MOV = 'AM'");
    rs.open();
    QStringList list;
    for (; !rs.eof(); rs.moveNext())
        list << QStringList{rs.value("ALMACEN_MOV").toString(), rs.value("TIPO_MOV").toString(),
                            rs.value("DOCUMENTO_MOV").toString(),
                            QString::number(rs.value("UNIDADES_MOV").toDouble())}
                    .join(' ');
    return list;
}

// STOCK equals the sum of MOVIMIENTOS for every firm, article and warehouse.
bool stockMatchesMovements() {
    std::map<QString, double> sums;
    platform::Recordset mov(Connexio, "SELECT EMPRESA_MOV, ARTICULO_MOV, ALMACEN_MOV, "
                                      "UNIDADES_MOV FROM MOVIMIENTOS");
    mov.open();
    for (; !mov.eof(); mov.moveNext())
        sums[QStringList{mov.value("EMPRESA_MOV").toString(), mov.value("ARTICULO_MOV").toString(),
                         mov.value("ALMACEN_MOV").toString()}
                 .join('|')
                 .toUpper()] += mov.value("UNIDADES_MOV").toDouble();
    std::map<QString, double> stock;
    platform::Recordset st(Connexio, "SELECT EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST "
                                     "FROM STOCK");
    st.open();
    for (; !st.eof(); st.moveNext())
        stock[QStringList{st.value("EMPRESA_ST").toString(), st.value("CODI_ART_ST").toString(),
                          st.value("ALMACEN_ST").toString()}
                  .join('|')
                  .toUpper()] = st.value("UNIDADES_ST").toDouble();
    for (const auto& [key, sum] : sums) {
        const auto row = stock.find(key);
        const double held = row == stock.end() ? 0 : row->second;
        if (std::abs(held - sum) > 1e-9) {
            qWarning() << key << "stock" << held << "movements" << sum;
            return false;
        }
    }
    for (const auto& [key, held] : stock)
        if (!sums.count(key)) {
            qWarning() << key << "stock without movements";
            return false;
        }
    return true;
}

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

class TestAlbMag : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    void open() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        NomEmpresaActual = "Ferreteria";
        IdEquip = "EQUIP-A";
        IdiomaActual = 0;
        ErrorMostrat = false;
        addWarehouses();
        addArticle("A", true);
        addArticle("N", false);
    }

private slots:
    void init() {
        if (QByteArray(QTest::currentTestFunction()) != "lockedNoteIsNotDeleted")
            open();
    }
    void cleanup() {
        FixarAbansInsercio_AlbMag({});
        QVERIFY(!TransaccioOberta());
        QVERIFY(!EntradaBloquejada());
        IdiomaActual = 0;
        folder_.reset();
    }

    // Numbers count per firm from 1; the highest deleted is given out again.
    void numbering() {
        QCOMPARE(Crear_AlbMag(QDate(2026, 3, 5)), 1);
        addNote(7, "2026-01-01", "M1", "M2", kOtherFirm);
        QCOMPARE(Crear_AlbMag(QDate(2026, 3, 6)), 2);
        QCOMPARE(rowsOf("SELECT NUMALB_AAC, EMPRESA_AAC, EMP_DESC_AAC, DATA_AAC, ORI_AAC, "
                        "DEST_AAC FROM ALBALMCAP WHERE EMPRESA_AAC = '0000000001'"),
                 (QStringList{"1|0000000001|Ferreteria|2026-03-05||",
                              "2|0000000001|Ferreteria|2026-03-06||"}));
        Connexio.execute("DELETE FROM ALBALMCAP WHERE NUMALB_AAC = 2");
        QCOMPARE(Crear_AlbMag(), 2);
        QVERIFY(Existeix_AlbMag(2, kFirm));
        QVERIFY(!Existeix_AlbMag(2, kOtherFirm));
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
        QCOMPARE(CountRows("ALBALMCAP"), 0);
    }

    // Another workstation takes the computed number before the insert: the
    // key refuses the second row and the next number is tried, a bounded
    // number of times.
    void numberTakenMeanwhile_data() {
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("expected"); // 0: the refusal is raised
        QTest::newRow("once") << 1 << 2;
        QTest::newRow("up to the bound") << kIntentsNumeroAlbMag - 1 << kIntentsNumeroAlbMag;
        QTest::newRow("every time") << kIntentsNumeroAlbMag << 0;
    }
    void numberTakenMeanwhile() {
        QFETCH(int, taken);
        QFETCH(int, expected);
        int times = 0;
        FixarAbansInsercio_AlbMag([&](int number) {
            if (times++ < taken)
                addNote(number, "2026-01-01", "", "");
        });
        if (expected) {
            QCOMPARE(Crear_AlbMag(), expected);
        } else {
            QVERIFY_THROWS_EXCEPTION(AppError, Crear_AlbMag());
        }
        QCOMPARE(CountRows("ALBALMCAP"), taken + (expected ? 1 : 0));
    }

    void totals() {
        addNote(1, "2026-03-05", "M1", "M2");
        QCOMPARE(TotalBrut_AlbMag(1, kFirm), 0.0);
        QVERIFY(writeLine(1, "N", 1, 1.004));
        QVERIFY(writeLine(1, "VAR", 1, 2.002));
        QCOMPARE(TotalBrut_AlbMag(1, kFirm), 3.01);
        QCOMPARE(SeguentLinia_AlbMag(1, kFirm), 3);
    }

    void grossPrice_data() {
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("surcharge");
        QTest::addColumn<double>("roundedNet");
        QTest::addColumn<double>("gross");
        QTest::newRow("VAT and surcharge") << 10.0 << 21.0 << 5.2 << 10.0 << 12.62;
        QTest::newRow("net rounded first") << 10.004 << 21.0 << 0.0 << 10.0 << 12.1;
        QTest::newRow("each product rounded") << 0.05 << 10.0 << 10.0 << 0.05 << 0.07;
    }
    void grossPrice() {
        QFETCH(double, net);
        QFETCH(double, vat);
        QFETCH(double, surcharge);
        const PreusAlbMag preus = CalcularPVP_AlbMag(net, vat, surcharge);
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
        QTest::newRow("origin short") << "A"
                                      << "M2" << false << QStringList{};
    }
    void lines() {
        QFETCH(QString, article);
        QFETCH(QString, origin);
        QFETCH(bool, landed);
        QFETCH(QStringList, moves);
        setUnits("A", "M1", 5);
        addNote(4, "2026-03-05", origin, origin == "M1" ? "M2" : "M1");
        const QStringList before = snapshot();
        ScriptedDialogs boxes;
        QCOMPARE(writeLine(4, article, 3), landed);
        QCOMPARE(movements(), moves);
        if (!landed) {
            QCOMPARE(snapshot(), before);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
            return;
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(rowsOf("SELECT LIN_AAL, ARTICLE_AAL, UNITATS_AAL FROM ALBALMLIN"),
                 QStringList{"1|" + article + "|3"});
        QCOMPARE(StoredStock("A", "M1").toDouble(), moves.isEmpty() ? 5.0 : 2.0);
        QCOMPARE(StoredStock("A", "M2").isValid(), !moves.isEmpty());
        QVERIFY(stockMatchesMovements());
    }

    // Deleting a line moves its units back: +3 in the origin, then -3 in the
    // destination, both carrying the note's number.
    void deletingALineMovesItsUnitsBack() {
        setUnits("A", "M1", 5);
        addNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(writeLine(4, "A", 3));
        QVERIFY(writeLine(4, "N", 2));
        QVERIFY(deleteLine(4, 1));
        QCOMPARE(StoredStock("A", "M1").toDouble(), 5.0);
        QVERIFY(!StoredStock("A", "M2").isValid());
        QCOMPARE(movements(), (QStringList{"M1 AM 4 -3", "M2 AM 4 3", "M1 AM 4 3", "M2 AM 4 -3"}));
        QVERIFY(deleteLine(4, 2));
        QCOMPARE(CountRows("ALBALMLIN"), 0);
        QCOMPARE(movements().size(), 4);
        QVERIFY(stockMatchesMovements());
    }

    // Units that already left the destination cannot come back: the line
    // and the stock stay where they were, after the engine's one box.
    void deletingALineRefusedByTheDestination() {
        setUnits("A", "M1", 5);
        addNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(writeLine(4, "A", 3));
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 1 WHERE ALMACEN_ST = 'M2'");
        const QStringList before = snapshot();
        ScriptedDialogs boxes;
        QVERIFY(!deleteLine(4, 1));
        QCOMPARE(snapshot(), before);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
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
        QTest::newRow("one warehouse in other letters") << "M1"
                                                        << "m1" << same;
    }
    void aLineNeedsTwoWarehousesThatExist() {
        QFETCH(QString, origin);
        QFETCH(QString, destination);
        QFETCH(QString, refusal);
        setUnits("A", "M1", 5);
        addNote(4, "2026-03-05", origin, destination);
        const QStringList before = snapshot();
        ScriptedDialogs boxes;
        AccioUsuari accio;
        try {
            Transaccio transaccio;
            AfegirLinia_AlbMag(4, EmpresaActual, {"A", "Article A", 3, 0, 0}, origin, destination);
            transaccio.commit();
            QFAIL("the line was written");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrDocument);
            QCOMPARE(e.description(), refusal);
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(snapshot(), before);
        QCOMPARE(MagatzemRefusat_AlbMag("M2", "M1"), std::nullopt);
        QCOMPARE(MagatzemRefusat_AlbMag("m2", ""), std::nullopt);
    }

    void lineQuestion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("ca") << 0 << "Segur d'esborrar la línia 3 ?";
        QTest::newRow("es") << 1 << "¿Seguro de eliminar la línea 3 ?";
        QTest::newRow("en") << 2 << "Are you sure to delete line 3 ?";
    }
    void lineQuestion() {
        QFETCH(int, language);
        IdiomaActual = language;
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Cancel);
        boxes.answer(dialogs::Ok);
        QVERIFY(!PreguntarEsborrarLinia_AlbMag(3));
        QVERIFY(PreguntarEsborrarLinia_AlbMag(3));
        QTEST(boxes.last().text, "question");
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
    }

    // The note goes with its lines, and each line's units go back.
    void deletingANote_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("ca") << 0 << "Segur d'esborrar l'Albarà 4 ?";
        QTest::newRow("es") << 1 << "¿Seguro de eliminar el Albarán 4 ?";
        QTest::newRow("en") << 2 << "Are you sure to delete Delivery Note 4 ?";
    }
    void deletingANote() {
        QFETCH(int, language);
        IdiomaActual = language;
        setUnits("A", "M1", 5);
        addNote(3, "2026-03-05", "M1", "M2");
        addNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(writeLine(4, "A", 3));
        QVERIFY(writeLine(4, "VAR", 1));
        QVERIFY(writeLine(3, "A", 1));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        QVERIFY(Esborrar_AlbMag(4, kFirm));
        QCOMPARE(boxes.count(), 1);
        QTEST(boxes.last().text, "question");
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(rowsOf("SELECT NUMALB_AAC FROM ALBALMCAP"), QStringList{"3"});
        QCOMPARE(rowsOf("SELECT NUMALB_AAL FROM ALBALMLIN"), QStringList{"3"});
        QCOMPARE(StoredStock("A", "M1").toDouble(), 4.0);
        QCOMPARE(StoredStock("A", "M2").toDouble(), 1.0);
        QCOMPARE(CountRows("LOCKS"), 0);
        QVERIFY(stockMatchesMovements());
        // The next note takes the number again, without the old lines.
        QCOMPARE(Crear_AlbMag(), 4);
        QVERIFY(!TeLinies_AlbMag(4, kFirm));
    }

    void cancelDeletesNothing() {
        setUnits("A", "M1", 5);
        addNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(writeLine(4, "A", 3));
        const QStringList before = snapshot();
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Cancel);
        QVERIFY(!Esborrar_AlbMag(4, kFirm));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(snapshot(), before);
    }

    // A line whose units cannot come back keeps the whole note: every line,
    // the header and the stock; the engine's box, then the note's failure.
    void refusedMoveBackKeepsTheNote_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("failure");
        QTest::newRow("ca") << 0 << "No es pot esborrar l'Albarà 4 !!!";
        QTest::newRow("es") << 1 << "¡¡¡ No se puede eliminar el Albarán 4 !!!";
        QTest::newRow("en") << 2 << "Unable to delete Delivery Note 4 !!!";
    }
    void refusedMoveBackKeepsTheNote() {
        QFETCH(int, language);
        IdiomaActual = language;
        setUnits("A", "M1", 5);
        addNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(writeLine(4, "A", 1));
        QVERIFY(writeLine(4, "A", 3));
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 2 WHERE ALMACEN_ST = 'M2'");
        const QStringList before = snapshot();
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        QVERIFY(!Esborrar_AlbMag(4, kFirm));
        QCOMPARE(snapshot(), before);
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.shown()[1].text.left(5), QString("1001 "));
        QTEST(boxes.last().text, "failure");
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(CountRows("LOCKS"), 0);
    }

    // A note open on another workstation is not deleted: the lock box.
    void lockedNoteIsNotDeleted() {
        TwoWorkstations stations;
        EmpresaActual = kFirm;
        IdiomaActual = 0;
        addWarehouses();
        addArticle("A", true);
        setUnits("A", "M1", 5);
        addNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(writeLine(4, "A", 3));
        QVERIFY(Bloquejar_Document("AM", kFirm, "4", stations.b()));
        const QStringList before = snapshot();
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        QVERIFY(!Esborrar_AlbMag(4, kFirm));
        QCOMPARE(snapshot(), before);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(CountRows("LOCKS"), 1);
    }

    // After line writes, refused writes, line deletes and a note delete, the
    // stock still equals the sum of the movements everywhere.
    void stockFollowsTheMovements() {
        setUnits("A", "M1", 4);
        setUnits("A", "NEG", -2);
        addNote(1, "2026-03-05", "M1", "M2");
        addNote(2, "2026-03-05", "M2", "NEG");
        addNote(3, "2026-03-05", "NEG", "M1");
        ScriptedDialogs boxes;
        QVERIFY(writeLine(1, "A", 3));
        QVERIFY(!writeLine(1, "A", 3));
        QVERIFY(writeLine(2, "A", 2.5));
        QVERIFY(writeLine(3, "A", 1.25));
        QVERIFY(writeLine(3, "N", 7));
        QVERIFY(!writeLine(2, "A", 1));
        QVERIFY(!deleteLine(1, 1)); // M2 passed 2.5 of its 3 units on
        QVERIFY(deleteLine(2, 1));
        QVERIFY(writeLine(1, "A", 0.5));
        boxes.answer(dialogs::Ok);
        QVERIFY(Esborrar_AlbMag(3, kFirm));
        QVERIFY(stockMatchesMovements());
        QCOMPARE(StoredStock("A", "M1").toDouble(), 0.5);
        QCOMPARE(StoredStock("A", "M2").toDouble(), 3.5);
        QCOMPARE(StoredStock("A", "NEG").toDouble(), -2.0);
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
        f = {};
        f.numeroFins = "50";
        QTest::newRow("highest 50 alone")
            << f << " AND NUMALB_AAC BETWEEN ? AND ?" << QVariantList{kFirm, 0.0, 50.0}
            << QStringList{"1", "2", "3", "9", "50"};
        f = {};
        f.origen = "1";
        QTest::newRow("origin 1") << f << " AND ORI_AAC LIKE ?" << QVariantList{kFirm, "%1%"}
                                  << QStringList{"1", "2"};
        f = {};
        f.desti = "32";
        QTest::newRow("destination 32")
            << f << " AND DEST_AAC LIKE ?" << QVariantList{kFirm, "%32%"} << QStringList{"1", "3"};
        f = {};
        f.article = "CARG";
        QTest::newRow("article: lines joined, each note once")
            << f << " AND ARTICLE_AAL LIKE ?" << QVariantList{kFirm, "%CARG%"}
            << QStringList{"1", "2"};
        f = {};
        f.article = "CARG";
        f.descripcio = "llautó";
        QTest::newRow("article and description met by one line")
            << f << " AND ARTICLE_AAL LIKE ? AND DESCRIPCIO_AAL LIKE ?"
            << QVariantList{kFirm, "%CARG%", "%llautó%"} << QStringList{"2"};
        f = {};
        f.numeroDesde = "2";
        f.dataFins = QDate::currentDate();
        f.origen = "%";
        f.desti = "";
        f.descripcio = "femella";
        QTest::newRow("in order: number, date, description")
            << f << " AND NUMALB_AAC BETWEEN ? AND ? AND +DATA_AAC <= ? AND DESCRIPCIO_AAL LIKE ?"
            << QVariantList{kFirm, 2.0, 999999999.0, today, "%femella%"} << QStringList{"2", "3"};
    }
    void listQuery() {
        QFETCH(FiltresAlbMag, filters);
        QFETCH(QString, conditions);
        QFETCH(QVariantList, values);
        const QString today = DataSQL(QDate::currentDate());
        addNote(1, today, "10", "32");
        addNote(2, today, "21", "BO");
        addNote(3, today, "CA", "32");
        addNote(9, "2000-01-01", "BO", "CA");
        addNote(50, DataSQL(QDate::currentDate().addMonths(-1)), "CA", "10");
        addNote(51, today, "", "");
        addNote(1, today, "10", "32", kOtherFirm);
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
        if (Connexio.engine() != platform::Connection::Engine::SQLite)
            expected.replace("+DATA_AAC", "DATA_AAC");
        QCOMPARE(query.text, expected);
        QCOMPARE(query.valors, values);
        QTEST(listed(filters), "notes");
    }

    void aBoundThatIsNoNumber_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("letters") << "abc"
                                 << "999999999";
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
            ConsultaLlistat_AlbMag(f);
            QFAIL("built");
        } catch (const AppError& error) {
            QCOMPARE(error.number(), 13);
        }
    }
};

QTEST_MAIN(TestAlbMag)
#include "tst_albmag.moc"
