// Engines: SQLite and PostgreSQL
// The sales-document list queries: their text, their values, and the rows
// they give, for the quote list.
#include "core/Consultes.h"
#include "core/Principal.h"
#include "quotes/rules/LlistaPressupostos.h"
#include "support/ProgramFolder.h"

#include <QTest>

// Lets QTest carry the filters in a data column. It has to stand outside the anonymous namespace
// and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(FiltresDocument)

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kSelect =
    QStringLiteral("SELECT NUMALB_PC, DATA_PC, CLIENT_DESC_PC, OBSR_PC, IMPORT_PC, ESTAT_PC");
// Splits kSelect after its first six characters, the word SELECT, and puts DISTINCT between,
// giving "SELECT DISTINCT NUMALB_PC, ...". kSelect must therefore start with that word and be
// defined above.
const QString kJoin =
    kSelect.left(6) + QStringLiteral(" DISTINCT") + kSelect.mid(6) +
    QStringLiteral(" FROM PRESSUPOSTCAP, PRESSUPOSTLIN WHERE PRESSUPOSTCAP.NUMALB_PC = "
                   "PRESSUPOSTLIN.NUMALB_PL AND PRESSUPOSTCAP.EMPRESA_PC = "
                   "PRESSUPOSTLIN.EMPRESA_PL AND EMPRESA_PC = ?");

// A closed value of 0 is an open quote, which the "open only" filter looks for; the fixture uses
// -1 for the closed one.
void addQuote(int number, const QString& date, double amount, int closed,
              const QString& customer = "B1", const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO PRESSUPOSTCAP (NUMALB_PC, EMPRESA_PC, DATA_PC, CLIENT_PC, "
                     "IMPORT_PC, ESTAT_PC) VALUES (?, ?, ?, ?, ?, ?)",
                     {number, firm, date, customer, amount, closed});
}

void addLine(int number, int line, const QString& article, const QString& description) {
    Connexio.execute("INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ARTICLE_PL, "
                     "DESCRIPCIO_PL) VALUES (?, ?, ?, ?, ?)",
                     {number, kFirm, line, article, description});
}

// Adds its own ORDER BY to have a fixed order to compare, so the query must arrive without one;
// quoteList checks that first.
QStringList numbers(const ConsultaSql& query) {
    platform::Recordset rs(Connexio, query.text + " ORDER BY NUMALB_PC", query.valors);
    rs.open();
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.value("NUMALB_PC").toString();
    return values;
}

} // namespace

