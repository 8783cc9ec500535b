// Engines: SQLite and PostgreSQL
#include "catalogue/M_Families.h"
#include "catalogue/M_IVA.h"
#include "catalogue/M_Marques.h"
#include "catalogue/M_Subfamilies.h"
#include "core/Principal.h"
#include "platform_ui/dialogs.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

struct Module {
    QString table, codeColumn, descriptionColumn, articleColumn;
    std::function<void(const QString&)> esborrar;
    std::function<QString(const QString&)> descripcio;
    std::function<bool(const QString&)> enUs;
};

Module moduleNamed(const QString& name) {
    if (name == "MARQUES")
        return {name,           "CODI_MAR",       "DESCRIPCIO_MAR", "MARCA_ART",
                Esborrar_Marca, Descripcio_Marca, EnUs_Marca};
    if (name == "FAMILIES")
        return {name,          "CODI_FAM",       "DESCRIPCIO_FAM",
                "FAMILIA_ART", Esborrar_Familia, Descripcio_Familia,
                EnUs_Familia};
    if (name == "SUBFAMILIES")
        return {name,
                "CODI_SUBF",
                "DESCRIPCIO_SUBF",
                "SUBFAMILIA_ART",
                Esborrar_Subfamilia,
                Descripcio_Subfamilia,
                EnUs_Subfamilia};
    return {name, "CODI_IVA", "DESC_IVA", "IVA_ART", Esborrar_Iva, Descripcio_Iva, EnUs_Iva};
}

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
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
    }
    void cleanup() { folder_.reset(); }

    void modules_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("questions"); // Catalan, Spanish, English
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

    // Each module asks in the user's language, leaves a code that an article
    // uses, and deletes a free one; codes with an apostrophe included.
    void modules() {
        QFETCH(QString, table);
        QFETCH(QStringList, questions);
        const Module m = moduleNamed(table);
        Connexio.execute("INSERT INTO " + m.table + " (" + m.codeColumn + ", " +
                         m.descriptionColumn + ") VALUES ('X''', 'Descr'), ('Y', NULL)");
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, " + m.articleColumn +
                         ") VALUES ('A1', 'x''')");
        QCOMPARE(m.descripcio("X'"), QString("Descr"));
        QCOMPARE(m.descripcio("Y"), QString());
        QCOMPARE(m.descripcio("NONE"), QString());
        QVERIFY(m.enUs("X'"));
        QVERIFY(!m.enUs("Y"));

        ScriptedDialogs boxes;
        for (int language = 0; language < 4; ++language) {
            IdiomaActual = language;
            boxes.answer(dialogs::Ok);
            m.esborrar("X'");
        }
        QCOMPARE(boxes.count(), 4);
        for (int language = 0; language < 3; ++language)
            QCOMPARE(boxes.shown()[language].text, questions[language]);
        QCOMPARE(boxes.shown()[3].text, QString());
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(rows(m, "X'"), 1); // in use: left without a word

        IdiomaActual = 0;
        boxes.answer(dialogs::Cancel);
        m.esborrar("Y");
        QCOMPARE(rows(m, "Y"), 1);
        boxes.answer(dialogs::Ok);
        m.esborrar("Y");
        QCOMPARE(rows(m, "Y"), 0);
        QCOMPARE(boxes.count(), 6);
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
        Connexio.execute(insert, {"AB"});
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
        QTest::newRow("fractional") << 10.5 << "FR";
        QTest::newRow("exempt") << 0.0 << "EX";
        QTest::newRow("none") << 7.0 << "";
    }
    void vatTypeByPercentageAndCode() {
        QFETCH(double, percentage);
        QFETCH(QString, code);
        // The decimal separator of the workstation plays no part.
        QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        Connexio.execute("INSERT INTO IVAS VALUES ('FR', 'Fraccionari', 10.5, 1)");
        QCOMPARE(CodiIva_Percentatge(percentage), code);
        QCOMPARE(Descripcio_Iva("fr"), QString("Fraccionari"));
        QLocale::setDefault(QLocale::c());
    }

    void vatTypeUsedOnlyByAFooter() {
        AddReferringRow("ALBARAPEU", {{"TIPUS_IVA_AP", "SR"}, {"PORC_IVA_AP", 4}});
        QVERIFY(EnUs_Iva("SR"));
        QVERIFY(!EnUs_Iva("EX"));
        ScriptedDialogs boxes;
        Esborrar_Iva("SR");
        Esborrar_Iva("EX");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(Descripcio_Iva("SR"), QString("Superreduït"));
        QCOMPARE(Descripcio_Iva("EX"), QString());
    }
};

QTEST_MAIN(TestTaulesCodis)
#include "tst_taulescodis.moc"
