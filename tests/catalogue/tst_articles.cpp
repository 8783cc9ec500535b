// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "catalogue/rules/M_Articles.h"
#include "core/Principal.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>

namespace {

// Stores one article whose numbers agree with the price rule: 10.5 plus 50% is 15.75, and 5.25 of
// 15.75 is 33.33333%. ULTIM_COST_ART is left out, so smallServices() can tell that the update
// wrote it.
void addArticle(const QString& code, const QString& description = QStringLiteral("Cargol")) {
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, "
                     "MARGE_ART, DESCOMPTE_ART, PVP_NET_ART, STOCK_ART, STOCK_MINIM_ART, "
                     "MAGATZEM_ART) VALUES (?, ?, 'RD', 10.5, 50, 33.33333, 15.75, -1, 2.5, 'M1')",
                     {code, description});
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so articles
// stored in one run are gone in the next. Tests and rules meet in the globals Connexio and
// IdiomaActual.
class TestArticles : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // LlegirArticle_Codi() writes its numbers by the default locale; the decimal commas in
    // lookUp_data() depend on this one.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // The language goes back to 0 because deletionQuestionByLanguage() leaves the global at its
    // row's value.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
    }
    void cleanup() { folder_.reset(); }

    // The inputs are cost, margin, price and discount, then the field just edited; "expected"
    // lists the four results in the same order.
    void priceRule_data() {
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<double>>("expected");
        // 10 plus 50% is 15, and the discount that leads back to the cost is 5 / 15 = 33.33333%.
        QTest::newRow("cost moves the price")
            << 10.0 << 50.0 << 0.0 << 0.0 << "COST_ART" << QList<double>{10, 50, 15, 33.33333};
        // 7 x 1.125 = 7.875 is rounded to 7.88 first, and the discount comes from that: 0.88 /
        // 7.88 = 11.16751%. The unrounded price would give 11.11111%.
        QTest::newRow("margin moves the price")
            << 7.0 << 12.5 << 99.0 << 99.0 << "MARGE_ART" << QList<double>{7, 12.5, 7.88, 11.16751};
        // The price stays and the cost follows: 15 less 20% is 12, so the margin is 3 / 12 = 25%.
        QTest::newRow("discount moves the cost")
            << 0.0 << 0.0 << 15.0 << 20.0 << "DESCOMPTE_ART" << QList<double>{12, 25, 15, 20};
        // With margin and discount both 0 the cost is kept and the typed price sets the two: 2.5 /
        // 10 = 25% and 2.5 / 12.5 = 20%.
        QTest::newRow("price over a bare cost")
            << 10.0 << 0.0 << 12.5 << 0.0 << "PVP_NET_ART" << QList<double>{10, 25, 12.5, 20};
        // With a margin already set the cost gives way: it is worked back from the price with the
        // discount of 0, giving 20, and the margin falls from 50 to 0.
        QTest::newRow("price with a margin moves the cost")
            << 10.0 << 50.0 << 20.0 << 0.0 << "PVP_NET_ART" << QList<double>{20, 0, 20, 0};
        QTest::newRow("price with a discount moves the cost")
            << 10.0 << 0.0 << 20.0 << 25.0 << "PVP_NET_ART" << QList<double>{15, 33.33333, 20, 25};
        // The margin is (0 - 10) / 10 = -100%. A discount on a price of 0 would divide by zero, so
        // it is given as 0.
        QTest::newRow("price zero over a cost")
            << 10.0 << 0.0 << 0.0 << 0.0 << "PVP_NET_ART" << QList<double>{10, -100, 0, 0};
        QTest::newRow("price without cost")
            << 0.0 << 0.0 << 12.0 << 0.0 << "PVP_NET_ART" << QList<double>{12, 0, 12, 0};
        QTest::newRow("zero cost")
            << 0.0 << 40.0 << 5.0 << 3.0 << "COST_ART" << QList<double>{0, 40, 0, 0};
        QTest::newRow("zero margin")
            << 8.0 << 0.0 << 1.0 << 1.0 << "MARGE_ART" << QList<double>{8, 0, 8, 0};
        // The cost becomes 0, so the margin has nothing to divide by and is given as 0.
        QTest::newRow("full discount")
            << 3.0 << 9.0 << 15.0 << 100.0 << "DESCOMPTE_ART" << QList<double>{0, 0, 15, 100};
        QTest::newRow("margin -100")
            << 10.0 << -100.0 << 5.0 << 5.0 << "MARGE_ART" << QList<double>{10, -100, 0, 0};
        // The cost keeps its decimals while the price becomes 1.23, which is below it: (1.23 -
        // 1.23456) / 1.23 = -0.37073%.
        QTest::newRow("kept values are not rounded") << 1.23456 << 0.0 << 0.0 << 0.0 << "COST_ART"
                                                     << QList<double>{1.23456, 0, 1.23, -0.37073};
        // The double nearest to 1.005 lies just below it, yet the price must still reach 1.01;
        // 0.01 / 1.01 then gives 0.9901%.
        QTest::newRow("money rounds half up")
            << 1.0 << 0.5 << 0.0 << 0.0 << "COST_ART" << QList<double>{1, 0.5, 1.01, 0.9901};
        // A field outside the four gives four zeros, not the inputs back.
        QTest::newRow("other field")
            << 10.0 << 50.0 << 15.0 << 20.0 << "ULTIM_COST_ART" << QList<double>{0, 0, 0, 0};
        QTest::newRow("field compared exactly")
            << 10.0 << 50.0 << 15.0 << 20.0 << "cost_art" << QList<double>{0, 0, 0, 0};
    }
    void priceRule() {
        QFETCH(double, cost);
        QFETCH(double, margin);
        QFETCH(double, price);
        QFETCH(double, discount);
        QFETCH(QString, field);
        QFETCH(QList<double>, expected);
        const std::array<double, 4> got =
            CalcularPreus_Article(cost, margin, price, discount, field);
        // QCOMPARE allows doubles a relative error of about 1e-12, so 33.33333 also proves that
        // percentages are rounded to five decimals.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(got[i], expected[i]);
    }

    void lookUp_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("VAR") << "VAR"
                             << QStringList{
                                    "VAR", "Descripció Manual", "0", "GN", "0", "0", "0", "0", "0",
                                    ""};
        QTest::newRow("var is an ordinary code")
            << "var" << QStringList{"var", "???", "0", "GN", "0", "0", "0", "0", "0", ""};
        QTest::newRow("no such article")
            << "NOPE" << QStringList{"NOPE", "???", "0", "GN", "0", "0", "0", "0", "0", ""};
        // lookUp() stores the description with spaces around it; the expected text shows them
        // trimmed.
        QTest::newRow("article") << "A1"
                                 << QStringList{"A1",       "Cargol llarg", "10,5", "RD",  "50",
                                                "33,33333", "15,75",        "-1",   "2,5", "M1"};
        QTest::newRow("empty columns")
            << "BUIT" << QStringList{"BUIT", "", "0", "GN", "0", "0", "0", "0", "0", ""};
    }
    void lookUp() {
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        addArticle("A1", "  Cargol llarg ");
        // The NULLs are written out so that no column default can fill these numbers before they
        // are read.
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, COST_ART, MARGE_ART, DESCOMPTE_ART, "
                         "PVP_NET_ART, STOCK_ART, STOCK_MINIM_ART) VALUES ('BUIT', NULL, NULL, "
                         "NULL, NULL, NULL, NULL)");
        QCOMPARE(LlegirArticle_Codi(code), expected);
    }

    void varReadsNothing() {
        // With the database closed, the right answers show that "VAR" is settled without a query.
        folder_->close();
        QCOMPARE(LlegirArticle_Codi("VAR").value(1), QString("Descripció Manual"));
        QCOMPARE(MagatzemDefecte_Article("VAR"), QString());
    }

    void lookUpNumbersReadBack() {
        // The value is exact in binary, so a lost decimal or a switch to six significant digits
        // would show when the text is read back.
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, COST_ART) VALUES ('X', ?)",
                         {1234567.125});
        QCOMPARE(QLocale().toDouble(LlegirArticle_Codi("X").value(ArtCost)), 1234567.125);
    }

    void smallServices() {
        addArticle("A1");
        QVERIFY(Existeix_Article("a1"));
        QVERIFY(!Existeix_Article("A2"));
        QCOMPARE(MagatzemDefecte_Article("A1"), QString("M1"));
        QCOMPARE(MagatzemDefecte_Article("A2"), QString());
        ActualitzarUltimCost_Article("A1", 9.87);
        // Updating an unknown code must neither raise an error nor add a row; the count below
        // checks the latter.
        ActualitzarUltimCost_Article("A2", 1);
        QCOMPARE(Connexio.scalar("SELECT ULTIM_COST_ART FROM ARTICLES").toDouble(), 9.87);
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM ARTICLES").toInt(), 1);

        const ConsultaSql fitxa = SqlFitxa_Article("A1");
        platform::Recordset rs(Connexio, fitxa.text, fitxa.valors);
        rs.open();
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.fieldNames().size(), 18);
        QCOMPARE(rs.value("MAGATZEM_ART").toString(), QString("M1"));
    }

    void creation() {
        QCOMPARE(Crear_Article(), QString("0000000001"));
        addArticle("0000000003");
        // The lowest free number is taken: with 1 and 3 in use the next is 2, not 4.
        QCOMPARE(Crear_Article(), QString("0000000002"));
        platform::Recordset rs(Connexio, "SELECT * FROM ARTICLES WHERE CODI_ART = '0000000001'");
        rs.open();
        QCOMPARE(rs.value("DESCRIPCIO_ART").toString(), QString("Article 0000000001"));
        QCOMPARE(rs.value("IVA_ART").toString(), QString("GN"));
        QCOMPARE(rs.value("ALTA_ART").toString(), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(rs.value("ACTIU_ART").toInt(), -1);
        QVERIFY(rs.value("BAIXA_ART").isNull());
        // A new article's prices read as numbers.
        for (const char* field : {"COST_ART", "ULTIM_COST_ART", "MARGE_ART", "PVP_NET_ART",
                                  "DESCOMPTE_ART", "STOCK_MINIM_ART", "STOCK_ART"})
            QCOMPARE(rs.value(field), QVariant(0));
    }

    void codesAreUnique() {
        addArticle("A1");
        // Codes that differ by case alone count as the same, as in the Existeix_Article("a1")
        // check.
        QVERIFY_THROWS_EXCEPTION(platform::AppError, addArticle("a1"));
    }

    void deletion_data() {
        QTest::addColumn<QString>("table"); // a later table that holds the code
        QTest::addColumn<QString>("column");
        QTest::newRow("free") << ""
                              << "";
        QTest::newRow("only a movement") << "MOVIMIENTOS"
                                         << "ARTICULO_MOV";
        QTest::newRow("a quote line") << "PRESSUPOSTLIN"
                                      << "ARTICLE_PL";
        QTest::newRow("a stock row") << "STOCK"
                                     << "CODI_ART_ST";
    }
    // Once the user has said OK (the window asks): an article in use stays
    // without a word.
    void deletion() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        // The apostrophe would break SQL built by pasting the code between quotes, so it tests the
        // whole path of the deletion.
        addArticle("A'1");
        if (!table.isEmpty())
            AddReferringRow(table, column, "A'1");
        CaughtNotices notices;
        Esborrar_Article("A'1");
        QCOMPARE(notices.count(), 0);
        // The article must survive exactly when a row of another table names it; an empty table
        // name stands for the free article.
        QCOMPARE(Existeix_Article("A'1"), !table.isEmpty());
    }

    void deletionQuestionByLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("Catalan") << 0 << "Segur d'esborrar l'article A'1 ?";
        QTest::newRow("Spanish") << 1 << "¿Seguro de eliminar el artículo A'1 ?";
        QTest::newRow("English") << 2 << "Are you sure to delete item A'1 ?";
        // A language outside 0 to 2 gives an empty question, not a fallback to Catalan.
        QTest::newRow("none") << 3 << "";
    }
    void deletionQuestionByLanguage() {
        QFETCH(int, language);
        QFETCH(QString, question);
        IdiomaActual = language;
        QCOMPARE(PreguntaEsborrar_Article("A'1"), question);
    }
};

// The rules need no window, so the tests run on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestArticles)
#include "tst_articles.moc"
