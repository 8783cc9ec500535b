// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The purchase note list query over the search window's filters.
#include "core/Consultes.h"
#include "core/Principal.h"
#include "purchases/rules/LlistaAlbCompres.h"
#include "support/ProgramFolder.h"

#include <QTest>
#include <memory>

// Builds the purchase note list query from sets of filters and checks its SQL text, its bound
// values and the notes it returns. Before each test, init opens a new ProgramFolder, sets the
// current firm and inserts the notes through the global Connexio, which the tests then query. The
// data table drives notesFound, while the other tests look at the built query, its re-sorting and
// a refused amount. The filter type is registered here because QFETCH passes it through a
// QVariant.
Q_DECLARE_METATYPE(FiltresDocument)

namespace {

const QString kFirm = QStringLiteral("0000000001");

// The supplier is a QVariant so that a note can be stored with a null one; the state is 0 for
// every note.
void addNote(const QString& number, const QString& date, double amount,
             const QVariant& supplier = "P1", const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, DATA_ACC, "
                     "PROVEIDOR_ACC, IMPORT_ACC, ESTAT_ACC) VALUES (?, ?, ?, ?, ?, 0)",
                     {number, firm, date, supplier, amount});
}

void addLine(const QString& number, int line, const QString& article, const QString& description) {
    Connexio.execute("INSERT INTO ALBCOMPRALIN (NUMALB_ACL, EMPRESA_ACL, LIN_ACL, ARTICLE_ACL, "
                     "DESCRIPCIO_ACL) VALUES (?, ?, ?, ?, ?)",
                     {number, kFirm, line, article, description});
}

// The numbers the query lists, in text order, and the supplier names beside them.
QStringList numbers(const ConsultaSql& query) {
    // Appending the order works because the built text ends in its WHERE conditions. A note
    // returned twice would appear twice in the list, so duplicates show up in the comparison.
    platform::Recordset rs(Connexio, query.text + " ORDER BY NUMALB_ACC", query.valors);
    rs.open();
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.value("NUMALB_ACC").toString() + ":" + rs.value("RAO_SOCIAL_PRO").toString();
    return values;
}

// The upper number limit starts at NumeroTextFins; with no lower number set either, the query gets
// no number condition.
FiltresDocument defaults() {
    FiltresDocument f;
    f.numeroFins = NumeroTextFins;
    return f;
}

} // namespace

