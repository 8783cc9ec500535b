// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "core/Principal.h"
#include "core/ProperCodiLliure.h"
#include "platform/error.h"
#include "setup/Installer.h"
#include "shell/rules/M_Usuaris.h"
#include "support/ProgramFolder.h"

#include <QTest>
#include <memory>

using platform::AppError;

namespace {

// Padding to ten digits makes text order equal number order: "0000000002" sorts before
// "0000000010", while plain "2" would sort after "10".
QString code(int n) {
    return QString::number(n).rightJustified(10, '0');
}

// Adds user rows with the given codes in one transaction.
void addUsers(const QStringList& codes) {
    // One commit for the whole list. freeCodeEndsAt32767 adds more than 32,000 rows, and a commit
    // per row would make it very slow.
    Connexio.beginTransaction();
    // The name is derived from the code, and deleteUser_data counts on it: user 0000000001 is
    // asked about as "Nom 0000000001".
    for (const QString& c : codes)
        Connexio.execute("INSERT INTO USUARIS (CODI_USU, DESCRIPCIO_USU) VALUES (?, ?)",
                         {c, "Nom " + c});
    Connexio.commit();
}

// Both ends are included: run(1, 3) gives three codes. A range whose end lies below its start
// gives an empty list.
QStringList run(int from, int to) {
    QStringList codes;
    for (int n = from; n <= to; ++n)
        codes << code(n);
    return codes;
}

// CODI_USU is compared without regard to letter case, so "admin" finds the ADMIN row. deleteUser
// relies on that for its lower-case row.
bool userExists(const QString& codi) {
    return Connexio.scalar("SELECT COUNT(*) FROM USUARIS WHERE CODI_USU = ?", {codi}).toInt() == 1;
}

} // namespace

