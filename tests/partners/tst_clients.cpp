// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "core/Principal.h"
#include "partners/rules/M_Clients.h"
#include "setup/Installer.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>

namespace {

// The form of the keys that Crear_Client gives out: Code(1) is "0000000001", ten characters, as
// wide as the VARCHAR(10) customer columns laid out below.
QString Code(int n) {
    return QString::number(n).rightJustified(10, QLatin1Char('0'));
}

// The value is bound, so a key with an apostrophe is harmless. Table and column are joined into
// the statement as they are and must be plain names from the test itself.
int Count(const QString& table, const QString& column, const QString& value) {
    return Connexio.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = ?", {value})
        .toInt();
}

// Writes the two rows a complete customer has. Without born the birth date is NULL; without
// nameInData both rows carry the same name, which the birthday tests depend on.
void AddCustomer(const QString& nif, const QString& name = QStringLiteral("Pons"),
                 const QVariant& born = {}, const QString& nameInData = {}) {
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI) VALUES (?, ?)", {nif, name});
    Connexio.execute("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID, NAIXEMENT_CLID) "
                     "VALUES (?, ?, ?)",
                     {nif, nameInData.isEmpty() ? name : nameInData, born});
}

// The document and payment tables come with their subsystems; until then the
// test lays out the columns the in-use test reads.
void EnsureTable(const QString& table, const QString& firmColumn, const QString& column) {
    // A table that exists already is left as it is. The columns ignore case, so a document naming
    // "b1" counts for customer "B1". COLLATE NOCASE is SQLite's wording, and the statement passes
    // through StatementFor with the connection in use before it runs.
    if (!Connexio.hasTable(table))
        Connexio.execute(setup::StatementFor(Connexio, "CREATE TABLE " + table + " (" + firmColumn +
                                                           " VARCHAR(10) COLLATE NOCASE, " +
                                                           column +
                                                           " VARCHAR(10) COLLATE NOCASE)"));
}

} // namespace

