// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "catalogue/rules/M_Articles.h"
#include "core/Consultes.h"
#include "core/Principal.h"
#include "partners/rules/M_Clients.h"
#include "partners/rules/M_Proveidors.h"
#include "setup/Installer.h"
#include "support/ProgramFolder.h"

#include <QTest>

namespace {

// The rows' values of one field, in the order the query gives them.
QStringList Column(const ConsultaSql& query, const QString& field) {
    // Reads through the main connection with the query's own values bound, so a test that calls
    // this also proves that the SQL runs on the engine in use. A NULL field becomes an empty
    // string, which is what tests on unmatched joins expect.
    platform::Recordset rs(Connexio, query.text, query.valors);
    rs.open();
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.value(field).toString();
    return values;
}

// The statements in this file are written with SQLite's COLLATE NOCASE, which PostgreSQL does not
// have by default. StatementFor turns them into what the connection's engine accepts.
void Create(const QString& statement) {
    Connexio.execute(setup::StatementFor(Connexio, statement));
}

// The due-date terms come with their own table; the customer's card joins it.
void CreateTermsTable() {
    // Creating a table that is already there would fail, so this also works when the opened
    // database brings its own.
    if (!Connexio.hasTable("VENCIMENTS"))
        Create("CREATE TABLE VENCIMENTS (CODI_VEN VARCHAR(5) COLLATE NOCASE PRIMARY KEY, "
               "DESCRIPCIO_VEN VARCHAR(50) COLLATE NOCASE)");
}

// Writes the two rows that make a customer, joined by the same NIF. The name is stored in both;
// nameInData makes them differ, as when a customer was renamed in CLIENTS only. An empty QVariant
// for born stores NULL.
void AddCustomer(const QString& nif, const QString& name, const QVariant& born,
                 const QString& nameInData = {}) {
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI) VALUES (?, ?)", {nif, name});
    Connexio.execute("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID, NAIXEMENT_CLID) "
                     "VALUES (?, ?, ?)",
                     {nif, nameInData.isEmpty() ? name : nameInData, born});
}

// Yes is stored as -1 and no as 0. Every article gets the tax code GN, so a test that needs
// another one updates the row afterwards. An empty QVariant stores NULL, which matters for the
// family and for the last cost.
void AddArticle(const QString& code, const QString& description, const QVariant& family,
                const QVariant& active, const QVariant& cost, const QVariant& lastCost) {
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, FAMILIA_ART, IVA_ART, "
                     "ACTIU_ART, COST_ART, ULTIM_COST_ART) VALUES (?, ?, ?, 'GN', ?, ?, ?)",
                     {code, description, family, active, cost, lastCost});
}

// The expected start of the article query, compared character by character, so a change of columns
// or joins in SqlLlista_Articles has to be repeated here. The LEFT JOINs keep articles whose codes
// name no row. There is no blank at the end: each expected clause begins with one.
const QString ArticleSource = QStringLiteral(
    "SELECT CODI_ART, DESCRIPCIO_ART, FAMILIA_ART, F.DESCRIPCIO_FAM, SUBFAMILIA_ART, "
    "SF.DESCRIPCIO_SUBF, MARCA_ART, M.DESCRIPCIO_MAR, I.PORC_IVA, COST_ART, PVP_NET_ART, "
    "DESCOMPTE_ART, ACTIU_ART FROM ARTICLES "
    "LEFT JOIN FAMILIES AS F ON ARTICLES.FAMILIA_ART = F.CODI_FAM "
    "LEFT JOIN SUBFAMILIES AS SF ON ARTICLES.SUBFAMILIA_ART = SF.CODI_SUBF "
    "LEFT JOIN MARQUES AS M ON ARTICLES.MARCA_ART = M.CODI_MAR "
    "LEFT JOIN IVAS AS I ON ARTICLES.IVA_ART = I.CODI_IVA");

} // namespace