// Qt Test runs init and cleanup around every data row, so each row meets a newly opened folder and
// leaves nothing to the next. The _data functions run before init and therefore only build values,
// without touching Connexio.
class TestUsuaris : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        // These two are globals that tests change: deleteUser sets both and newUserHasSafeDefaults
        // sets the language. Setting them here keeps one row's choice out of the next.
        IdiomaActual = 0;
        UsuariActual = "ADMIN";
    }
    void cleanup() { folder_.reset(); }

    // The table always holds ADMIN, which sorts after every ten-digit code.
    void freeCode_data() {
        // The rows pin down a walk over the keys in sorted order: the key at place n is compared
        // with code(n), and the first place that differs gives the answer. For "gap" the third key
        // is 0000000004 where 0000000003 is due, so code(3) is free.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("only ADMIN") << QStringList{} << code(1);
        // 0000000000 sorts ahead of code(1) and takes place 1, where it does not match, so the
        // answer is still code(1).
        QTest::newRow("ten zeros is no code") << QStringList{"0000000000"} << code(1);
        QTest::newRow("gap") << QStringList{code(1), code(2), code(4)} << code(3);
        QTest::newRow("gap at the start") << QStringList{code(2), code(3)} << code(1);
        QTest::newRow("one past the last") << run(1, 3) << code(4);
        QTest::newRow("tax number only") << QStringList{"B12345678"} << code(1);
        // code(1) fills place 1 and the tax number stands at place 2, which ends the walk there.
        QTest::newRow("tax number after the run") << QStringList{code(1), "B12345678"} << code(2);
        QTest::newRow("lower-case letters after the run")
            << QStringList{code(1), code(2), "b1"} << code(3);
        // 00000001R sorts between 0000000199 and 0000000200 and ends the walk.
        // Two keys as many as two codes, the last of them the code of place 2:
        // the key of another form still ends the walk at place 1.
        QTest::newRow("eleven digits before the second code")
            << QStringList{"00000000005", code(2)} << code(1);
        // Place 4 holds 0000040000, so the answer comes from the gap and not from the highest code
        // plus one.
        QTest::newRow("a code past the last handed out does not count")
            << run(1, 3) + QStringList{code(40000)} << code(4);
        // Codes 1 to 199 fill the first 199 places and 00000001R takes place 200. The answer is
        // code(200), although 800 more codes follow.
        QTest::newRow("foreign key inside the run")
            << run(1, 999) + QStringList{"00000001R"} << code(200);
    }
    void freeCode() {
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        addUsers(keys);
        QCOMPARE(ProperCodiLliure("USUARIS"), expected);
        // The table name is taken in either letter case. The equal answer also shows that asking
        // reserves nothing: a code stays free until a row is inserted with it.
        QCOMPARE(ProperCodiLliure("usuaris"), expected);
    }

    // Checks both sides of the upper limit: 32767 is still handed out, and once it is in use the
    // call raises an error instead of going on to 32768.
    void freeCodeEndsAt32767() {
        addUsers(run(1, 32766) + QStringList{"B12345678"});
        QCOMPARE(ProperCodiLliure("USUARIS"), code(32767));
        // This code sorts before B12345678, so places 1 to 32767 now all match and no number is
        // left.
        addUsers({code(32767)});
        try {
            ProperCodiLliure("USUARIS");
            // QFAIL records the failure and leaves the function, so a call that returns normally
            // cannot pass for a refusal.
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), platform::err::Overflow);
        }
    }

    // Every documented table is walked on its own key column.
    void freeCodeOfEachTable_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("articles") << "ARTICLES"
                                  << "CODI_ART";
        // Written in mixed case on purpose: the function gets the name as it stands here, while
        // the SQL of the test uses the upper-case form.
        QTest::newRow("customers") << "Clients"
                                   << "NIF_CLI";
        QTest::newRow("suppliers") << "PROVEIDORS"
                                   << "NIF_PRO";
        QTest::newRow("families") << "FAMILIES"
                                  << "CODI_FAM";
        QTest::newRow("firms") << "EMPRESES"
                               << "NIF_EMP";
    }
    void freeCodeOfEachTable() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        const QString name = table.toUpper();
        // A table the folder already has is used as it is. Any other gets just its key column,
        // which is all the walk reads. COLLATE NOCASE is SQLite's wording, hence the pass through
        // StatementFor with the connection.
        if (!Connexio.hasTable(name))
            Connexio.execute(
                setup::StatementFor(Connexio, "CREATE TABLE " + name + " (" + key +
                                                  " VARCHAR(25) COLLATE NOCASE PRIMARY KEY)"));
        // Two codes in a row and then a tax number, so the third place is the first that does not
        // match.
        for (const QString& k : {code(1), code(2), QString("B12345678")})
            Connexio.execute("INSERT INTO " + name + " (" + key + ") VALUES (?)", {k});
        QCOMPARE(ProperCodiLliure(table), code(3));
    }

    void freeCodeRefusesOtherNames_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("locks") << "LOCKS";
        QTest::newRow("injection") << "USUARIS WHERE 1=0; DROP TABLE USUARIS; --";
        QTest::newRow("empty") << "";
    }
    // SQL cannot bind a table name as a value, so the name has to be checked before it reaches a
    // statement. The error number tells this refusal from an error raised by the database.
    void freeCodeRefusesOtherNames() {
        QFETCH(QString, table);
        try {
            ProperCodiLliure(table);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), platform::err::InvalidProcedureCall);
        }
        // Whatever name was refused, the users table and its ADMIN row are still there.
        QVERIFY(userExists("ADMIN"));
    }

    void newUserHasSafeDefaults() {
        IdiomaActual = 2;
        // With code(1) in use the first new user gets code(2). The second gets code(3) only
        // because the first call has really inserted its row.
        addUsers({code(1)});
        QCOMPARE(Crear_Usuari(), code(2));
        QCOMPARE(Crear_Usuari(), code(3));
        // Reads the first new user column by column. The checks below go by position in this list,
        // so a column added in the middle shifts them.
        const QVariantList row = [] {
            QVariantList values;
            const QStringList columns = {
                "DESCRIPCIO_USU", "CLAU_USU",       "ACTIU_USU",  "IDIOMA_USU", "EMPRESA_USU",
                "P_CLIENTS",      "P_PROVEIDORS",   "P_ARTICLES", "P_USUARIS",  "P_CP",
                "P_VENCIMENTS",   "P_PRESSUPOSTOS", "P_COMANDES", "P_ALBARANS", "P_FACTURES"};
            for (const QString& c : columns)
                values << Connexio.scalar("SELECT " + c + " FROM USUARIS WHERE CODI_USU = ?",
                                          {code(2)});
            return values;
        }();
        QCOMPARE(row[0].toString(), QString("Usuari0000000002"));
        // toString gives "" for a null as well, so only this check shows that the password is
        // stored as an empty string.
        QVERIFY(!row[1].isNull());
        QCOMPARE(row[1].toString(), QString(""));
        QCOMPARE(row[2].toString(), QString("S"));
        // The language comes from IdiomaActual, set to 2 at the start of the test.
        QCOMPARE(row[3].toInt(), 2);
        QVERIFY(row[4].isNull());
        // Positions 5 to 14 are the ten P_ columns.
        for (int i = 5; i < row.size(); ++i)
            QCOMPARE(row[i].toString(), QString("X"));
        // No password: an empty entry opens it, nothing else does.
        QVERIFY(ComprovarClau_Usuari("", row[1]));
        QVERIFY(!ComprovarClau_Usuari("x", row[1]));
    }

    void userCodesIgnoreLetterCase() {
        // The key itself ignores letter case, so the database refuses both spellings as duplicates
        // of ADMIN.
        for (const QString c : {"admin", "Admin"}) {
            try {
                Connexio.execute("INSERT INTO USUARIS (CODI_USU) VALUES (?)", {c});
                QFAIL("second ADMIN accepted");
            } catch (const AppError& e) {
                QCOMPARE(e.cause(), AppError::Cause::DuplicateKey);
            }
        }
        // A lookup in other letters finds the row and gives back the code as it was stored.
        QCOMPARE(Connexio.scalar("SELECT CODI_USU FROM USUARIS WHERE CODI_USU = ?", {"admin"})
                     .toString(),
                 QString("ADMIN"));
    }

    // The question the list asks first and what the delete rule does once it
    // is answered OK; Cancel is the window's (the list's delete button).
    void deleteUser_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("codi");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("refusal"); // empty: no refusal box
        QTest::addColumn<bool>("deleted");

        const QString user = "0000000001";
        QTest::newRow("ok deletes") << 0 << user << "Segur d'esborrar l'usuari Nom 0000000001 ?"
                                    << "" << true;
        QTest::newRow("Spanish") << 1 << user << "¿Seguro de eliminar el usuario Nom 0000000001 ?"
                                 << "" << true;
        // The question is still asked for a user who cannot be deleted; the refusal comes only
        // from the delete rule.
        QTest::newRow("admin refused")
            << 0 << "ADMIN"
            << "Segur d'esborrar l'usuari Administrador ?"
            << "No es pot esborrar ni l'Administrador ni l'usuari Actual." << false;
        QTest::newRow("admin in lower case refused")
            << 2 << "admin"
            << "Are you sure to delete user Administrador ?"
            << "Unable to delete Admin or current User." << false;
        // deleteUser makes code(2) the current user, which is why this row is refused.
        QTest::newRow("current user refused")
            << 1 << "0000000002"
            << "¿Seguro de eliminar el usuario Nom 0000000002 ?"
            << "No se pueden eliminar ni Administrador ni el usuario actual." << false;
        QTest::newRow("another language asks nothing") << 3 << user << ""
                                                       << "" << true;
        // Esborrar_Usuari returns an empty text here as it does after a deletion, so in such a
        // language only the table tells whether the user is gone.
        QTest::newRow("another language refuses in silence") << 3 << "ADMIN"
                                                             << ""
                                                             << "" << false;
    }
    void deleteUser() {
        QFETCH(int, language);
        QFETCH(QString, codi);
        QFETCH(QString, question);
        QFETCH(QString, refusal);
        QFETCH(bool, deleted);
        addUsers({code(1), code(2)});
        UsuariActual = code(2);
        IdiomaActual = language;

        // The question comes first because it contains the user's name, which is read from the row
        // the next call may delete.
        QCOMPARE(PreguntaEsborrar_Usuari(codi), question);
        QCOMPARE(Esborrar_Usuari(codi), refusal);
        QCOMPARE(userExists(codi), !deleted);
        QVERIFY(userExists("ADMIN"));
        QVERIFY(userExists(code(2)));
        // ADMIN and the two added users make three rows; a deletion takes away exactly one.
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM USUARIS").toInt(), deleted ? 2 : 3);
    }

    void hashedPasswordRoundTrip() {
        const QString first = ResumClau_Usuari("Clau.2024");
        const QString second = ResumClau_Usuari("Clau.2024");
        QVERIFY(first.size() > 20);
        QVERIFY(first.startsWith("$argon2id$"));
        QVERIFY(!first.contains("Clau.2024"));
        // Each hash gets its own salt, so the same password gives two different texts. Passwords
        // must be checked with ComprovarClau_Usuari, never by comparing hashes.
        QVERIFY(first != second);
        for (const QString& stored : {first, second}) {
            QVERIFY(ComprovarClau_Usuari("Clau.2024", stored));
            QVERIFY(!ComprovarClau_Usuari("clau.2024", stored));
            QVERIFY(!ComprovarClau_Usuari("Clau.2024 ", stored));
            QVERIFY(!ComprovarClau_Usuari("", stored));
            // Typing the stored hash itself must not open the account, as it would if the two
            // texts were simply compared.
            QVERIFY(!ComprovarClau_Usuari(stored, stored));
        }
        const QString accents = ResumClau_Usuari("Pàs€");
        QVERIFY(ComprovarClau_Usuari("Pàs€", accents));
        QVERIFY(!ComprovarClau_Usuari("Pas€", accents));
        // Stored and read back through the users table.
        Connexio.execute("UPDATE USUARIS SET CLAU_USU = ? WHERE CODI_USU = 'ADMIN'", {first});
        // The column has to keep the whole hash: a shortened text would no longer match the
        // password.
        QVERIFY(ComprovarClau_Usuari(
            "Clau.2024", Connexio.scalar("SELECT CLAU_USU FROM USUARIS WHERE CODI_USU = 'ADMIN'")));
    }

    void storedPassword_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("plain same") << QVariant("Abc") << "Abc" << true;
        QTest::newRow("plain lower case") << QVariant("Abc") << "abc" << false;
        QTest::newRow("plain with blank") << QVariant("Abc") << "Abc " << false;
        QTest::newRow("plain empty entry") << QVariant("Abc") << "" << false;
        // The text starts like a hash but lacks the remaining parts of one, so it is compared as a
        // plain password. The prefix alone does not decide.
        QTest::newRow("plain looking like a hash")
            << QVariant("$argon2id$v=19$abc") << "$argon2id$v=19$abc" << true;
        QTest::newRow("null, empty entry") << QVariant() << "" << true;
        QTest::newRow("null, typed text") << QVariant() << "x" << false;
        // The entry is not trimmed, so a blank counts as typed text and does not match a missing
        // password.
        QTest::newRow("null, blank") << QVariant() << " " << false;
        QTest::newRow("empty, empty entry") << QVariant("") << "" << true;
        QTest::newRow("empty, typed text") << QVariant("") << "ADMIN" << false;
    }
    void storedPassword() {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        QCOMPARE(ComprovarClau_Usuari(typed, stored), opens);
    }
};

QTEST_GUILESS_MAIN(TestUsuaris)
#include "tst_usuaris.moc"
