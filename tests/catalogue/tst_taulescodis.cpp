// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "catalogue/rules/M_Families.h"
#include "catalogue/rules/M_IVA.h"
#include "catalogue/rules/M_Marques.h"
#include "catalogue/rules/M_Subfamilies.h"
#include "core/Principal.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>

namespace {

// Runs the same checks on four code tables (brands, families, subfamilies and VAT types), then
// further ones on the VAT types alone. A Module ties a table's SQL names to the functions under
// test, so one test body serves every table: the _data methods supply a table name and moduleNamed
// turns it into a Module. The tests share the global connection and the global language, so init
// gives each data row a newly opened ProgramFolder and resets the language. Rows are written and
// counted by direct SQL, which keeps the checks apart from the functions they check.
struct Module {
    // The names are pasted into the SQL text as they stand. articleColumn is the column of
    // ARTICLES that refers to this table's code.
    QString table, codeColumn, descriptionColumn, articleColumn;
    std::function<QString(const QString&)> pregunta;
    std::function<void(const QString&)> esborrar;
    std::function<QString(const QString&)> descripcio;
    std::function<bool(const QString&)> enUs;
};

// The initialisers follow the order of Module's fields. pregunta and descripcio have the same
// signature, so swapping them would still compile and only show up as failing tests.
Module moduleNamed(const QString& name) {
    if (name == "MARQUES")
        return {
            name,           "CODI_MAR",       "DESCRIPCIO_MAR", "MARCA_ART", PreguntaEsborrar_Marca,
            Esborrar_Marca, Descripcio_Marca, EnUs_Marca};
    if (name == "FAMILIES")
        return {name,
                "CODI_FAM",
                "DESCRIPCIO_FAM",
                "FAMILIA_ART",
                PreguntaEsborrar_Familia,
                Esborrar_Familia,
                Descripcio_Familia,
                EnUs_Familia};
    if (name == "SUBFAMILIES")
        return {name,
                "CODI_SUBF",
                "DESCRIPCIO_SUBF",
                "SUBFAMILIA_ART",
                PreguntaEsborrar_Subfamilia,
                Esborrar_Subfamilia,
                Descripcio_Subfamilia,
                EnUs_Subfamilia};
    // Reached by every name not matched above. The tests pass "IVAS", but a misspelt name would
    // also get the VAT functions, with its own text as the table.
    return {name,         "CODI_IVA",     "DESC_IVA", "IVA_ART", PreguntaEsborrar_Iva,
            Esborrar_Iva, Descripcio_Iva, EnUs_Iva};
}

// The code is bound, so X' is passed as it is, without the doubled apostrophe that SQL literals
// need.
int rows(const Module& m, const QString& code) {
    return Connexio
        .scalar("SELECT COUNT(*) FROM " + m.table + " WHERE " + m.codeColumn + " = ?", {code})
        .toInt();
}

} // namespace