// The data rows state the exact SQL text, the bound values in order and the quote numbers found,
// so a change in the wording of the query fails here even if the rows stay the same.
class TestLlistesDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        addQuote(1, "2026-02-28", 100, 0);
        addQuote(2, "2026-03-15", 250.5, -1, "B2");
        addQuote(5, "2026-03-31", 40, 0);
        addQuote(7, "2026-01-10", 999, 0);
        // Belongs to another firm but is dated within March: it would appear in the lists if the
        // firm condition were lost.
        addQuote(3, "2026-03-01", 10, 0, "B1", "0000000002");
        // Two lines of quote 2 match "TOR", so a join without DISTINCT would list the quote twice.
        // Quotes 1 and 7 have no lines and drop out of every joined list.
        addLine(2, 1, "TOR-8", "Tornavís");
        addLine(2, 2, "TOR-9", "Tornavís gran");
        addLine(5, 1, "CLAU", "Clau anglesa");
    }
    void cleanup() { folder_.reset(); }

    void quoteList_data() {
        QTest::addColumn<FiltresDocument>("filters");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("rows");
        const QString plain = kSelect + " FROM PRESSUPOSTCAP WHERE EMPRESA_PC = ?";
        FiltresDocument f;
        f.dataDesde = QDate(2026, 2, 28);
        f.dataFins = QDate(2026, 3, 31);
        // Both ends count: quote 1 falls on the first day and quote 5 on the last, while quote 7,
        // of January, is out.
        QTest::newRow("defaults of 31 March")
            << f << plain + " AND DATA_PC BETWEEN ? AND ?"
            << QVariantList{kFirm, "2026-02-28", "2026-03-31"} << QStringList{"1", "2", "5"};
        f = {};
        QTest::newRow("no filter at all")
            << f << plain << QVariantList{kFirm} << QStringList{"1", "2", "5", "7"};
        f.numeroDesde = "5";
        // Setting one bound brings in both, bound as doubles: the side left alone becomes
        // 999999999, or 0 in the next case.
        QTest::newRow("from 5") << f << plain + " AND NUMALB_PC BETWEEN ? AND ?"
                                << QVariantList{kFirm, 5.0, 999999999.0} << QStringList{"5", "7"};
        f = {};
        f.numeroFins = "999999998";
        QTest::newRow("upper bound only")
            << f << plain + " AND NUMALB_PC BETWEEN ? AND ?"
            << QVariantList{kFirm, 0.0, 999999998.0} << QStringList{"1", "2", "5", "7"};
        f = {};
        f.article = "TOR";
        QTest::newRow("article TOR, each quote once")
            << f << kJoin + " AND ARTICLE_PL LIKE ? ESCAPE '\\'" << QVariantList{kFirm, "%TOR%"}
            << QStringList{"2"};
        f = {};
        // The percent signs typed by the user are escaped, so they stand for themselves between
        // the two wildcards. No article contains them and the list is empty.
        f.article = "%%";
        QTest::newRow("two percent signs join the lines and match themselves")
            << f << kJoin + " AND ARTICLE_PL LIKE ? ESCAPE '\\'" << QVariantList{kFirm, "%\\%\\%%"}
            << QStringList{};
        f = {};
        f.descripcio = "anglesa";
        f.article = "";
        QTest::newRow("description only") << f << kJoin + " AND DESCRIPCIO_PL LIKE ? ESCAPE '\\'"
                                          << QVariantList{kFirm, "%anglesa%"} << QStringList{"5"};
        f = {};
        f.nomesPendents = true;
        QTest::newRow("open only") << f << plain + " AND ESTAT_PC = 0" << QVariantList{kFirm}
                                   << QStringList{"1", "5", "7"};
        f = {};
        f.ambClient = true;
        f.client = "B2";
        f.importDesde = "200";
        // The comma is the decimal sign of the Catalan locale that quoteList sets, so this has to
        // be read as 300.5, above the 250.5 of quote 2.
        f.importFins = "300,5";
        QTest::newRow("customer and amount")
            << f << plain + " AND CLIENT_PC = ? AND IMPORT_PC BETWEEN ? AND ?"
            << QVariantList{kFirm, "B2", 200.0, 300.5} << QStringList{"2"};
        f = {};
        // Unlike the numbers, a date bound on its own gives a single comparison instead of
        // BETWEEN. Quotes 1 and 7 pass the date, but the CLAU line is on quote 5, of 31 March, so
        // nothing is left.
        f.dataFins = QDate(2026, 2, 28);
        f.nomesPendents = true;
        f.article = "CLAU";
        QTest::newRow("in order: date, open only, article")
            << f << kJoin + " AND DATA_PC <= ? AND ESTAT_PC = 0 AND ARTICLE_PL LIKE ? ESCAPE '\\'"
            << QVariantList{kFirm, "2026-02-28", "%CLAU%"} << QStringList{};
    }
    void quoteList() {
        QFETCH(FiltresDocument, filters);
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, rows);
        QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        const ConsultaSql query = SqlLlista_Pressupostos(filters);
        // Put back before the first comparison, because a failed QCOMPARE returns at once and
        // would leave the Catalan locale to later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(query.text, text);
        QCOMPARE(query.valors, values);
        QVERIFY(!query.text.contains("ORDER BY"));
        QCOMPARE(numbers(query), rows);
    }

    // One value is bad in each row and the other is an ordinary bound, so the error can only come
    // from the bad one.
    void aRangeThatIsNoNumber_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("amountTo");
        QTest::newRow("letters") << "abc"
                                 << "999999999";
        QTest::newRow("empty") << "0"
                               << "";
    }
    void aRangeThatIsNoNumber() {
        QFETCH(QString, from);
        QFETCH(QString, amountTo);
        FiltresDocument f;
        f.numeroDesde = from;
        f.importFins = amountTo;
        try {
            SqlLlista_Pressupostos(f);
            // Reached only when no error was thrown: the query must be refused while it is built,
            // before it gets to the database.
            QFAIL("built");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 13);
        }
    }
};

QTEST_MAIN(TestLlistesDocuments)
#include "tst_llistesdocuments.moc"