// The functions under test build a ConsultaSql: a text with question marks, and valors with one
// value for each mark in the same order. Some tests compare the text and the values, others run
// the query through Column() on a database opened anew for each data row.
class TestConsultes : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // Fixes the locale so that the run does not depend on the machine's settings. Short dates
    // below are read day first.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        CreateTermsTable();
        // birthdayList changes this global, so it is set back here before every test.
        AvisAniversarisDies = 0;
    }
    void cleanup() { folder_.reset(); }

    void articleListText_data() {
        QTest::addColumn<QStringList>("arguments"); // family, subfamily, brand, code, desc, active
        QTest::addColumn<bool>("changedCost");
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QVariantList>("values");
        // An empty argument adds no condition, and without conditions there is no WHERE at all.
        QTest::newRow("nothing") << QStringList{"", "", "", "", "", ""} << false
                                 << " ORDER BY CODI_ART" << QVariantList{};
        // The values follow the question marks, not the parameters: the active flag is the last
        // text argument but comes first here, so "-1" stands before the code.
        QTest::newRow("the picker's filter")
            << QStringList{"", "", "", "AB", "", "-1"} << false
            << " WHERE ACTIU_ART = ? AND CODI_ART LIKE ? ESCAPE '\\' ORDER BY CODI_ART"
            << QVariantList{"-1", "%AB%"};
        QTest::newRow("every argument")
            << QStringList{"F1", "S1", "M1", "x", "O'Neil", "-1"} << true
            << " WHERE ACTIU_ART = ? AND FAMILIA_ART = ? AND SUBFAMILIA_ART = ? AND MARCA_ART = ? "
               "AND CODI_ART LIKE ? ESCAPE '\\' AND DESCRIPCIO_ART LIKE ? ESCAPE '\\' AND "
               "ULTIM_COST_ART <> COST_ART "
               "ORDER BY CODI_ART"
            << QVariantList{"-1", "F1", "S1", "M1", "%x%", "%O'Neil%"};
        // This condition compares two columns of the same row, so it adds text but no value.
        QTest::newRow("only the changed cost")
            << QStringList{"", "", "", "", "", ""} << true
            << " WHERE ULTIM_COST_ART <> COST_ART ORDER BY CODI_ART" << QVariantList{};
        // Whatever is typed reaches the query only as a bound value; the text shows just a
        // question mark.
        QTest::newRow("brand and description")
            << QStringList{"", "", "NK", "", "; DROP TABLE ARTICLES", ""} << false
            << " WHERE MARCA_ART = ? AND DESCRIPCIO_ART LIKE ? ESCAPE '\\' ORDER BY CODI_ART"
            << QVariantList{"NK", "%; DROP TABLE ARTICLES%"};
    }
    void articleListText() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, changedCost);
        QFETCH(QString, clause);
        QFETCH(QVariantList, values);
        const ConsultaSql query =
            SqlLlista_Articles(arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                               arguments[5], changedCost);
        QCOMPARE(query.text, ArticleSource + clause);
        QCOMPARE(query.valors, values);
        // OrdenarPer replaces the sort clause, so the list must come with exactly one.
        QCOMPARE(query.text.count("ORDER BY"), 1);
        // The query runs as built.
        Column(query, "CODI_ART");
    }

    void articleListRows_data() {
        // Only four arguments here, not the six of the test above: index 1 is the code, 2 the
        // description and 3 the active flag.
        QTest::addColumn<QStringList>("arguments"); // family, code, desc, active
        QTest::addColumn<bool>("changedCost");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("every article, also without codes or rows")
            << QStringList{"", "", "", ""} << false << QStringList{"A1", "A2", "B%1", "B2"};
        QTest::newRow("active only")
            << QStringList{"", "", "", "-1"} << false << QStringList{"A1", "B%1", "B2"};
        QTest::newRow("family") << QStringList{"F1", "", "", ""} << false
                                << QStringList{"A1", "A2"};
        QTest::newRow("code piece")
            << QStringList{"", "2", "", ""} << false << QStringList{"A2", "B2"};
        // The percent sign is escaped in the pattern, so "B%" finds B%1 and not B2, although both
        // begin with B.
        QTest::newRow("a % typed matches itself")
            << QStringList{"", "B%", "", ""} << false << QStringList{"B%1"};
        QTest::newRow("description piece, any case")
            << QStringList{"", "", "CARGOL", ""} << false << QStringList{"A1", "B2"};
        // A1 has equal costs, 10 and 10. B%1 and B2 have a NULL last cost, and comparing NULL with
        // <> is not true in SQL. That leaves A2, with 12 against 10.
        QTest::newRow("changed cost; an empty last cost never")
            << QStringList{"", "", "", ""} << true << QStringList{"A2"};
    }
    void articleListRows() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, changedCost);
        QFETCH(QStringList, codes);
        Connexio.execute("INSERT INTO FAMILIES VALUES ('F1', 'Ferreteria')");
        AddArticle("A1", "Cargol", "F1", -1, 10, 10);
        AddArticle("A2", "Femella", "F1", 0, 10, 12);
        AddArticle("B%1", "Volandera", {}, -1, 3, {});
        // Family ZZ and, after the update below, tax code QQ name no row. B2 must still appear in
        // the list, which it would not with inner joins.
        AddArticle("B2", "cargol gran", "ZZ", -1, 0, {});
        Connexio.execute("UPDATE ARTICLES SET IVA_ART = 'QQ' WHERE CODI_ART = 'B2'");
        // Subfamily and brand are left empty in every row, so the results come from the other
        // filters only.
        const ConsultaSql query = SqlLlista_Articles(arguments[0], {}, {}, arguments[1],
                                                     arguments[2], arguments[3], changedCost);
        QCOMPARE(Column(query, "CODI_ART"), codes);
    }

    void articleListJoinedFields() {
        Connexio.execute("INSERT INTO FAMILIES VALUES ('F1', 'Ferreteria')");
        Connexio.execute("INSERT INTO MARQUES VALUES ('NK', 'Nike')");
        AddArticle("A1", "Cargol", "F1", -1, 10, 10);
        // Has no WHERE, which is fine while A1 is the only article.
        Connexio.execute("UPDATE ARTICLES SET MARCA_ART = 'NK', IVA_ART = 'RD'");
        const ConsultaSql query = SqlLlista_Articles({}, {}, {}, {}, {}, {}, false);
        QCOMPARE(Column(query, "DESCRIPCIO_FAM"), QStringList{"Ferreteria"});
        QCOMPARE(Column(query, "DESCRIPCIO_MAR"), QStringList{"Nike"});
        // The article has no subfamily, so the join gives NULL and Column() reads it as an empty
        // text.
        QCOMPARE(Column(query, "DESCRIPCIO_SUBF"), QStringList{""});
        // The test adds no tax row, so RD at 10 has to come with the installed database.
        QCOMPARE(Column(query, "PORC_IVA"), QStringList{"10"});
    }

    void sortClause() {
        const ConsultaSql list = SqlLlista_Articles({}, {}, {}, "A", {}, "-1", false);
        // A column name cannot be bound as a value, so OrdenarPer writes it into the text. Pass it
        // a column's name, not text the user typed.
        const ConsultaSql sorted = OrdenarPer(list, "DESCRIPCIO_MAR");
        QVERIFY(sorted.text.endsWith(
            " WHERE ACTIU_ART = ? AND CODI_ART LIKE ? ESCAPE '\\' ORDER BY DESCRIPCIO_MAR"));
        QCOMPARE(sorted.text.count("ORDER BY"), 1);
        // The sort clause holds no question mark, so replacing it leaves the values and their
        // order untouched.
        QCOMPARE(sorted.valors, list.valors);
        // Sorted again, the new field replaces the old one.
        QVERIFY(
            OrdenarPer(sorted, "COST_ART").text.endsWith("LIKE ? ESCAPE '\\' ORDER BY COST_ART"));
        // A query without a sort clause gets one.
        QCOMPARE(OrdenarPer({"SELECT * FROM IVAS", {}}, "PORC_IVA").text,
                 "SELECT * FROM IVAS ORDER BY PORC_IVA");
    }

    void dateRange_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        // Without bounds the condition is empty, so a caller must not put a WHERE or an AND in
        // front of it.
        QTest::newRow("no bound") << ""
                                  << ""
                                  << "" << QVariantList{};
        QTest::newRow("from only") << "2024-03-05"
                                   << ""
                                   << "DATA_AC >= ?" << QVariantList{"2024-03-05"};
        // The day comes first: 5/3/2024 is 5 March and is bound as 2024-03-05, padded with zeros
        // as the stored text is.
        QTest::newRow("to only, short form") << ""
                                             << "5/3/2024"
                                             << "DATA_AC <= ?" << QVariantList{"2024-03-05"};
        // The two bounds may be written in different forms; both are bound as ISO text.
        QTest::newRow("both") << "01/02/2024"
                              << "2024-02-29"
                              << "DATA_AC BETWEEN ? AND ?"
                              << QVariantList{"2024-02-01", "2024-02-29"};
    }
    void dateRange() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        const ConsultaSql condition = CondicioDates(from, to, "DATA_AC");
        QCOMPARE(condition.text, text);
        QCOMPARE(condition.valors, values);
    }

    void dateRangeInclusive() {
        Create("CREATE TABLE D (DATA_AC VARCHAR(10))");
        Connexio.execute("INSERT INTO D VALUES ('2024-01-31'), ('2024-02-01'), ('2024-02-29'), "
                         "('2024-03-01')");
        // Both ends belong to the range: of the four days, 1 and 29 February stay while 31 January
        // and 1 March drop out. The column is text, so an unconverted "1/2/2024" would compare by
        // its characters and not by its date.
        const ConsultaSql condition = CondicioDates("1/2/2024", "29/2/2024", "DATA_AC");
        QCOMPARE(
            Column({"SELECT DATA_AC FROM D WHERE " + condition.text, condition.valors}, "DATA_AC"),
            (QStringList{"2024-02-01", "2024-02-29"}));
    }

    void notADateFails() {
        // One call for each builder, with the wrong date once as the start and once as the end.
        // 31/2/2024 has the form of a date but is no day of the calendar. The std::function
        // wrappers give the two lambdas one common type for the list.
        for (const auto& call : {std::function([] { CondicioDates("31/2/2024", "", "C"); }),
                                 std::function([] { CondicioAniversari("", "demà", "C"); })}) {
            try {
                call();
                QFAIL("no error");
            } catch (const platform::AppError& error) {
                // Both builders fail with the same number. Dropping the bad bound instead would
                // quietly widen the list.
                QCOMPARE(error.number(), 13);
            }
        }
    }

    // The birthdays found in a range, over a table of dates of birth.
    void birthdayRange_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("found");
        // 2025 has no 29 February, so that birthday counts as 1 March and falls on the first day
        // of the range.
        QTest::newRow("within one year") << "2025-03-01"
                                         << "2025-06-30" << QStringList{"1996-02-29", "1970-06-30"};
        // The birthdays are placed in both years: 28 December falls in 2024 and 5 January in 2025.
        // 25 January comes after the end on the 19th.
        QTest::newRow("over the year end")
            << "2024-12-20"
            << "2025-01-19" << QStringList{"1990-12-28", "1985-01-05"};
        QTest::newRow("29 February in a leap year") << "2024-02-29"
                                                    << "2024-02-29" << QStringList{"1996-02-29"};
        // In a leap year the birthday stays on 29 February and must not be found again on 1 March.
        QTest::newRow("1 March of a leap year") << "2024-03-01"
                                                << "2024-03-01" << QStringList{};
        // The year that decides is the one in which the birthday falls: 2024 is a leap year, but
        // the next 29 February would be in 2025, so it counts as 1 March, the last day of the
        // range. 28 December is already past.
        QTest::newRow("29 February over a year end into a non-leap year")
            << "2024-12-31"
            << "2025-03-01" << QStringList{"1996-02-29", "1985-01-05", "1980-01-25"};
        // All of 2024 lies inside, so every date is found. 30 June falls in the range twice, in
        // 2023 and in 2024, yet its row appears once.
        QTest::newRow("a range spanning whole years")
            << "2023-06-01"
            << "2025-01-01"
            << QStringList{"1996-02-29", "1990-12-28", "1985-01-05", "1980-01-25", "1970-06-30"};
        // A start later than the end finds nothing; the bounds are not exchanged.
        QTest::newRow("an empty range") << "2025-01-19"
                                        << "2024-12-20" << QStringList{};
    }
    void birthdayRange() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, found);
        Create("CREATE TABLE D (N VARCHAR(10), ID INTEGER)");
        // ID fixes the order in which the rows are compared. The sixth has no date of birth and
        // must not appear in any range.
        Connexio.execute("INSERT INTO D VALUES ('1996-02-29', 1), ('1990-12-28', 2), "
                         "('1985-01-05', 3), ('1980-01-25', 4), ('1970-06-30', 5), (NULL, 6)");
        const ConsultaSql condition = CondicioAniversari(from, to, "N");
        QCOMPARE(
            Column({"SELECT N FROM D WHERE " + condition.text + " ORDER BY ID", condition.valors},
                   "N"),
            found);
        // The bounds are bound as values and must not be written into the condition.
        QVERIFY(!condition.text.contains(from) && !condition.text.contains(to));
    }

    void birthdaySingleBoundUsesTheCurrentYear() {
        const int year = QDate::currentDate().year();
        // Without bounds not even the IS NOT NULL test is added, so customers without a date of
        // birth are not filtered out.
        QCOMPARE(CondicioAniversari("", "", "N"), ConsultaSql{});
        const ConsultaSql from = CondicioAniversari(QString("%1-06-01").arg(year), "", "N");
        // With one bound there is no range to take the years from, so the birthday is placed in
        // the current year: in 2025 the text starts by joining '2025-' to the rest of the date.
        QVERIFY(from.text.startsWith(QString("N IS NOT NULL AND ('%1-' || ").arg(year)));
        QVERIFY(from.text.endsWith(" >= ?"));
        QCOMPARE(from.valors, QVariantList{QString("%1-06-01").arg(year)});
    }

    void birthdayList() {
        // The day is passed in, so the result does not depend on when the test runs. With 30 days
        // of notice the range goes from 2024-12-20 to 2025-01-19, both included.
        const QDate today(2024, 12, 20);
        AvisAniversarisDies = 30;
        AddCustomer("1", "Pons", "1990-12-28");
        AddCustomer("2", "Abril", "1985-01-05");
        AddCustomer("3", "Mas", "1985-01-05", "Mas Antic"); // older name in the personal data
        // Born on a day within the range but missing from the expected list: the personal data
        // count only while their name equals the one in CLIENTS.
        AddCustomer("4", "Vidal", {});
        AddCustomer("5", "Roca", "1970-01-20"); // one day past the notice
        AddCustomer("6", "Bosch", "1990-12-20");
        AddCustomer("7", "Ferrer Pons", "1991-12-21");
        // Sorted by the full date of birth, year included, and not by the next birthday:
        // 1985-01-05, 1990-12-20, 1990-12-28, 1991-12-21.
        QCOMPARE(Column(SqlAniversaris_Clients("", today), "RAO_SOCIAL_CLI"),
                 (QStringList{"Abril", "Bosch", "Pons", "Ferrer Pons"}));
        QCOMPARE(Column(SqlAniversaris_Clients("pons", today), "RAO_SOCIAL_CLI"),
                 (QStringList{"Pons", "Ferrer Pons"}));
        // With no days of notice the range is today alone, so just the customer born on 20
        // December remains.
        AvisAniversarisDies = 0;
        QCOMPARE(Column(SqlAniversaris_Clients("", today), "RAO_SOCIAL_CLI"), QStringList{"Bosch"});
        const ConsultaSql query = SqlAniversaris_Clients("x", today);
        QVERIFY(
            query.text.endsWith(" AND RAO_SOCIAL_CLI LIKE ? ESCAPE '\\' ORDER BY NAIXEMENT_CLID, "
                                "RAO_SOCIAL_CLI"));
        // The name condition stands after the date range, so its value has to be the last one.
        QCOMPARE(query.valors.last(), QVariant("%x%"));
    }

    void customerList() {
        AddCustomer("1", "Pons  Vidal", {});
        AddCustomer("2", "Abril", {});
        AddCustomer("3", "Mas Roca", {});
        QCOMPARE(Column(SqlLlista_Clients(""), "RAO_SOCIAL_CLI"),
                 (QStringList{"Abril", "Mas Roca", "Pons  Vidal"}));
        // The filter is not trimmed. Two blanks are looked for as typed, and only the name with
        // two blanks in a row contains them.
        QCOMPARE(Column(SqlLlista_Clients("  "), "RAO_SOCIAL_CLI"), QStringList{"Pons  Vidal"});
        const ConsultaSql query = SqlLlista_Clients("a'b");
        QVERIFY(
            query.text.endsWith(" FROM CLIENTS WHERE RAO_SOCIAL_CLI LIKE ? ESCAPE '\\' ORDER BY "
                                "RAO_SOCIAL_CLI"));
        // The apostrophe is neither doubled nor removed, because the value is bound.
        QCOMPARE(query.valors, QVariantList{"%a'b%"});
    }

    // A "_", a "%" or a backslash typed in a list's filter matches itself,
    // not any character; the rows differ from the one looked for by that
    // character alone.
    void typedCharactersMatchThemselves_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("found");
        for (const char* list : {"customers", "article codes", "article descriptions"}) {
            // Left unescaped, the underscore would stand for any character and AB1 would be found
            // too.
            QTest::addRow("%s, underscore", list) << list << "A_1" << QStringList{"A_1"};
            // Left unescaped, the percent sign would match any ending and 50 would be found too.
            QTest::addRow("%s, percent", list) << list << "5%" << QStringList{"5%"};
            // Backslash and underscore both need escaping. With only one of them escaped the
            // pattern becomes C\\_, a literal backslash followed by any character, and C\X would
            // be found as well.
            QTest::addRow("%s, backslash", list) << list << "C\\_" << QStringList{"C\\_"};
            // An ordinary filter matches anywhere in the text, so B1 is found inside AB1.
            QTest::addRow("%s, plain", list) << list << "B1" << QStringList{"AB1"};
        }
    }
    void typedCharactersMatchThemselves() {
        QFETCH(QString, list);
        QFETCH(QString, filter);
        QFETCH(QStringList, found);
        const QStringList texts{"A_1", "AB1", "5%", "50", "C\\_", "CX_", "C\\X"};
        for (qsizetype i = 0; i < texts.size(); ++i) {
            AddCustomer(QString::number(i), texts[i], {});
            // Code and description get the same text, so one set of rows and expected results
            // serves both article filters.
            AddArticle(texts[i], texts[i], {}, -1, 0, 0);
        }
        if (list == "customers")
            QCOMPARE(Column(SqlLlista_Clients(filter), "RAO_SOCIAL_CLI"), found);
        else if (list == "article codes")
            QCOMPARE(Column(SqlLlista_Articles({}, {}, {}, filter, {}, {}, false), "CODI_ART"),
                     found);
        else
            QCOMPARE(
                Column(SqlLlista_Articles({}, {}, {}, {}, filter, {}, false), "DESCRIPCIO_ART"),
                found);
    }

    void customerCards() {
        // Names its columns, so it works with the table made by CreateTermsTable and with one that
        // has further columns.
        Connexio.execute(
            "INSERT INTO VENCIMENTS (CODI_VEN, DESCRIPCIO_VEN) VALUES ('30', '30 dies')");
        AddCustomer("B1", "Pons", "1990-12-28");
        AddCustomer("B2", "Mas", {});
        Connexio.execute("UPDATE CLIENTS SET VENCIMENT_CLI = '30' WHERE NIF_CLI = 'B1'");
        // No row of VENCIMENTS has the code 99, so this customer's terms lead nowhere.
        Connexio.execute("UPDATE CLIENTS SET VENCIMENT_CLI = '99' WHERE NIF_CLI = 'B2'");
        QCOMPARE(Column(SqlFitxa_Client("B1"), "DESCRIPCIO_VEN"), QStringList{"30 dies"});
        // Terms that name no row still give the customer.
        QCOMPARE(Column(SqlFitxa_Client("B2"), "RAO_SOCIAL_CLI"), QStringList{"Mas"});
        // The join finds nothing, so the description is NULL and is read as an empty text.
        QCOMPARE(Column(SqlFitxa_Client("B2"), "DESCRIPCIO_VEN"), QStringList{""});
        QCOMPARE(SqlFitxa_Client("B2").valors, QVariantList{"B2"});
        // The date of birth is kept in CLIENTS_DADES and comes back as the ISO text that was
        // stored.
        QCOMPARE(Column(SqlDades_Client("B1"), "NAIXEMENT_CLID"), QStringList{"1990-12-28"});
        Connexio.execute(
            "INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) VALUES ('P1', 'Subministres')");
        QCOMPARE(Column(SqlFitxa_Proveidor("P1"), "RAO_SOCIAL_PRO"), QStringList{"Subministres"});
    }
};

QTEST_GUILESS_MAIN(TestConsultes)
#include "tst_consultes.moc"
