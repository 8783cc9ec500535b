// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The stock list's and the movement history's queries, and the stock row's
// delete.
#include "core/Principal.h"
#include "platform/db.h"
#include "stock/rules/M_Existencies.h"
#include "stock/rules/M_Moviments.h"
#include "support/ProgramFolder.h"
#include "support/StockRows.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>
#include <memory>

namespace {

// The current firm in every test here; rows written under "0000000002" belong to another firm and
// must never be listed or deleted.
const QString kFirm = QStringLiteral("0000000001");

// One column of every row of the query.
QStringList column(const ConsultaSql& query, const QString& field) {
    // The query's text and its bound values travel together in ConsultaSql, so both go to the
    // recordset. The values come back in the order the query gives them, and the tests compare
    // that order too.
    platform::Recordset rs(Connexio, query.text, query.valors);
    rs.open();
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.value(field).toString();
    return values;
}

// Only the two dates are set; the article and description filters stay as FiltresMoviments builds
// them. A null QDate stands for a missing bound.
FiltresMoviments range(const QDate& from, const QDate& to) {
    FiltresMoviments f;
    f.desde = from;
    f.fins = to;
    return f;
}

} // namespace

// Each test, and each data row of a test, runs between its own init() and cleanup(), so rows one
// case inserts don't reach the next. The tests add stock or movements on top of the warehouses and
// articles that init() inserts.
class TestConsultesStock : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        // The query builders and Esborrar_Existencia take no firm argument; the tests count on
        // them working for the firm set here.
        EmpresaActual = kFirm;
        IdiomaActual = 0;
        Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM) VALUES ('M1', 'Central'), "
                         "('M2', 'Botiga')");
        // N1 has a Null description on purpose: movementFilters uses it to tell "%" from an
        // emptied box. GONE and M9, used further down, are deliberately not inserted.
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART) VALUES "
                         "('A10', 'Cadira'), ('B2', 'Taula'), ('X100', 'Banc'), ('N1', NULL)");
    }
    // Drops the folder before the next init(), whose assignment would otherwise build the new one
    // while the old one still existed.
    void cleanup() { folder_.reset(); }

    // The firm's rows whose article code holds the filter, a "%" or "_"
    // typed matching itself; rows of a missing article or warehouse are left out.
    void stockQuery_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no filter") << "" << QStringList{"A10|M1", "A10|M2", "B2|M1", "X100|M2"};
        // The filter matches anywhere in the code: "10" ends A10 and sits inside X100, but is not
        // in B2.
        QTest::newRow("10") << "10" << QStringList{"A10|M1", "A10|M2", "X100|M2"};
        // As a LIKE wildcard the "_" would match the 1 of A10 and list its two rows; taken
        // literally, no code holds "A_0".
        QTest::newRow("a typed _ is no wildcard") << "A_0" << QStringList{};
        QTest::newRow("no match") << "Z" << QStringList{};
    }
    void stockQuery() {
        QFETCH(QString, filter);
        QFETCH(QStringList, rows);
        // Inserted out of the expected order, X100 first and A10's M2 before its M1, so the sorted
        // result can't come from insertion order.
        AddStockRow(kFirm, "X100", "M2", 1);
        AddStockRow(kFirm, "A10", "M2", 2);
        AddStockRow(kFirm, "A10", "M1", 3);
        AddStockRow(kFirm, "B2", "M1", 4);
        AddStockRow(kFirm, "GONE", "M1", 5); // no such article
        AddStockRow(kFirm, "B2", "M9", 6);   // no such warehouse
        // Without the firm condition A10|M1 would be listed twice.
        AddStockRow("0000000002", "A10", "M1", 7);
        const ConsultaSql query = SqlLlista_Stock(filter);
        QCOMPARE(query.text.count("ORDER BY"), 1);
        // Each call runs the query anew, and the two lists are then paired by index. That works
        // only because the ordering gives the same sequence both times.
        const QStringList articles = column(query, "CODI_ART_ST");
        const QStringList warehouses = column(query, "ALMACEN_ST");
        QStringList got;
        for (int i = 0; i < articles.size(); ++i)
            got << articles[i] + "|" + warehouses[i];
        QCOMPARE(got, rows);
    }

    // The question in the user's language; once the user has said OK (the
    // window asks), the firm's row of that article and warehouse goes, with
    // no movement and no box.
    void stockRowDeletion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("ca") << 0 << "Segur d'esborrar aquesta existència (Art:A10 Mag:M1) ?";
        QTest::newRow("es") << 1 << "¿Seguro de eliminar esta existencia (Art:A10 Alm:M1) ?";
        QTest::newRow("en") << 2 << "Are you sure to delete this stock (Item:A10 Store:M1) ?";
    }
    void stockRowDeletion() {
        QFETCH(int, language);
        QFETCH(QString, question);
        IdiomaActual = language;
        AddStockRow(kFirm, "A10", "M1", 3);
        // Same article and warehouse in the other firm: a delete that ignored the firm would take
        // this row too.
        AddStockRow("0000000002", "A10", "M1", 3);
        QCOMPARE(PreguntaEsborrar_Existencia("A10", "M1"), question);
        CaughtNotices told;
        Esborrar_Existencia("A10", "M1");
        QCOMPARE(told.count(), 0);
        QCOMPARE(
            Connexio.scalar("SELECT COUNT(*) FROM STOCK WHERE EMPRESA_ST = ?", {kFirm}).toInt(), 0);
        // With none left for kFirm, the one remaining row is the other firm's.
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM STOCK").toInt(), 1);
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM MOVIMIENTOS").toInt(), 0);
    }

    // The range runs from the first day 00:00 up to, not including, the day
    // after the last day; a missing date drops its bound.
    void movementDates_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        const QDate first(2026, 3, 1), last(2026, 3, 31);
        // IN1 falls exactly on the first midnight and is included; IN3, at 23:59 on the 31st,
        // would be lost if the upper bound were the 31st at 00:00; OUT2, at midnight on 1 April,
        // is just past the range.
        QTest::newRow("both bounds") << first << last << QStringList{"IN1", "IN2", "IN3"};
        QTest::newRow("no first day")
            << QDate() << last << QStringList{"OUT1", "IN1", "IN2", "IN3"};
        QTest::newRow("no last day")
            << first << QDate() << QStringList{"IN1", "IN2", "IN3", "OUT2"};
        QTest::newRow("no dates") << QDate() << QDate()
                                  << QStringList{"OUT1", "IN1", "IN2", "IN3", "OUT2"};
    }
    void movementDates() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        // Movements of a missing article are left out, so each code needs its article. The
        // description is not Null because an empty description filter would drop such rows.
        for (const char* code : {"OUT1", "IN1", "IN2", "IN3", "OUT2"})
            Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART) VALUES (?, 'x')",
                             {code});
        AddMovement("OUT1", "2026-02-28 23:59:59", 1);
        AddMovement("IN1", "2026-03-01 00:00:00", 1);
        AddMovement("IN2", "2026-03-15 12:00:00", 1);
        AddMovement("IN3", "2026-03-31 23:59:00", 1);
        AddMovement("OUT2", "2026-04-01 00:00:00", 1);
        QCOMPARE(column(SqlLlista_Moviments({}, range(from, to)), "ARTICULO_MOV"), listed);
    }

    // The range starts one month before today, and the day is cut to the length of a shorter
    // month: 31 March gives 28 February, or 29 in a leap year. In January it steps back into the
    // previous year.
    void defaultRange_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("first");
        QTest::newRow("31 March") << QDate(2026, 3, 31) << QDate(2026, 2, 28);
        QTest::newRow("31 March, leap year") << QDate(2028, 3, 31) << QDate(2028, 2, 29);
        QTest::newRow("15 January") << QDate(2026, 1, 15) << QDate(2025, 12, 15);
    }
    void defaultRange() {
        QFETCH(QDate, today);
        QFETCH(QDate, first);
        const FiltresMoviments defaults = FiltresInicials_Moviments(today);
        QCOMPARE(defaults.desde, first);
        QCOMPARE(defaults.fins, today);
        QCOMPARE(defaults.article, QString("%"));
        QCOMPARE(defaults.descripcio, QString("%"));
    }

    // Every filter must match: the firm, both article pieces, the
    // description, the list's own filter; an emptied box still filters (a
    // Null description no longer matches); a missing article or warehouse
    // leaves the movement out.
    void movementFilters_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("listed");
        // N1 is expected although its description is Null, which a plain LIKE '%' would not match;
        // "%" therefore has to act as no filter at all.
        QTest::newRow("defaults") << ""
                                  << "%"
                                  << "%" << QStringList{"A10", "B2", "N1", "X100"};
        // The two article pieces are combined: A10 and X100 both hold "10", but only A10 also
        // holds "A".
        QTest::newRow("10 and A") << "A"
                                  << "10"
                                  << "%" << QStringList{"A10"};
        QTest::newRow("description") << ""
                                     << "%"
                                     << "aul" << QStringList{"B2"};
        QTest::newRow("emptied boxes") << ""
                                       << ""
                                       << "" << QStringList{"A10", "B2", "X100"};
        QTest::newRow("own filter only") << "10"
                                         << "%"
                                         << "%" << QStringList{"A10", "X100"};
    }
    void movementFilters() {
        QFETCH(QString, own);
        QFETCH(QString, article);
        QFETCH(QString, description);
        QFETCH(QStringList, listed);
        AddMovement("A10", "2026-03-01 10:00:00", -1);
        AddMovement("B2", "2026-03-01 11:00:00", 2);
        AddMovement("N1", "2026-03-01 12:00:00", 2);
        AddMovement("X100", "2026-03-01 13:00:00", 3, "M2");
        // This movement and the next two must stay out: another firm, a missing article, a missing
        // warehouse. If the first or the last got through, A10 would appear twice in the list.
        AddMovement("A10", "2026-03-01 14:00:00", 4, "M1", "0000000002");
        AddMovement("GONE", "2026-03-01 15:00:00", 5);
        AddMovement("A10", "2026-03-01 16:00:00", 6, "M9");
        FiltresMoviments filters;
        filters.article = article;
        filters.descripcio = description;
        QCOMPARE(column(SqlLlista_Moviments(own, filters), "ARTICULO_MOV"), listed);
    }
};

QTEST_GUILESS_MAIN(TestConsultesStock)
#include "tst_consultesstock.moc"