class TestTaulesCodis : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // Qt Test calls this before each data row too, so what one row inserts or deletes can't reach
    // the next.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
    }
    // Runs after a failed check as well. Without it the old folder would still exist while init
    // builds the new one, as the assignment frees it only afterwards.
    void cleanup() { folder_.reset(); }

    void modules_data() {
        QTest::addColumn<QString>("table");
        // Indexed by IdiomaActual, so the order of the three texts matters.
        QTest::addColumn<QStringList>("questions"); // Catalan, Spanish, English
        // The apostrophe after X belongs to the code X' and is not a closing quote.
        QTest::newRow("brands") << "MARQUES"
                                << QStringList{"Segur d'esborrar la marca X' ?",
                                               "¿Seguro de eliminar la marca X' ?",
                                               "Are you sure to delete the brand X' ?"};
        QTest::newRow("families") << "FAMILIES"
                                  << QStringList{"Segur d'esborrar la família X' ?",
                                                 "¿Seguro de eliminar la familia X' ?",
                                                 "Are you sure to delete the family X' ?"};
        QTest::newRow("subfamilies") << "SUBFAMILIES"
                                     << QStringList{"Segur d'esborrar la subfamília X' ?",
                                                    "¿Seguro de eliminar la subfamilia X' ?",
                                                    "Are you sure to delete the subfamily X' ?"};
        QTest::newRow("VAT types") << "IVAS"
                                   << QStringList{"Segur d'esborrar el tipus d'IVA X' ?",
                                                  "¿Seguro de eliminar el tipo de IVA X' ?",
                                                  "Are you sure to delete VAT type X' ?"};
    }

    // Each module's question is in the user's language; once the user has said
    // OK (the window asks), a code that an article uses is left without a word
    // and a free one goes; codes with an apostrophe included.
    void modules() {
        QFETCH(QString, table);
        QFETCH(QStringList, questions);
        const Module m = moduleNamed(table);
        // 'X''' is the SQL literal for X'. Y has a NULL description, to be read back as empty
        // text.
        Connexio.execute("INSERT INTO " + m.table + " (" + m.codeColumn + ", " +
                         m.descriptionColumn + ") VALUES ('X''', 'Descr'), ('Y', NULL)");
        // The article holds the code in lower case, so the in-use check below passes only if
        // letter case is ignored.
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, " + m.articleColumn +
                         ") VALUES ('A1', 'x''')");
        QCOMPARE(m.descripcio("X'"), QString("Descr"));
        QCOMPARE(m.descripcio("Y"), QString());
        QCOMPARE(m.descripcio("NONE"), QString());
        QVERIFY(m.enUs("X'"));
        QVERIFY(!m.enUs("Y"));

        CaughtNotices notices;
        // Language 3 has no text: the question must be empty, and the condition keeps the index
        // inside the list. Deleting on each pass shows that the refusal doesn't depend on the
        // language.
        for (int language = 0; language < 4; ++language) {
            IdiomaActual = language;
            QCOMPARE(m.pregunta("X'"), language < 3 ? questions[language] : QString());
            m.esborrar("X'");
        }
        QCOMPARE(rows(m, "X'"), 1); // in use: left without a word

        IdiomaActual = 0;
        m.esborrar("Y");
        QCOMPARE(rows(m, "Y"), 0);
        // Covers all five deletions, the four refused and the one carried out.
        QCOMPARE(notices.count(), 0);
    }

    // One row per code: an empty or repeated code (letter case ignored) is
    // refused, so that the article list's joins give one row per article.
    void codesAreUniqueAndNotEmpty_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("brands") << "MARQUES";
        QTest::newRow("families") << "FAMILIES";
        QTest::newRow("subfamilies") << "SUBFAMILIES";
        QTest::newRow("VAT types") << "IVAS";
    }
    void codesAreUniqueAndNotEmpty() {
        QFETCH(QString, table);
        const Module m = moduleNamed(table);
        const QString insert = "INSERT INTO " + m.table + " (" + m.codeColumn + ") VALUES (?)";
        // This insert succeeds with the code column alone, so the failures below come from the
        // code values.
        Connexio.execute(insert, {"AB"});
        // In turn: a repeat in other letter case, empty, only spaces, and NULL.
        for (const QVariant& code : {QVariant("ab"), QVariant(""), QVariant("  "), QVariant()})
            QVERIFY_THROWS_EXCEPTION(platform::AppError, Connexio.execute(insert, {code}));
    }

    void defaultVatTypes() {
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM IVAS").toInt(), 4);
        QCOMPARE(Descripcio_Iva("GN"), QString("General"));
        QCOMPARE(Connexio.scalar("SELECT RE_IVA FROM IVAS WHERE CODI_IVA = 'GN'").toDouble(), 5.2);
    }

    void vatTypeByPercentageAndCode_data() {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QString>("code");
        QTest::newRow("general") << 21.0 << "GN";
        QTest::newRow("reduced") << 10.0 << "RD";
        // Not a default type: the test inserts it. Rounding down to 10 would give RD instead.
        QTest::newRow("fractional") << 10.5 << "FR";
        // Zero is a percentage with its own type, unlike 7, which no type has and which gives an
        // empty code.
        QTest::newRow("exempt") << 0.0 << "EX";
        QTest::newRow("none") << 7.0 << "";
    }
    void vatTypeByPercentageAndCode() {
        QFETCH(double, percentage);
        QFETCH(QString, code);
        // The decimal separator of the workstation plays no part.
        QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        // There is no column list, so the values must follow the table's column order.
        Connexio.execute("INSERT INTO IVAS VALUES ('FR', 'Fraccionari', 10.5, 1)");
        QCOMPARE(CodiIva_Percentatge(percentage), code);
        // Stored as FR and found as fr.
        QCOMPARE(Descripcio_Iva("fr"), QString("Fraccionari"));
        // The default locale belongs to the whole process, so it is put back for later tests.
        QLocale::setDefault(QLocale::c());
    }

    // A VAT type that only the footer of one kind of document names is in use.
    void vatTypeUsedOnlyByAFooter_data() {
        QTest::addColumn<QString>("footer");
        // Completes the column names: PP gives TIPUS_IVA_PP.
        QTest::addColumn<QString>("suffix");
        QTest::newRow("quote") << "PRESSUPOSTPEU"
                               << "PP";
        QTest::newRow("order") << "COMANDAPEU"
                               << "CP";
        QTest::newRow("delivery note") << "ALBARAPEU"
                                       << "AP";
        QTest::newRow("invoice") << "FACTURAPEU"
                                 << "FP";
        QTest::newRow("purchase note") << "ALBCOMPRAPEU"
                                       << "ACP";
    }
    void vatTypeUsedOnlyByAFooter() {
        QFETCH(QString, footer);
        QFETCH(QString, suffix);
        AddReferringRow(footer, {{"NUMALB_" + suffix, 1},
                                 {"EMPRESA_" + suffix, "B0000001"},
                                 {"TIPUS_IVA_" + suffix, "SR"},
                                 {"PORC_IVA_" + suffix, 4}});
        QVERIFY(EnUs_Iva("SR"));
        // EX is the counter-example: no footer names it, so it must be free and its deletion must
        // succeed.
        QVERIFY(!EnUs_Iva("EX"));
        CaughtNotices notices;
        Esborrar_Iva("SR");
        Esborrar_Iva("EX");
        QCOMPARE(notices.count(), 0);
        // A description that can still be read shows that the row was kept; an empty one shows
        // that EX has gone.
        QCOMPARE(Descripcio_Iva("SR"), QString("Superreduït"));
        QCOMPARE(Descripcio_Iva("EX"), QString());
    }
};

// Runs without a GUI application, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestTaulesCodis)
#include "tst_taulescodis.moc"