class TestLlistaAlbCompres : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // Qt Test runs this before every data row too, so no test sees another's changes.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        // The query builder is given no firm, yet kFirm is expected as its first bound value, so
        // this must be set before building.
        EmpresaActual = kFirm;
        Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) VALUES "
                         "('P1', 'Ferros'), ('P2', 'Fustes')");
        addNote("1", "2026-03-01", 100);
        addNote("2", "2026-03-10", 1000);
        // One cent above note 2, so an upper limit of 1000 separates the two.
        addNote("9", "2026-03-15", 1000.01, "P2");
        addNote("10", "2026-02-01", 0);
        addNote("A-3", "2026-03-20", 50, "P2");
        addNote("11", "2026-03-05", 5);
        addNote("12", "2026-03-05", 5, QVariant());         // no supplier
        addNote("13", "2026-03-05", 5, "GONE");             // a supplier deleted since
        addNote("14", "2026-03-05", 5, "P1", "0000000002"); // another firm
        // Both lines of note 1 contain TOR, so an article search joins the note twice and needs
        // DISTINCT to list it once.
        addLine("1", 1, "TOR-8", "Tornavís");
        addLine("1", 2, "TOR-9", "Tornavís gran");
        addLine("9", 1, "CLAU", "Clau d'O'Brien");
        // Notes 12 and 13 also have TOR articles, so only the supplier join keeps them out of that
        // search.
        addLine("12", 1, "TOR-1", "Sense proveïdor");
        addLine("13", 1, "TOR-1", "Proveïdor esborrat");
    }
    void cleanup() { folder_.reset(); }

    void notesFound_data() {
        QTest::addColumn<FiltresDocument>("filters");
        QTest::addColumn<QStringList>("found");
        FiltresDocument f = defaults();
        const QStringList all{"1:Ferros", "10:Ferros", "11:Ferros",
                              "2:Ferros", "9:Fustes",  "A-3:Fustes"};
        QTest::newRow("defaults: every note with a supplier") << f << all;
        f.numeroDesde = "1";
        // As text, "10" and "11" sort between "1" and "2", while "9" falls outside.
        f.numeroFins = "2";
        QTest::newRow("1 to 2 as text")
            << f << QStringList{"1:Ferros", "10:Ferros", "11:Ferros", "2:Ferros"};
        f = defaults();
        f.numeroDesde = "A";
        QTest::newRow("from A") << f << QStringList{"A-3:Fustes"};
        f = defaults();
        f.importFins = "1000";
        QTest::newRow("amount 0 to 1000")
            << f << QStringList{"1:Ferros", "10:Ferros", "11:Ferros", "2:Ferros", "A-3:Fustes"};
        f = defaults();
        // Both ends count: note 11 is dated the 5th and note 9 the 15th.
        f.dataDesde = QDate(2026, 3, 5);
        f.dataFins = QDate(2026, 3, 15);
        QTest::newRow("dates") << f << QStringList{"11:Ferros", "2:Ferros", "9:Fustes"};
        f = defaults();
        f.ambClient = true;
        // In this list the client field holds the supplier code.
        f.client = "P2";
        QTest::newRow("supplier") << f << QStringList{"9:Fustes", "A-3:Fustes"};
        f = defaults();
        f.article = "TOR";
        QTest::newRow("article: each note once, none without supplier")
            << f << QStringList{"1:Ferros"};
        f = defaults();
        f.descripcio = "O'B";
        QTest::newRow("a quote matched literally") << f << QStringList{"9:Fustes"};
        f = defaults();
        f.article = "%";
        f.descripcio = "";
        QTest::newRow("% and empty are no filter") << f << all;
        f = defaults();
        f.article = "T_R";
        QTest::newRow("a typed _ matches itself, not the O of TOR") << f << QStringList{};
    }
    void notesFound() {
        QFETCH(FiltresDocument, filters);
        QFETCH(QStringList, found);
        QCOMPARE(numbers(SqlLlista_AlbCompra(filters)), found);
    }

    // Defaults add no number or amount condition; every value is bound.
    void textAndValues() {
        FiltresDocument f = defaults();
        ConsultaSql query = SqlLlista_AlbCompra(f);
        QCOMPARE(query.text, QString("SELECT NUMALB_ACC, DATA_ACC, RAO_SOCIAL_PRO, OBSR_ACC, "
                                     "IMPORT_ACC, ESTAT_ACC FROM ALBCOMPRACAP, PROVEIDORS WHERE "
                                     "PROVEIDORS.NIF_PRO = ALBCOMPRACAP.PROVEIDOR_ACC AND "
                                     "EMPRESA_ACC = ?"));
        QCOMPARE(query.valors, QVariantList{kFirm});
        f.numeroDesde = "x'; DROP TABLE ALBCOMPRACAP; --";
        f.article = "A";
        query = SqlLlista_AlbCompra(f);
        QVERIFY(query.text.startsWith("SELECT DISTINCT NUMALB_ACC,"));
        QVERIFY(query.text.contains("FROM ALBCOMPRACAP, ALBCOMPRALIN, PROVEIDORS WHERE"));
        QVERIFY(query.text.endsWith(
            " AND NUMALB_ACC BETWEEN ? AND ? AND ARTICLE_ACL LIKE ? ESCAPE '\\'"));
        // Values must follow the order of the placeholders: firm, both number limits, article. A
        // lower number alone still binds the default upper one, as BETWEEN needs both.
        QCOMPARE(query.valors, (QVariantList{kFirm, f.numeroDesde, NumeroTextFins, "%A%"}));
        // The quoted text is compared as a plain value: no note matches and the table survives.
        QCOMPARE(numbers(query), QStringList{});
        QVERIFY(Connexio.hasTable("ALBCOMPRACAP"));
    }

    // Re-sorting keeps the values: ordered by the amount, then by the number as text.
    void resorting() {
        const ConsultaSql query = OrdenarPer(
            {SqlLlista_AlbCompra(defaults()).text + " ORDER BY DATA_ACC, NUMALB_ACC", {kFirm}},
            "IMPORT_ACC");
        platform::Recordset rs(Connexio, query.text, query.valors);
        rs.open();
        QStringList order;
        for (; !rs.eof(); rs.moveNext())
            order << rs.value("NUMALB_ACC").toString();
        // The amounts run 0, 5, 50, 100, 1000, 1000.01; by date, note 1 would come second.
        QCOMPARE(order, (QStringList{"10", "11", "A-3", "1", "2", "9"}));
    }

    void anAmountThatIsNoNumber() {
        FiltresDocument f = defaults();
        f.importDesde = "deu";
        try {
            // The error comes while building, before any SQL runs.
            SqlLlista_AlbCompra(f);
            QFAIL("built");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 13);
        }
    }
};

QTEST_MAIN(TestLlistaAlbCompres)
#include "tst_llistaalbcompres.moc"
