// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "core/Principal.h"
#include "partners/rules/M_CP.h"
#include "partners/rules/M_Venciments.h"
#include "support/ProgramFolder.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>

// Checks the rules behind postal codes, payment forms and terms straight against a database, with
// no window involved. Qt Test runs init and cleanup around every test function and every data row,
// so each run starts from the same few rows. The _data functions run before init, so the SQL in
// them is plain text that the matching test executes later. Where one test serves three tables,
// its taula column picks the function to call. Questions and deletions are separate calls, and the
// test plays the window that links them.
class TestCodisPartners : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    static int count(const QString& sql) { return Connexio.scalar(sql).toInt(); }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        // The deleting test changes this global, so each run starts again from 0, which gives the
        // Catalan questions.
        IdiomaActual = 0;
        // Code 08001 has two rows, one without a town, because a code may repeat as long as the
        // town differs. No firm is added here, so the postal codes start out free.
        Connexio.execute("INSERT INTO CP (CP_CP, LOCALITAT_CP) VALUES ('17001', 'Girona'), "
                         "('25001', 'Lleida'), ('08001', NULL), ('08001', 'Barcelona')");
        Connexio.execute("INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES "
                         "('TR', 'Transferència'), ('EF', 'Efectiu')");
        // Term 30 names its form as 'tr' while the form is stored as 'TR', so the in-use check on
        // forms has to ignore case. EF stays free.
        Connexio.execute("INSERT INTO VENCIMENTS (CODI_VEN, DESCRIPCIO_VEN, DIES_VEN, "
                         "TERMINIS_VEN, FP_VEN) VALUES ('30', '30 dies', 30, 1, 'tr'), "
                         "('NO', NULL, 0, 0, NULL)");
    }
    void cleanup() { folder_.reset(); }

    void townOfACode_data() {
        QTest::addColumn<QString>("codi");
        QTest::addColumn<QString>("localitat");
        QTest::newRow("one town") << "17001"
                                  << "Girona";
        QTest::newRow("no row") << "99999"
                                << "";
        QTest::newRow("empty code") << ""
                                    << "";
    }
    void townOfACode() {
        QFETCH(QString, codi);
        QFETCH(QString, localitat);
        // QCOMPARE takes a null QString and an empty one as equal, so either passes for a code
        // with no row.
        QCOMPARE(Localitat_CP(codi), localitat);
    }

    void aCodeWhoseFirstRowHasNoTownGivesAnEmptyTown() {
        // Leaves 08001 with just its Null town; with both rows there, the result would depend on
        // which of them is read.
        Connexio.execute("DELETE FROM CP WHERE LOCALITAT_CP = 'Barcelona'");
        QCOMPARE(Localitat_CP("08001"), QString());
    }

    void descriptionOfATerm_data() {
        QTest::addColumn<QString>("codi");
        QTest::addColumn<QString>("descripcio");
        QTest::newRow("stored") << "30"
                                << "30 dies";
        // A stored Null and a missing row must both come out as an empty description.
        QTest::newRow("Null description") << "NO"
                                          << "";
        QTest::newRow("no row") << "60"
                                << "";
    }
    void descriptionOfATerm() {
        QFETCH(QString, codi);
        QFETCH(QString, descripcio);
        QCOMPARE(Descripcio_Venciment(codi), descripcio);
    }

    void inUse_data() {
        QTest::addColumn<QString>("taula");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("codi");
        QTest::addColumn<bool>("enUs");
        QTest::newRow("postal code of a firm")
            << "CP"
            << "INSERT INTO EMPRESES (NIF_EMP, CP_EMP) VALUES ('B1', '17001')"
            << "17001" << true;
        // The firm holds 'ab1' and the check is asked about 'AB1', so the match has to ignore
        // case.
        QTest::newRow("postal code of a firm, other case")
            << "CP"
            << "INSERT INTO EMPRESES (NIF_EMP, CP_EMP) VALUES ('B1', 'ab1')"
            << "AB1" << true;
        QTest::newRow("postal code free") << "CP"
                                          << ""
                                          << "17001" << false;
        // Needs no extra row, since term 30 from init already uses this form.
        QTest::newRow("payment form of a term") << "FP"
                                                << ""
                                                << "TR" << true;
        QTest::newRow("payment form free") << "FP"
                                           << ""
                                           << "EF" << false;
        QTest::newRow("term free") << "VEN"
                                   << ""
                                   << "30" << false;
    }
    void inUse() {
        QFETCH(QString, taula);
        QFETCH(QString, fila);
        QFETCH(QString, codi);
        QFETCH(bool, enUs);
        if (!fila.isEmpty())
            Connexio.execute(fila);
        // VEN is the final else, so the data has to spell CP and FP exactly. QCOMPARE expands to a
        // single statement, which lets it stand here without braces.
        if (taula == "CP")
            QCOMPARE(EnUs_CP(codi), enUs);
        else if (taula == "FP")
            QCOMPARE(EnUs_FormaPagament(codi), enUs);
        else
            QCOMPARE(EnUs_Venciment(codi), enUs);
    }

    void deleting_data() {
        QTest::addColumn<QString>("taula");
        QTest::addColumn<int>("idioma");
        QTest::addColumn<bool>("ok"); // the answer to the question, which the window asks
        QTest::addColumn<QString>("codi");
        QTest::addColumn<QVariant>("localitat");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("queden"); // the rows left, as a query's count
        QTest::addColumn<int>("esperat");
        // An invalid QVariant stands for the Null town of a postal code; forms and terms do not
        // use it.
        const QVariant cap;
        QTest::newRow("one town of a free code")
            << "CP" << 0 << true << "08001" << QVariant("Barcelona")
            << "Segur d'esborrar el Codi Postal 08001 ?"
            << "SELECT COUNT(*) FROM CP WHERE CP_CP = '08001'" << 1;
        // Equality in SQL never matches Null, so the row without a town is a case of its own. The
        // count looks for Barcelona, the row of the same code that must survive.
        QTest::newRow("the row without a town")
            << "CP" << 1 << true << "08001" << cap << "¿Seguro de eliminar el Código Postal 08001 ?"
            << "SELECT COUNT(*) FROM CP WHERE CP_CP = '08001' AND LOCALITAT_CP = 'Barcelona'" << 1;
        QTest::newRow("cancelled") << "CP" << 2 << false << "17001" << QVariant("Girona")
                                   << "Are you sure to delete Postal Code 17001 ?"
                                   << "SELECT COUNT(*) FROM CP" << 4;
        // The question is asked even for a form in use; the deletion then leaves both rows.
        QTest::newRow("payment form used by a term")
            << "FP" << 0 << true << "TR" << cap << "Segur d'esborrar la forma de pagament TR ?"
            << "SELECT COUNT(*) FROM FORMES_PAGAMENT" << 2;
        QTest::newRow("free payment form")
            << "FP" << 2 << true << "EF" << cap << "Are you sure to delete method of payment EF ?"
            << "SELECT COUNT(*) FROM FORMES_PAGAMENT WHERE ID_FP = 'EF'" << 0;
        // Deletes 'NO' by the code 'no', taking two terms down to one, while the question repeats
        // the code as given.
        QTest::newRow("free term")
            << "VEN" << 1 << true << "no" << cap << "¿Seguro de eliminar el Vencimiento no ?"
            << "SELECT COUNT(*) FROM VENCIMENTS" << 1;
        QTest::newRow("term, language outside 0 to 2") << "VEN" << 3 << false << "30" << cap << ""
                                                       << "SELECT COUNT(*) FROM VENCIMENTS" << 2;
        QTest::newRow("term, Catalan")
            << "VEN" << 0 << false << "30" << cap << "Segur d'esborrar el Venciment 30 ?"
            << "SELECT COUNT(*) FROM VENCIMENTS" << 2;
        QTest::newRow("term, English")
            << "VEN" << 2 << false << "30" << cap << "Are you sure to delete Terms Net 30 ?"
            << "SELECT COUNT(*) FROM VENCIMENTS" << 2;
    }
    void deleting() {
        QFETCH(QString, taula);
        QFETCH(int, idioma);
        QFETCH(bool, ok);
        QFETCH(QString, codi);
        QFETCH(QVariant, localitat);
        QFETCH(QString, pregunta);
        QFETCH(QString, queden);
        QFETCH(int, esperat);
        // Set before the question is fetched, since its text depends on the language.
        IdiomaActual = idioma;
        CaughtNotices notices;
        if (taula == "CP") {
            QCOMPARE(PreguntaEsborrar_CP(codi), pregunta);
            if (ok)
                Esborrar_CP(codi, localitat);
        } else if (taula == "FP") {
            QCOMPARE(PreguntaEsborrar_FormaPagament(codi), pregunta);
            if (ok)
                Esborrar_FormaPagament(codi);
        } else {
            QCOMPARE(PreguntaEsborrar_Venciment(codi), pregunta);
            if (ok)
                Esborrar_Venciment(codi);
        }
        // A refused deletion is as silent as a successful one: the form TR stays, yet no notice
        // appears.
        QCOMPARE(notices.count(), 0);
        QCOMPARE(count(queden), esperat);
    }

    // The town plays no part in the in-use check: no town of a code in use goes.
    void noTownOfACodeInUseIsDeleted() {
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, CP_EMP) VALUES ('B1', '08001')");
        CaughtNotices notices;
        Esborrar_CP("08001", QVariant());
        Esborrar_CP("08001", "Barcelona");
        QCOMPARE(count("SELECT COUNT(*) FROM CP WHERE CP_CP = '08001'"), 2);
        QCOMPARE(notices.count(), 0);
    }

    void keysAreRefused_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("empty postal code")
            << "INSERT INTO CP (CP_CP, LOCALITAT_CP) VALUES ('', 'X')";
        QTest::newRow("blank postal code")
            << "INSERT INTO CP (CP_CP, LOCALITAT_CP) VALUES ('  ', 'X')";
        // 'GIRONA' counts as the stored 'Girona', so code and town together are a repeat. The code
        // alone may repeat, as 08001 does in init.
        QTest::newRow("same code and town")
            << "INSERT INTO CP (CP_CP, LOCALITAT_CP) VALUES ('17001', 'GIRONA')";
        QTest::newRow("repeated payment form")
            << "INSERT INTO FORMES_PAGAMENT (ID_FP) VALUES ('tr')";
        QTest::newRow("empty payment form") << "INSERT INTO FORMES_PAGAMENT (ID_FP) VALUES ('')";
        QTest::newRow("repeated term") << "INSERT INTO VENCIMENTS (CODI_VEN) VALUES ('no')";
        QTest::newRow("empty term") << "INSERT INTO VENCIMENTS (CODI_VEN) VALUES ('')";
        QTest::newRow("term of 6 characters")
            << "INSERT INTO VENCIMENTS (CODI_VEN) VALUES ('123456')";
    }
    void keysAreRefused() {
        QFETCH(QString, sql);
        // Passes for AppError or a type derived from it; no exception, or one of another type,
        // fails the row.
        QVERIFY_THROWS_EXCEPTION(platform::AppError, Connexio.execute(sql));
    }
};

// The moc output has to be included after the class, because Q_OBJECT is used in a source file
// rather than a header.
QTEST_MAIN(TestCodisPartners)
#include "tst_codispartners.moc"