// Calls the customer rules directly, with no window, and checks both their results and the rows
// they leave in CLIENTS and CLIENTS_DADES. The two tables share the tax number as key, and much of
// what is tested is that they stay in step: created together, deleted together and matched by name
// for birthdays.
class TestClients : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // Every test and data row gets a program folder of its own, so the customers of one are not
    // seen by the next. Language and firm are set again because they are globals: one test changes
    // the language, and the Catalan refusal expected in deletion() needs it back at 0.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        EmpresaActual = "E1";
    }
    void cleanup() { folder_.reset(); }

    // Keys 1 and 3 give 2, so gaps are filled before the numbering goes on. A real tax number
    // among the keys does not disturb the search.
    void create_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty table") << QStringList{} << Code(1);
        QTest::newRow("keys 1 and 3") << QStringList{Code(1), Code(3)} << Code(2);
        QTest::newRow("a real tax number") << QStringList{"B12345678", Code(1)} << Code(2);
        QTest::newRow("no gap") << QStringList{Code(1), Code(2)} << Code(3);
    }
    // The new customer gets the lowest free key, its names, terms "NO", VAT,
    // and its own personal-data row.
    void create() {
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        for (const QString& key : keys)
            AddCustomer(key);
        // The key is chosen from the customers stored at this moment, so they must be in place
        // before the call.
        const QString nif = Crear_Client();
        QCOMPARE(nif, expected);
        platform::Recordset rs(Connexio,
                               "SELECT RAO_SOCIAL_CLI, NOM_COMERCIAL_CLI, VENCIMENT_CLI, IVA_CLI, "
                               "RE_CLI, CLIENT_DESC_CLID, NAIXEMENT_CLID FROM CLIENTS "
                               "INNER JOIN CLIENTS_DADES ON NIF_CLID = NIF_CLI WHERE NIF_CLI = ?",
                               {nif});
        // The inner join yields a record only when both rows exist under the new key, so a count
        // of 1 checks the pair at once.
        rs.open();
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value("RAO_SOCIAL_CLI").toString(), "Client" + expected);
        QCOMPARE(rs.value("NOM_COMERCIAL_CLI").toString(), "Client" + expected);
        QCOMPARE(rs.value("CLIENT_DESC_CLID").toString(), "Client" + expected);
        QCOMPARE(rs.value("VENCIMENT_CLI").toString(), QString("NO"));
        QCOMPARE(rs.value("IVA_CLI").toInt(), -1);
        QCOMPARE(rs.value("RE_CLI").toInt(), 0);
        QVERIFY(rs.value("NAIXEMENT_CLID").isNull());
        QVERIFY(Existeix_Client(nif));
    }

    // Personal data left under a free key by a customer gone before is not
    // handed to the next new customer.
    void createStartsWithEmptyPersonalData() {
        Connexio.execute("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID, NAIXEMENT_CLID, "
                         "NOTES_CLID) VALUES (?, 'Vell', '1960-03-01', 'Al·lèrgic')",
                         {Code(1)});
        QCOMPARE(Crear_Client(), Code(1));
        QCOMPARE(Count("CLIENTS_DADES", "NIF_CLID", Code(1)), 1);
        // No WHERE is needed: the leftover was the only row in the table, and the count above has
        // shown that one row stands under this key.
        QVERIFY(Connexio.scalar("SELECT NOTES_CLID FROM CLIENTS_DADES").isNull());
        QVERIFY(Connexio.scalar("SELECT NAIXEMENT_CLID FROM CLIENTS_DADES").isNull());
    }

    // Both rows or neither.
    void createWritesBothRowsOrNone() {
        Connexio.execute("DROP TABLE CLIENTS_DADES");
        QVERIFY_THROWS_EXCEPTION(platform::AppError, Crear_Client());
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM CLIENTS").toInt(), 0);
    }

    // The tax number, never empty, names one customer and one personal-data row.
    void keysAreUniqueAndNotEmpty() {
        AddCustomer("B1");
        for (const char* table : {"CLIENTS", "CLIENTS_DADES"}) {
            const QString key = QString(table) == "CLIENTS" ? "NIF_CLI" : "NIF_CLID";
            const QString insert = QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, key);
            for (const QVariant& nif : {QVariant("b1"), QVariant(""), QVariant(" "), QVariant()})
                QVERIFY_THROWS_EXCEPTION(platform::AppError, Connexio.execute(insert, {nif}));
        }
    }

    // An empty table name marks the free customer; the other rows name the table and columns
    // through which the customer is in use.
    void deletion_data() {
        QTest::addColumn<QString>("table"); // a row naming the customer, of another firm
        QTest::addColumn<QString>("firmColumn");
        QTest::addColumn<QString>("column");
        QTest::newRow("free") << ""
                              << ""
                              << "";
        QTest::newRow("delivery note") << "ALBARACAP"
                                       << "EMPRESA_AC"
                                       << "CLIENT_AC";
        QTest::newRow("order") << "COMANDACAP"
                               << "EMPRESA_CC"
                               << "CLIENT_CC";
        QTest::newRow("invoice") << "FACTURACAP"
                                 << "EMPRESA_FC"
                                 << "CLIENT_FC";
        QTest::newRow("another firm's quote") << "PRESSUPOSTCAP"
                                              << "EMPRESA_PC"
                                              << "CLIENT_PC";
        QTest::newRow("receipt") << "REBUTS"
                                 << "EMPRESA_RE"
                                 << "CLIENT_RE";
        QTest::newRow("payment") << "PAGAMENTS"
                                 << "EMPRESA_PAG"
                                 << "CLIENT_PAG";
    }
    // Once the user has said OK (the window asks): a customer that any firm's
    // document, receipt or payment names stays, and the refusal says why; a
    // free one goes with its personal data.
    void deletion() {
        QFETCH(QString, table);
        QFETCH(QString, firmColumn);
        QFETCH(QString, column);
        const bool deleted = table.isEmpty();
        // B2 is the control: nothing names it, so it must count as free and keep both its rows
        // whatever happens to B1.
        AddCustomer("B1", "Pons", "1980-05-05");
        AddCustomer("B2", "Mas");
        if (!table.isEmpty()) {
            // The row belongs to firm "ALTRA" while the current one is "E1", and names the
            // customer in lower case. A search limited to the current firm or to the exact
            // spelling would miss it and let the customer be deleted.
            EnsureTable(table, firmColumn, column);
            AddReferringRow(table, {{firmColumn, "ALTRA"}, {column, "b1"}});
        }
        QCOMPARE(EnUs_Client("B1"), !table.isEmpty());
        QVERIFY(!EnUs_Client("B2"));
        CaughtNotices notices;
        // The result is the reason for refusing, and an empty text means that the customer was
        // deleted. The rule shows no notice of its own, hence the count of 0 below; telling the
        // user is left to the caller.
        QCOMPARE(Esborrar_Client("B1"),
                 deleted ? QString() : QString("El client està en ús: no es pot esborrar."));
        QCOMPARE(notices.count(), 0);
        QCOMPARE(Existeix_Client("B1"), !deleted);
        // A refusal must leave the personal data as well: 1 row when refused, 0 when deleted.
        QCOMPARE(Count("CLIENTS_DADES", "NIF_CLID", "B1"), deleted ? 0 : 1);
        QVERIFY(Existeix_Client("B2"));
        QCOMPARE(Count("CLIENTS_DADES", "NIF_CLID", "B2"), 1);
    }

    // Language 3 is none of the three known ones and gives empty texts. An empty refusal then
    // looks just like a success, so for that row only the check that B2 still exists tells them
    // apart.
    void deletionQuestionInTheUsersLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Catalan") << 0 << "Segur d'esborrar el Client B'1 ?"
                                 << "El client està en ús: no es pot esborrar.";
        QTest::newRow("Spanish") << 1 << "¿Seguro de eliminar el Cliente B'1 ?"
                                 << "El cliente está en uso: no se puede eliminar.";
        QTest::newRow("English") << 2 << "Are you sure to delete Customer B'1 ?"
                                 << "The customer is in use: it cannot be deleted.";
        QTest::newRow("none") << 3 << ""
                              << "";
    }
    // The question, and the refusal of a customer in use.
    void deletionQuestionInTheUsersLanguage() {
        QFETCH(int, language);
        QFETCH(QString, question);
        QFETCH(QString, refusal);
        // The apostrophe would end a quoted SQL text early. The key must come through whole, both
        // in the question and in the deletion.
        AddCustomer("B'1");
        AddCustomer("B2");
        EnsureTable("REBUTS", "EMPRESA_RE", "CLIENT_RE");
        AddReferringRow("REBUTS", {{"EMPRESA_RE", "E1"}, {"CLIENT_RE", "B2"}});
        // Changed only after the data is in place; init() puts it back for the next row.
        IdiomaActual = language;
        QCOMPARE(PreguntaEsborrar_Client("B'1"), question);
        QCOMPARE(Esborrar_Client("B'1"), QString());
        QVERIFY(!Existeix_Client("B'1"));
        QCOMPARE(Esborrar_Client("B2"), refusal);
        QVERIFY(Existeix_Client("B2"));
    }

    // An unknown customer gives an empty block and no error.
    void customerBlock() {
        QCOMPARE(LlegirClient_Nif("NONE"), BlocClient{});
        AddCustomer("B1", "Pons SL");
        // Postcode and town are joined with a space, which stays when both are empty: hence " "
        // here and "17001 Girona" below.
        QCOMPARE(LlegirClient_Nif("B1"), (BlocClient{"", "B1", "Pons SL", "", "", " ", ""}));
        Connexio.execute("UPDATE CLIENTS SET NOM_COMERCIAL_CLI = 'Ca la Pons', "
                         "ADREÇA_CLI = 'Major, 3', CP_CLI = '17001', LOCALITAT_CLI = 'Girona', "
                         "CODI_CLIENT_CLI = '42'");
        // Looked up as "b1", but the block carries the key as stored, "B1".
        QCOMPARE(LlegirClient_Nif("b1"),
                 (BlocClient{"", "B1", "Pons SL", "Ca la Pons", "Major, 3", "17001 Girona", "42"}));
    }

    // A customer without e-mail or account and one that does not exist both give an empty text, so
    // callers cannot tell the two apart by it. B2 is there to show that B1's values are not picked
    // up for another customer.
    void emailAndAccount() {
        AddCustomer("B1");
        AddCustomer("B2");
        Connexio.execute("UPDATE CLIENTS SET EMAIL_CLI = 'pons@example.com', "
                         "COMPTE_CLI = 'ES12 3456' WHERE NIF_CLI = 'B1'");
        QCOMPARE(Email_Client("B1"), QString("pons@example.com"));
        QCOMPARE(Compte_Client("B1"), QString("ES12 3456"));
        for (const char* nif : {"B2", "NONE"}) {
            QCOMPARE(Email_Client(nif), QString());
            QCOMPARE(Compte_Client(nif), QString());
        }
    }

    // From 1 upwards, days reaches from today to today plus that number, both included; 0 finds
    // nothing, not even a birthday today.
    void birthdays_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QVariant>("born");
        QTest::addColumn<QString>("nameInData"); // empty: the customer's name
        QTest::addColumn<bool>("expected");
        const QDate d(2025, 6, 10);
        QTest::newRow("0 days") << 0 << d << QVariant("1980-06-10") << "" << false;
        QTest::newRow("1 day, today") << 1 << d << QVariant("1980-06-10") << "" << true;
        QTest::newRow("1 day, tomorrow") << 1 << d << QVariant("1980-06-11") << "" << true;
        QTest::newRow("1 day, in 2 days") << 1 << d << QVariant("1980-06-12") << "" << false;
        QTest::newRow("1 day, yesterday") << 1 << d << QVariant("1980-06-09") << "" << false;
        QTest::newRow("no date") << 30 << d << QVariant() << "" << false;
        // The birthday is today, but the name in the personal data differs from the customer's, so
        // it does not count.
        QTest::newRow("name copy differs")
            << 1 << d << QVariant("1980-06-10") << "Pons Antic" << false;
        // The span runs on over the new year: 30 December plus 3 days is 2 January, which is
        // found, while 3 January lies one day beyond.
        QTest::newRow("30 December, 2 January")
            << 3 << QDate(2025, 12, 30) << QVariant("1990-01-02") << "" << true;
        QTest::newRow("30 December, 3 January")
            << 3 << QDate(2025, 12, 30) << QVariant("1990-01-03") << "" << false;
        // 2025 has no 29 February, so that birthday is expected on 1 March, one day after the
        // 28th.
        QTest::newRow("29 February, on 1 March")
            << 1 << QDate(2025, 2, 28) << QVariant("2000-02-29") << "" << true;
    }
    void birthdays() {
        QFETCH(int, days);
        QFETCH(QDate, today);
        QFETCH(QVariant, born);
        QFETCH(QString, nameInData);
        QFETCH(bool, expected);
        AddCustomer("B1", "Pons", born, nameInData);
        QCOMPARE(HiHaAniversaris_Client(days, today), expected);
    }

    // Without a second argument the span starts at the current date, so the birth date is worked
    // out from today and the test does not depend on the day it runs. With no customers the answer
    // is false, and with a birthday today 0 and negative days still find nothing.
    void birthdaysFromToday() {
        QVERIFY(!HiHaAniversaris_Client(5));
        AddCustomer("B1", "Pons", QDate::currentDate().addYears(-30).toString(Qt::ISODate));
        QVERIFY(HiHaAniversaris_Client(1));
        QVERIFY(!HiHaAniversaris_Client(0));
        QVERIFY(!HiHaAniversaris_Client(-1));
    }
};

// The rules need no window, so a QCoreApplication without a graphical platform is enough.
QTEST_GUILESS_MAIN(TestClients)
#include "tst_clients.moc"
