// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "core/Principal.h"
#include "partners/rules/M_Proveidors.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/rules/CaughtNotices.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Pads to ten digits: Code(3) is "0000000003".
QString Code(int n) {
    return QString::number(n).rightJustified(10, QLatin1Char('0'));
}

// Fills just the key and the name; the other columns keep what the table gives them, which
// supplierBlock() relies on.
void AddSupplier(const QString& nif, const QString& name = QStringLiteral("Fustes Pla")) {
    Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) VALUES (?, ?)", {nif, name});
}

bool Exists(const QString& nif) {
    // COUNT(*) returns a row even when nothing matches, so an absent supplier reads as 0.
    return Connexio.scalar("SELECT COUNT(*) FROM PROVEIDORS WHERE NIF_PRO = ?", {nif}).toInt() > 0;
}

} // namespace

// Calls the supplier rules directly, with no window, and checks their results, the notices they
// raise and the rows they leave. Each test has a program folder of its own.
class TestProveidors : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        // The language is a global that the deletion question test changes; the names expected in
        // create() are the Catalan ones.
        IdiomaActual = 0;
    }
    void cleanup() { folder_.reset(); }

    void create_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty table") << QStringList{} << Code(1);
        // The lowest free number is taken, not the one after the highest: with 1 and 3 in use the
        // result is 2.
        QTest::newRow("suppliers 1 and 3") << QStringList{Code(1), Code(3)} << Code(2);
        // A key that is not a padded number does not take part in the numbering.
        QTest::newRow("a real tax number") << QStringList{"B12345678"} << Code(1);
    }
    void create() {
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        for (const QString& key : keys)
            AddSupplier(key);
        QCOMPARE(Crear_Proveidor(), expected);
        QCOMPARE(RaoSocial_Proveidor(expected), "Proveïdor" + expected);
        // Position 3 of the block is the trade name, so a new supplier gets the same provisional
        // text there as in its registered name.
        QCOMPARE(LlegirProveidor_Nif(expected)[3], "Proveïdor" + expected);
        QCOMPARE(AplicaIVA_Proveidor(expected), 1);
        // The post code of a new supplier must be NULL and not an empty text.
        QVERIFY(Connexio.scalar("SELECT CP_PRO FROM PROVEIDORS WHERE NIF_PRO = ?", {expected})
                    .isNull());
    }

    void keyIsUniqueAndNotEmpty() {
        AddSupplier("B1");
        // "b1" clashes with the stored "B1", so the key ignores case; a blank, an empty text and
        // NULL are refused as well.
        for (const QVariant& nif : {QVariant("b1"), QVariant(""), QVariant(" "), QVariant()})
            QVERIFY_THROWS_EXCEPTION(
                platform::AppError,
                Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO) VALUES (?)", {nif}));
    }

    void deletion_data() {
        QTest::addColumn<bool>("purchaseNote");
        QTest::addColumn<bool>("article");
        QTest::newRow("free") << false << false;
        QTest::newRow("purchase note only") << true << false;
        QTest::newRow("article only") << false << true;
        QTest::newRow("both") << true << true;
    }
    // Once the user has said OK (the window asks): a supplier that a purchase
    // note or an article names stays without a word.
    void deletion() {
        QFETCH(bool, purchaseNote);
        QFETCH(bool, article);
        AddSupplier("B1");
        AddSupplier("B2");
        if (purchaseNote)
            AddReferringRow("ALBCOMPRACAP", "PROVEIDOR_ACC", "B1");
        // The article names the supplier in lower case and must still count as using B1.
        if (article)
            Connexio.execute("INSERT INTO ARTICLES (CODI_ART, PROVEIDOR_ART) VALUES ('A1', 'b1')");
        QCOMPARE(EnUs_Proveidor("B1"), purchaseNote || article);
        CaughtNotices notices;
        // Puts no question itself: it repeats the in-use check and either deletes or leaves the
        // row, silently in both cases.
        Esborrar_Proveidor("B1");
        QCOMPARE(notices.count(), 0);
        QCOMPARE(Exists("B1"), purchaseNote || article);
        // A second supplier shows that the deletion is limited to the key given.
        QVERIFY(Exists("B2"));
    }

    void deletionQuestionInTheUsersLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("Catalan") << 0 << "Segur d'esborrar el Proveïdor B'1 ?";
        QTest::newRow("Spanish") << 1 << "¿Seguro de eliminar el Proveedor B'1 ?";
        QTest::newRow("English") << 2 << "Are you sure to delete Provider B'1 ?";
    }
    void deletionQuestionInTheUsersLanguage() {
        QFETCH(int, language);
        QFETCH(QString, question);
        // The apostrophe in the key would end a text pasted into an SQL statement, so both the
        // question and the deletion must cope with it.
        AddSupplier("B'1");
        IdiomaActual = language;
        QCOMPARE(PreguntaEsborrar_Proveidor("B'1"), question);
        Esborrar_Proveidor("B'1");
        QVERIFY(!Exists("B'1"));
    }

    // A failing in-use check is told as number, "-" and description, and
    // deletes nothing.
    void aFailingCheckDeletesNothing() {
        AddSupplier("B1");
        // The table is made again without PROVEIDOR_ACC, the column the in-use check looks at, so
        // that check fails with a database error on either engine.
        if (Connexio.hasTable("ALBCOMPRACAP"))
            Connexio.execute("DROP TABLE ALBCOMPRACAP");
        Connexio.execute("CREATE TABLE ALBCOMPRACAP (NUMALB_ACC INTEGER)");
        CaughtNotices notices;
        Esborrar_Proveidor("B1");
        QCOMPARE(notices.count(), 1);
        // The pattern fixes the form and not the wording, which depends on the engine: an optional
        // minus, digits, "-" and a description that does not start with a space.
        QVERIFY2(QRegularExpression("^-?\\d+-\\S").match(notices.last().text).hasMatch(),
                 qPrintable(notices.last().text));
        QCOMPARE(notices.last().icon, platform::notices::Icon::Critical);
        QCOMPARE(notices.last().title, QString("Pelvanor"));
        QVERIFY(Exists("B1"));
    }

    void readingAnUnknownSupplier() {
        QCOMPARE(RaoSocial_Proveidor("NONE"), QString());
        // An unknown key is no error: the readers return an empty name, an empty block and 0.
        QCOMPARE(LlegirProveidor_Nif("NONE"), BlocProveidor{});
        QCOMPARE(AplicaIVA_Proveidor("NONE"), 0);
    }

    void supplierBlock() {
        AddSupplier("B1", "Fustes Pla SL");
        // Post code and town share position 5, joined by a space, which is why that position holds
        // " " when both are missing.
        QCOMPARE(LlegirProveidor_Nif("B1"),
                 (BlocProveidor{"", "B1", "Fustes Pla SL", "", "", " ", ""}));
        // There is no WHERE because B1 is the single row. COMPTE_PRO is filled too, yet the last
        // position of the block must stay empty.
        Connexio.execute("UPDATE PROVEIDORS SET NOM_COMERCIAL_PRO = 'Fustes', "
                         "ADREÇA_PRO = 'Riu, 8', CP_PRO = '08500', LOCALITAT_PRO = 'Vic', "
                         "COMPTE_PRO = 'ES00'");
        // Asked for as "b1", the block gives the key as it is stored, "B1".
        QCOMPARE(LlegirProveidor_Nif("b1"),
                 (BlocProveidor{"", "B1", "Fustes Pla SL", "Fustes", "Riu, 8", "08500 Vic", ""}));
    }

    void vatRegime_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        // Yes is stored as -1 but returned as 1; NULL counts as no.
        QTest::newRow("yes") << QVariant(-1) << 1;
        QTest::newRow("no") << QVariant(0) << 0;
        QTest::newRow("Null") << QVariant() << 0;
    }
    void vatRegime() {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, IVA_PRO) VALUES ('B1', ?)", {stored});
        QCOMPARE(AplicaIVA_Proveidor("B1"), expected);
    }
};

// The guiless main creates no widget application, which is enough as these tests open no windows.
QTEST_GUILESS_MAIN(TestProveidors)
#include "tst_proveidors.moc"
