// Engines: SQLite and PostgreSQL
#include "platform/db.h"
#include "platform_ui/RecordsetModel.h"
#include "setup/Installer.h"
#include "support/ProgramFolder.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using platform::AppError;
using platform::Connection;
using platform::Recordset;
namespace err = platform::err;

class TestRecordset : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<ProgramFolder> folder_;
    Connection first_{QStringLiteral("first")};
    Connection second_{QStringLiteral("second")};

    static int errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const AppError& e) {
            return e.number();
        }
        return 0;
    }
    static constexpr int kManyRows = 5000;
    static inline const QString kManyRowsQuery = QStringLiteral(
        "SELECT CODI_T, NOM_T, PREU_T FROM T WHERE CODI_T LIKE 'R%' ORDER BY CODI_T");
    static QString rowCode(int i) { return QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0')); }
    // Rows R00000 ... with the names n0 ... and their number as the price.
    void addRows(int count) {
        for (int first = 0; first < count; first += 500) {
            QStringList marks;
            QVariantList values;
            for (int i = first; i < std::min(count, first + 500); ++i) {
                marks << "(?, ?, ?)";
                values << rowCode(i) << QStringLiteral("n%1").arg(i) << double(i);
            }
            first_.execute("INSERT INTO T VALUES " + marks.join(", "), values);
        }
    }

private slots:
    // Two connections to a fresh main database, as two workstations have.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        first_.open(folder_->mainDatabase());
        first_.execute(setup::StatementFor(
            first_, "CREATE TABLE T (CODI_T TEXT COLLATE NOCASE PRIMARY KEY, NOM_T TEXT, "
                    "PREU_T DOUBLE PRECISION)"));
        first_.execute("INSERT INTO T VALUES ('A', 'alfa', 1.5), ('B', 'beta', NULL), "
                       "('C', 'gamma', 3)");
        second_.open(folder_->mainDatabase());
    }
    void cleanup() {
        platform::registry::closeAll();
        first_.close();
        second_.close();
        folder_.reset();
    }

    void missingFileIsAnErrorAndCreatesNothing() {
        Connection c(QStringLiteral("missing"));
        const QString path = dir_.filePath(QStringLiteral("none.db"));
        QCOMPARE(errorOf([&] { c.open(path); }), err::DatabaseFailure);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!c.isOpen());
        QCOMPARE(errorOf([&] { c.open(QString()); }), err::DatabaseFailure);
    }

    // An address is refused before anything is sent, and the refusal never
    // repeats a password.
    void serverAddressesRefused_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        const QString password = "The database address must not carry a password: the server's "
                                 "own means (a ~/.pgpass file or peer authentication) supply it.";
        const QString form = "The database address must have the form "
                             "postgresql://user@host:port/database.";
        QTest::newRow("password") << "postgresql://anna:S3cret@127.0.0.1:1/pelvanor" << password;
        QTest::newRow("empty password") << "postgresql://anna:@127.0.0.1:1/pelvanor" << password;
        QTest::newRow("password option")
            << "postgres://anna@127.0.0.1:1/p?password=S3cret" << password;
        QTest::newRow("other options") << "postgresql://anna@127.0.0.1:1/p?sslmode=S3cret" << form;
        QTest::newRow("two levels") << "postgresql://anna@127.0.0.1:1/p/S3cret" << form;
        QTest::newRow("bad port") << "postgresql://anna@127.0.0.1:S3cret/p" << form;
    }
    void serverAddressesRefused() {
        QFETCH(QString, address);
        QFETCH(QString, text);
        Connection c(QStringLiteral("refused"));
        try {
            c.open(address);
            QFAIL("address accepted");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), err::DatabaseFailure);
            QCOMPARE(e.description(), text);
        }
        QVERIFY(!c.isOpen());
    }

    void movesOverTheRows() {
        Recordset rs(first_, "SELECT * FROM T ORDER BY CODI_T");
        rs.open();
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.absolutePosition(), 1);
        rs.moveLast();
        QCOMPARE(rs.value("codi_t").toString(), QString("C"));
        rs.moveNext();
        QVERIFY(rs.eof());
        QCOMPARE(rs.absolutePosition(), 0);
        QCOMPARE(errorOf([&] { rs.moveNext(); }), err::NoCurrentRow);
        QCOMPARE(errorOf([&] { rs.value("CODI_T"); }), err::NoCurrentRow);
        rs.setAbsolutePosition(2);
        QCOMPARE(rs.value("NOM_T").toString(), QString("beta"));
        QCOMPARE(errorOf([&] { rs.value("NOPE"); }), err::NoSuchField);
        QVERIFY(rs.find([](const Recordset& r) { return r.value("NOM_T") == "gamma"; }));
        QCOMPARE(rs.absolutePosition(), 3);
    }

    // An edit changes only its own row, until it is written (the values read
    // become those written), cancelled or dropped by reading the rows anew.
    void anEditStaysOnItsRowUntilWrittenOrDropped_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("name");   // B's name afterwards, in the list
        QTest::addColumn<QString>("stored"); // and in the table
        QTest::newRow("cancelled") << "cancel"
                                   << "beta"
                                   << "beta";
        QTest::newRow("written") << "update"
                                 << "bet"
                                 << "bet";
        QTest::newRow("written, then edited and cancelled") << "update, edit, cancel"
                                                            << "bet"
                                                            << "bet";
        QTest::newRow("read anew") << "requery"
                                   << "beta"
                                   << "beta";
        QTest::newRow("a new row dropped") << "add, cancel"
                                           << "beta"
                                           << "beta";
    }
    void anEditStaysOnItsRowUntilWrittenOrDropped() {
        QFETCH(QString, end);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        Recordset rs(first_, "SELECT * FROM T ORDER BY CODI_T");
        rs.setUpdateTable("T");
        rs.open();
        rs.setAbsolutePosition(2);
        rs.setValue("NOM_T", "bet");
        rs.setValue("PREU_T", 2.5);
        QCOMPARE(rs.value("NOM_T").toString(), QString("bet"));
        QCOMPARE(rs.originalValue("NOM_T").toString(), QString("beta"));
        QVERIFY(rs.originalValue("PREU_T").isNull());
        QCOMPARE(rs.editMode(), Recordset::EditMode::Edit);
        if (end.startsWith("update")) {
            rs.update();
            QCOMPARE(rs.originalValue("NOM_T").toString(), QString("bet"));
        }
        if (end.endsWith("edit, cancel"))
            rs.setValue("NOM_T", "other");
        if (end.endsWith("cancel") && !end.startsWith("add"))
            rs.cancelUpdate();
        if (end == "requery")
            rs.requery();
        if (end.startsWith("add")) {
            rs.cancelUpdate();
            rs.addNew();
            rs.setValue("CODI_T", "D");
            rs.cancelUpdate();
            QCOMPARE(rs.recordCount(), 3);
        }
        QCOMPARE(rs.editMode(), Recordset::EditMode::None);
        QCOMPARE(rs.valueAt(1, 1).toString(), name);
        QCOMPARE(second_.scalar("SELECT NOM_T FROM T WHERE CODI_T = 'B'").toString(), stored);
        // Its neighbours are as they were read.
        QCOMPARE(rs.valueAt(0, 1).toString(), QString("alfa"));
        QCOMPARE(rs.valueAt(2, 1).toString(), QString("gamma"));
        QCOMPARE(rs.valueAt(2, 2).toDouble(), 3.0);
        // The values read are those the next write checks.
        if (end != "requery" && rs.absolutePosition() == 2) {
            second_.execute("UPDATE T SET NOM_T = 'theirs' WHERE CODI_T = 'B'");
            rs.setValue("NOM_T", "mine");
            QCOMPARE(errorOf([&] { rs.update(); }), err::RowChanged);
            rs.cancelUpdate();
        }
    }

    // The values of a list read on demand reach its query as they are: the
    // same rows as a list read at once, whatever the values hold.
    void valuesReachAListReadOnDemandAsTheyAre_data() {
        QTest::addColumn<QVariant>("name");
        QTest::newRow("a quote") << QVariant("O'Brien");
        QTest::newRow("a backslash and a marker") << QVariant("a\\b ? c");
        QTest::newRow("letters of other tongues") << QVariant("Çà l'été ñ €");
        QTest::newRow("a statement") << QVariant("x'); DROP TABLE T; --");
        QTest::newRow("an empty text") << QVariant("");
    }
    void valuesReachAListReadOnDemandAsTheyAre() {
        QFETCH(QVariant, name);
        addRows(kManyRows);
        first_.execute("INSERT INTO T VALUES ('R99999', ?, 0.1)", {name});
        const QString sql = "SELECT CODI_T, NOM_T, PREU_T FROM T WHERE (NOM_T = ? OR PREU_T >= ?) "
                            "AND NOM_T <> '?' AND CODI_T LIKE ? ORDER BY CODI_T";
        const QVariantList values{name, 4000.5, QString("R%")};
        Recordset onDemand(first_, sql, values);
        onDemand.setReadOnDemand(true);
        onDemand.open();
        Recordset atOnce(second_, sql, values);
        atOnce.open();
        QCOMPARE(onDemand.recordCount(), kManyRows - 4001 + 1);
        QCOMPARE(atOnce.recordCount(), onDemand.recordCount());
        QCOMPARE(onDemand.valueAt(0, 0).toString(), rowCode(4001));
        QCOMPARE(onDemand.valueAt(onDemand.recordCount() - 1, 1).toString(), name.toString());
        QVERIFY(first_.hasTable("T"));
    }

    void updateWritesTheChangedColumns() {
        Recordset rs(first_, "SELECT * FROM T WHERE CODI_T = ?", {"b"});
        rs.setUpdateTable("T");
        rs.open();
        rs.setValue("PREU_T", 7.25);
        rs.update();
        QCOMPARE(second_.scalar("SELECT PREU_T FROM T WHERE CODI_T = 'B'").toDouble(), 7.25);
        QCOMPARE(rs.editMode(), Recordset::EditMode::None);
    }

    void updateRefusesARowChangedByAnotherConnection() {
        Recordset rs(first_, "SELECT * FROM T ORDER BY CODI_T");
        rs.setUpdateTable("T");
        rs.open();
        second_.execute("UPDATE T SET NOM_T = 'altre' WHERE CODI_T = 'A'");
        rs.setValue("NOM_T", "meu");
        QCOMPARE(errorOf([&] { rs.update(); }), err::RowChanged);
        QCOMPARE(second_.scalar("SELECT NOM_T FROM T WHERE CODI_T = 'A'").toString(),
                 QString("altre"));
        rs.cancelUpdate();
        QCOMPARE(rs.value("NOM_T").toString(), QString("alfa"));
    }

    void updateAndDeleteRefuseARowDeletedByAnotherConnection() {
        Recordset rs(first_, "SELECT * FROM T ORDER BY CODI_T");
        rs.setUpdateTable("T");
        rs.open();
        second_.execute("DELETE FROM T WHERE CODI_T = 'A'");
        rs.setValue("PREU_T", 2.0);
        QCOMPARE(errorOf([&] { rs.update(); }), err::RowChanged);
        rs.cancelUpdate();
        QCOMPARE(errorOf([&] { rs.deleteCurrent(); }), err::RowChanged);
    }

    // A stored number compares equal to the value read back, so the row's own
    // next update is not taken for a change by someone else.
    void numbersReadBackMatchTheStoredOnes_data() {
        QTest::addColumn<double>("number");
        QTest::newRow("a third") << 1.0 / 3;
        QTest::newRow("sum with a binary tail") << 0.1 + 0.2;
        QTest::newRow("large amount") << 123456789012345.67;
        QTest::newRow("tiny") << 1e-300;
        QTest::newRow("negative") << -2.675;
    }
    void numbersReadBackMatchTheStoredOnes() {
        QFETCH(double, number);
        Recordset rs(first_, "SELECT * FROM T WHERE CODI_T = 'A'");
        rs.setUpdateTable("T");
        rs.open();
        rs.setValue("PREU_T", number);
        rs.update();
        rs.requery();
        QCOMPARE(rs.value("PREU_T").toDouble(), number);
        rs.setValue("PREU_T", 1.0);
        rs.update();
        QCOMPARE(second_.scalar("SELECT PREU_T FROM T WHERE CODI_T = 'A'").toDouble(), 1.0);
    }

    // Column names are found whatever the case the database keeps them in,
    // letters outside ASCII included.
    void writesAColumnWithANonAsciiName() {
        Recordset rs(first_, "SELECT * FROM EMPRESES");
        rs.setUpdateTable("empreses");
        rs.open();
        rs.addNew();
        rs.setValue("NIF_EMP", "B1");
        rs.setValue("ADREÇA_EMP", "Carrer Major, 1");
        rs.update();
        rs.setValue("adreça_emp", "Plaça Nova, 2");
        rs.update();
        QCOMPARE(second_.scalar("SELECT ADREÇA_EMP FROM EMPRESES WHERE NIF_EMP = 'b1'").toString(),
                 QString("Plaça Nova, 2"));
        Recordset other(second_, "SELECT * FROM EMPRESES WHERE NIF_EMP = 'B1'");
        other.setUpdateTable("EMPRESES");
        other.open();
        first_.execute("UPDATE EMPRESES SET ADREÇA_EMP = 'Via Augusta' WHERE NIF_EMP = 'B1'");
        other.setValue("ADREÇA_EMP", "Rambla");
        QCOMPARE(errorOf([&] { other.update(); }), err::RowChanged);
    }

    void aNullOriginalValueIsComparedAsNull() {
        Recordset rs(first_, "SELECT * FROM T WHERE CODI_T = 'B'");
        rs.setUpdateTable("T");
        rs.open();
        rs.setValue("PREU_T", 4.0);
        rs.update();
        QCOMPARE(first_.scalar("SELECT PREU_T FROM T WHERE CODI_T = 'B'").toDouble(), 4.0);
    }

    void addNewInsertsAndADuplicateKeyFails() {
        Recordset rs(first_, "SELECT * FROM T ORDER BY CODI_T");
        rs.setUpdateTable("T");
        rs.open();
        rs.addNew();
        rs.setValue("CODI_T", "D");
        rs.setValue("NOM_T", "delta");
        rs.update();
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.value("CODI_T").toString(), QString("D"));
        QCOMPARE(second_.scalar("SELECT COUNT(*) FROM T").toInt(), 4);

        rs.addNew();
        rs.setValue("CODI_T", "a"); // the key ignores letter case
        try {
            rs.update();
            QFAIL("duplicate accepted");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), err::DatabaseFailure);
            QCOMPARE(e.cause(), AppError::Cause::DuplicateKey);
        }
        rs.cancelUpdate();
        QCOMPARE(second_.scalar("SELECT COUNT(*) FROM T").toInt(), 4);
    }

    void deleteRemovesTheRowAndKeepsThePlace() {
        Recordset rs(first_, "SELECT * FROM T ORDER BY CODI_T");
        rs.setUpdateTable("T");
        rs.open();
        rs.setAbsolutePosition(2);
        rs.deleteCurrent();
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.value("CODI_T").toString(), QString("C"));
        QCOMPARE(second_.scalar("SELECT COUNT(*) FROM T").toInt(), 2);
    }

    void firstRowReadsTheValuesOfTheFirstRow() {
        const QVariantList row = first_.firstRow(
            "SELECT CODI_T, NOM_T, PREU_T FROM T WHERE CODI_T >= ? ORDER BY CODI_T", {"B"});
        QCOMPARE(row.size(), 3);
        QCOMPARE(row[0].toString(), QString("B"));
        QCOMPARE(row[1].toString(), QString("beta"));
        QVERIFY(row[2].isNull());
        QVERIFY(first_.firstRow("SELECT CODI_T FROM T WHERE CODI_T = ?", {"Z"}).isEmpty());
    }

    // Statements with values are prepared once and run again: a table made
    // anew with other columns, or a run that failed, must not leave a kept
    // statement behind that reads or writes the old way.
    void keptStatementsFollowATableMadeAnew() {
        QCOMPARE(first_.scalar("SELECT NOM_T FROM T WHERE CODI_T = ?", {"A"}).toString(),
                 QString("alfa"));
        QCOMPARE(first_.columns("T").size(), 3);
        first_.execute("DROP TABLE T");
        first_.execute(setup::StatementFor(
            first_, "CREATE TABLE T (CODI_T TEXT COLLATE NOCASE PRIMARY KEY, NOM_T INTEGER)"));
        first_.execute("INSERT INTO T VALUES (?, ?)", {"A", 7});
        QCOMPARE(first_.scalar("SELECT NOM_T FROM T WHERE CODI_T = ?", {"A"}), QVariant(7));
        QCOMPARE(first_.columns("T").size(), 2);
    }
    void aKeptStatementRunsAgainAfterAFailure() {
        const QString insert = "INSERT INTO T (CODI_T, NOM_T) VALUES (?, ?)";
        for (const bool inTransaction : {false, true}) {
            if (inTransaction)
                first_.beginTransaction();
            // Inside the transaction the failure is one to go on after.
            QCOMPARE(errorOf([&] {
                         first_.undoAlone([&] { first_.execute(insert, {"a", "again"}); });
                     }),
                     err::DatabaseFailure);
            first_.execute(insert, {inTransaction ? "E" : "D", "new"});
            if (inTransaction)
                first_.commit();
        }
        QCOMPARE(second_.scalar("SELECT COUNT(*) FROM T WHERE NOM_T = ?", {"new"}).toInt(), 2);
    }

    // A recordset that reads on demand means the same as one that reads every
    // row at once: the rows as they stood when it opened, whoever changes them
    // afterwards, its count, positions, find, filter and optimistic update.
    void readingOnDemandMeansTheSame_data() {
        QTest::addColumn<bool>("onDemand");
        QTest::newRow("every row at once") << false;
        QTest::newRow("on demand") << true;
    }
    void readingOnDemandMeansTheSame() {
        QFETCH(bool, onDemand);
        addRows(kManyRows);
        Recordset rs(first_, kManyRowsQuery);
        rs.setUpdateTable("T");
        rs.setReadOnDemand(onDemand);
        rs.open();
        QCOMPARE(rs.rowsRead() < kManyRows, onDemand);
        QCOMPARE(rs.canReadMore(), onDemand);
        second_.execute("DELETE FROM T WHERE CODI_T = ?", {rowCode(kManyRows - 1)});
        first_.execute("DELETE FROM T WHERE CODI_T = ?", {rowCode(kManyRows - 2)});
        QCOMPARE(rs.recordCount(), kManyRows);
        QCOMPARE(rs.valueAt(kManyRows - 2, 0).toString(), rowCode(kManyRows - 2));
        QCOMPARE(rs.valueAt(kManyRows - 1, 0).toString(), rowCode(kManyRows - 1));

        rs.setAbsolutePosition(4000);
        QCOMPARE(rs.value("CODI_T").toString(), rowCode(3999));
        rs.moveLast();
        QCOMPARE(rs.absolutePosition(), kManyRows);
        rs.moveNext();
        QVERIFY(rs.eof());
        rs.moveFirst();
        QVERIFY(rs.find([](const Recordset& r) {
            return r.value("NOM_T").toString() == QLatin1String("n4321");
        }));
        QCOMPARE(rs.absolutePosition(), 4322);
        second_.execute("UPDATE T SET NOM_T = 'other' WHERE CODI_T = ?", {rowCode(4321)});
        rs.setValue("NOM_T", "mine");
        QCOMPARE(errorOf([&] { rs.update(); }), err::RowChanged);
        rs.cancelUpdate();
        rs.setFilter([](Recordset::RowValues row) { return row[2].toDouble() >= 4990; });
        QCOMPARE(rs.recordCount(), 10);
    }

    // A field is text by its column's declared type, whatever its values; a
    // computed or renamed field by the values read so far, without reading
    // the rest of a long list.
    void textFields() {
        first_.execute(setup::StatementFor(
            first_, "CREATE TABLE K (CODI_K VARCHAR(10) COLLATE NOCASE PRIMARY KEY, "
                    "CLAU_K VARCHAR(20), NOTA_K TEXT COLLATE NOCASE, DATA_K DATA_TEXT, "
                    "PREU_K DOUBLE PRECISION)"));
        Recordset empty(first_, "SELECT CODI_K, CLAU_K, NOTA_K, DATA_K, PREU_K FROM K");
        empty.open();
        const QVector<bool> declared{true, true, true, false, false};
        for (int field = 0; field < declared.size(); ++field)
            QCOMPARE(empty.isTextField(field), declared[field]);

        addRows(kManyRows);
        Recordset computed(first_, "SELECT CODI_T || '' AS C, PREU_T + 1 AS P, NOM_T AS N, CODI_T "
                                   "FROM T WHERE CODI_T LIKE 'R%' ORDER BY CODI_T");
        computed.setReadOnDemand(true);
        computed.open();
        QVERIFY(computed.canReadMore());
        QVERIFY(computed.isTextField(0));
        QVERIFY(!computed.isTextField(1));
        QVERIFY(computed.isTextField(2));
        QVERIFY(computed.canReadMore());
        QCOMPARE(computed.recordCount(), kManyRows);
    }

    // A search of a list not read whole yet is the database's: it finds rows
    // the list has not read, letter case aside, and takes the text only as
    // text (its quote, "%" and "_" included); the list's own rows come back
    // without it.
    void aSearchOfAListNotReadWholeAsksTheDatabase() {
        addRows(kManyRows);
        first_.execute("INSERT INTO T VALUES ('R99990', 'Cent_100%', 1), "
                       "('R99991', 'Cent1000', 2), ('R99992', 'it''s', 3)");
        Recordset rs(first_, kManyRowsQuery);
        rs.setReadOnDemand(true);
        rs.open();
        QVERIFY(rs.canReadMore());
        const auto search = [&rs](const QString& text) {
            rs.setFilter(
                [text](Recordset::RowValues row) {
                    return row[1].toString().contains(text, Qt::CaseInsensitive);
                },
                rs.textContains(1, text));
            QStringList codes;
            for (int i = 0; i < rs.recordCount(); ++i)
                codes << rs.valueAt(i, 0).toString();
            return codes;
        };
        QCOMPARE(search("N4999"), QStringList{rowCode(4999)});
        QCOMPARE(search("_100%"), QStringList{"R99990"});
        QCOMPARE(search("it's"), QStringList{"R99992"});
        QCOMPARE(search("cent"), (QStringList{"R99990", "R99991"}));
        QVERIFY(rs.isFiltered());
        rs.setFilter({});
        QVERIFY(!rs.isFiltered());
        QCOMPARE(rs.recordCount(), kManyRows + 3);
        QCOMPARE(rs.valueAt(kManyRows, 0).toString(), QString("R99990"));
    }

    // A list closed while its rest is still being read, a sort under way
    // included, gives the reading up; its reader serves the next list.
    void aListClosedWhileReadingGivesTheReadingUp() {
        addRows(kManyRows);
        for (int round = 0; round < 3; ++round) {
            Recordset rs(first_, "SELECT CODI_T, NOM_T FROM T ORDER BY NOM_T || CODI_T DESC");
            rs.setReadOnDemand(true);
            rs.open();
            QVERIFY(rs.rowsRead() > 0);
            rs.close();
        }
        Recordset again(first_, kManyRowsQuery);
        again.setReadOnDemand(true);
        again.open();
        QCOMPARE(again.recordCount(), kManyRows);
        first_.execute("UPDATE T SET NOM_T = 'written' WHERE CODI_T = ?", {rowCode(7)});
        QCOMPARE(first_.scalar("SELECT NOM_T FROM T WHERE CODI_T = ?", {rowCode(7)}).toString(),
                 QString("written"));
    }

    // Whatever needs every row, or closes the connection, reads the rest
    // first: the list then holds every row, its own changes included, and
    // none is lost or read twice.
    void whatNeedsEveryRowReadsTheRestFirst_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("change"); // rows added or taken away
        QTest::newRow("count") << "count" << 0;
        QTest::newRow("last row") << "last row" << 0;
        QTest::newRow("a row far down") << "position" << 0;
        QTest::newRow("find") << "find" << 0;
        QTest::newRow("filter") << "filter" << 0;
        QTest::newRow("edit") << "edit" << 0;
        QTest::newRow("add") << "add" << 1;
        QTest::newRow("delete") << "delete" << -1;
        QTest::newRow("the connection closes") << "close" << 0;
    }
    void whatNeedsEveryRowReadsTheRestFirst() {
        QFETCH(QString, action);
        QFETCH(int, change);
        addRows(kManyRows);
        Recordset rs(first_, kManyRowsQuery);
        rs.setUpdateTable("T");
        rs.setReadOnDemand(true);
        rs.open();
        QVERIFY(rs.canReadMore());
        if (action == "count") {
            QCOMPARE(rs.recordCount(), kManyRows);
        } else if (action == "last row") {
            rs.moveLast();
            QCOMPARE(rs.value("CODI_T").toString(), rowCode(kManyRows - 1));
        } else if (action == "position") {
            rs.setAbsolutePosition(kManyRows);
            QCOMPARE(rs.value("CODI_T").toString(), rowCode(kManyRows - 1));
        } else if (action == "find") {
            QVERIFY(!rs.find([](const Recordset& r) { return r.value("NOM_T").isNull(); }));
        } else if (action == "filter") {
            rs.setFilter([](Recordset::RowValues row) { return row[2].toDouble() >= 0; });
        } else if (action == "edit") {
            rs.setValue("NOM_T", "edited");
            rs.update();
            QCOMPARE(first_.scalar("SELECT NOM_T FROM T WHERE CODI_T = ?", {rowCode(0)}).toString(),
                     "edited");
        } else if (action == "add") {
            rs.addNew();
            rs.setValue("CODI_T", "S0");
            rs.update();
            QCOMPARE(rs.valueAt(kManyRows, 0).toString(), "S0");
        } else if (action == "delete") {
            rs.deleteCurrent();
        } else if (action == "close") {
            first_.close();
        }
        QVERIFY(!rs.canReadMore());
        QCOMPARE(rs.rowsRead(), kManyRows + change);
        const int last = kManyRows - 1 + std::min(change, 0);
        QCOMPARE(rs.valueAt(last, 0).toString(), rowCode(kManyRows - 1));
        QCOMPARE(rs.valueAt(last - 1000, 0).toString(), rowCode(kManyRows - 1001));
    }

    // Another statement on the connection runs without reading the rest of a
    // list first: a look-up, a write, a transaction. The list reads on as
    // before and holds the rows as they were when it opened, the rows written
    // since left out, every row once.
    void aStatementDoesNotWaitForTheRestOfAList_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("a look-up") << "look-up";
        QTest::newRow("a write") << "write";
        QTest::newRow("a transaction") << "transaction";
        QTest::newRow("a change of the table") << "change";
    }
    void aStatementDoesNotWaitForTheRestOfAList() {
        QFETCH(QString, action);
        addRows(kManyRows);
        Recordset rs(first_, kManyRowsQuery);
        rs.setReadOnDemand(true);
        rs.open();
        const int read = rs.rowsRead();
        QVERIFY(read < kManyRows);
        if (action == "look-up") {
            QCOMPARE(
                first_.scalar("SELECT NOM_T FROM T WHERE CODI_T = ?", {rowCode(4000)}).toString(),
                "n4000");
        } else if (action == "write") {
            first_.execute("INSERT INTO T VALUES ('R99999', 'late', 0)");
            first_.execute("DELETE FROM T WHERE CODI_T = ?", {rowCode(kManyRows - 1)});
        } else if (action == "transaction") {
            first_.beginTransaction();
            first_.execute("INSERT INTO T VALUES ('R99999', 'late', 0)");
            first_.execute("UPDATE T SET NOM_T = 'changed' WHERE CODI_T = ?", {rowCode(4000)});
            first_.commit();
        } else if (action == "change") {
            // A change of a table's columns waits for no list's snapshot.
            first_.execute("ALTER TABLE T ADD COLUMN EXTRA_T INTEGER");
        }
        if (action != "change")
            QCOMPARE(rs.rowsRead(), read);
        QCOMPARE(rs.recordCount(), kManyRows);
        for (const int i : {0, read, 4000, kManyRows - 1}) {
            QCOMPARE(rs.valueAt(i, 0).toString(), rowCode(i));
            QCOMPARE(rs.valueAt(i, 1).toString(), QStringLiteral("n%1").arg(i));
        }
        rs.requery();
        QCOMPARE(rs.recordCount(), kManyRows + (action == "write" ? 0 : action == "transaction"));
    }

    // A list opened inside a transaction holds the transaction's own rows,
    // which no other connection sees yet, and the rows are there after the
    // transaction ends.
    void aListOpenedInATransactionHoldsItsRows() {
        addRows(kManyRows);
        first_.beginTransaction();
        first_.execute("INSERT INTO T VALUES ('R99999', 'own', 0)");
        first_.execute("DELETE FROM T WHERE CODI_T = ?", {rowCode(10)});
        Recordset rs(first_, kManyRowsQuery);
        rs.setReadOnDemand(true);
        rs.open();
        first_.commit();
        QCOMPARE(rs.recordCount(), kManyRows);
        QCOMPARE(rs.valueAt(10, 0).toString(), rowCode(11));
        QCOMPARE(rs.valueAt(kManyRows - 1, 1).toString(), "own");
    }

    // A long list read on demand holds every row once, in its order, also
    // where many rows share their sort key and some are equal in every value:
    // a server may hand its first rows over by another plan than the rest.
    void aLongListHoldsEachRowOnceInItsOrder() {
        constexpr int kRows = 60000;
        first_.execute(setup::StatementFor(
            first_, "CREATE TABLE L (G INTEGER NOT NULL, N TEXT, V DOUBLE PRECISION)"));
        first_.execute("CREATE INDEX L_G ON L (G)");
        first_.execute("INSERT INTO L (G, N, V) WITH RECURSIVE S(I) AS (SELECT 0 UNION ALL "
                       "SELECT I + 1 FROM S WHERE I < " +
                       QString::number(kRows - 1) +
                       ") SELECT I % 3, 'n' || (I % 1000), I % 7 FROM S");
        first_.execute("ANALYZE L");
        const QString query = QStringLiteral("SELECT G, N, V FROM L ORDER BY G");
        const auto rows = [](const Recordset& rs) {
            QMap<QString, int> counts;
            for (int i = 0; i < rs.recordCount(); ++i)
                counts[QStringLiteral("%1|%2|%3")
                           .arg(rs.valueAt(i, 0).toInt())
                           .arg(rs.valueAt(i, 1).toString())
                           .arg(rs.valueAt(i, 2).toDouble())] += 1;
            return counts;
        };
        Recordset onDemand(first_, query);
        onDemand.setReadOnDemand(true);
        onDemand.open();
        QVERIFY(onDemand.canReadMore());
        QCOMPARE(onDemand.recordCount(), kRows);
        for (int i = 1; i < kRows; ++i)
            QVERIFY(onDemand.valueAt(i - 1, 0).toInt() <= onDemand.valueAt(i, 0).toInt());
        Recordset atOnce(first_, query);
        atOnce.open();
        QCOMPARE(rows(onDemand), rows(atOnce));
    }

    // A grid shows the rows read so far and reads more as it scrolls; the
    // rest are read while the program is idle.
    void aGridReadsOnAsItScrolls() {
        addRows(kManyRows);
        Recordset rs(first_, kManyRowsQuery);
        platform::RecordsetModel model;
        model.setRecordset(&rs);
        rs.setReadOnDemand(true);
        rs.open();
        const int first = model.rowCount();
        QVERIFY(first > 0 && first < kManyRows);
        QVERIFY(model.canFetchMore({}));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.fetchMore({});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted[0][1].toInt(), first);
        QCOMPARE(model.rowCount(), inserted[0][2].toInt() + 1);
        QCOMPARE(model.index(model.rowCount() - 1, 0).data().toString(),
                 rowCode(model.rowCount() - 1));
        QTRY_COMPARE(model.rowCount(), kManyRows);
        QVERIFY(!model.canFetchMore({}));
    }

    // A list read on demand holds each value as the database driver gives it
    // (its type, Null, big whole numbers, fractions, accented and four-byte
    // characters, empty text, fixed-width text, yes/no, decimals), in every
    // row: the first screen and the rest. A long list of values the program
    // reads from the server's answer itself has its later rows fetched
    // beside the driver.
    void aListReadOnDemandHoldsTheDriversValues_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("dates");
        QTest::newRow("a short list") << 450 << true;
        QTest::newRow("a long list of text, numbers and yes/no") << 60000 << false;
    }
    void aListReadOnDemandHoldsTheDriversValues() {
        QFETCH(int, rows);
        QFETCH(bool, dates);
        const bool sqlite = first_.engine() == Connection::Engine::SQLite;
        first_.execute("CREATE TABLE V (K INTEGER, I BIGINT, R DOUBLE PRECISION, S TEXT, D DATE)");
        first_.execute(
            "WITH RECURSIVE N(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM N WHERE K < " +
            QString::number(rows) +
            ") INSERT INTO V SELECT K, CAST(K AS BIGINT) * 1000003 - 5000000, K / 8.0 - 3, "
            "'línia ' || K, NULL FROM N");
        first_.execute("INSERT INTO V VALUES (?, ?, -0.1, ?, '2026-12-15'), "
                       "(?, NULL, NULL, '', NULL), (?, 0, 0, NULL, NULL)",
                       {rows + 550, qlonglong(9007199254740993LL),
                        QStringLiteral("àèí € \U0001D11E"), rows + 551, rows + 552});
        if (!sqlite)
            first_.execute("ANALYZE V");
        const QString driverOnly =
            dates ? QStringLiteral("D, CAST(R AS NUMERIC(9, 3)) AS N, ") : QString();
        const QString query =
            QStringLiteral("SELECT K, I, R, S, %1%2 FROM V ORDER BY K")
                .arg(
                    driverOnly,
                    sqlite
                        ? QStringLiteral("CASE WHEN K = %1 THEN X'00FF41' END AS B").arg(rows + 550)
                        : QStringLiteral("CAST(K AS CHAR(6)) AS C, CAST(S AS VARCHAR(30)) "
                                         "AS W, K > 500 AS L"));
        Recordset list(first_, query);
        list.setReadOnDemand(true);
        list.open();
        QVERIFY(list.rowsRead() < rows + 3);
        QCOMPARE(list.recordCount(), rows + 3);
        QSqlQuery driver(QSqlDatabase::database(QStringLiteral("first"), false));
        driver.setForwardOnly(true);
        QVERIFY(driver.exec(query));
        for (int row = 0; driver.next(); ++row) {
            for (int field = 0; field < driver.record().count(); ++field) {
                const QVariant given = driver.value(field);
                const QVariant held = list.valueAt(row, field);
                const QByteArray where = QStringLiteral("row %1 field %2: %3 / %4")
                                             .arg(row)
                                             .arg(field)
                                             .arg(held.toString(), given.toString())
                                             .toUtf8();
                QVERIFY2(held.metaType() == given.metaType(), where);
                QVERIFY2(held.isNull() == given.isNull(), where);
                QVERIFY2(held == given, where);
            }
        }
        QCOMPARE(list.valueAt(rows, 3).toString(), QStringLiteral("àèí € \U0001D11E"));
        QCOMPARE(list.valueAt(rows, 1).toLongLong(), 9007199254740993LL);
        if (sqlite)
            QCOMPARE(list.valueAt(rows, int(list.fieldNames().size()) - 1).toByteArray(),
                     QByteArray("\x00\xff\x41", 3));
    }

    // While the server works on a long list's next rows the program goes on:
    // the idle reading looks again later and takes the rows once they are
    // in. A list closed meanwhile gives that work up, and its connection ends
    // its transaction and serves the next list.
    void theServersWorkOnTheNextRowsHoldsNothingUp_data() {
        QTest::addColumn<bool>("close");
        QTest::newRow("the rows come") << false;
        QTest::newRow("the list closes") << true;
    }
    void theServersWorkOnTheNextRowsHoldsNothingUp() {
        QFETCH(bool, close);
        if (first_.engine() == Connection::Engine::SQLite)
            QSKIP("SQLite's rows are read by the program itself, a step at a time.");
        constexpr int kRows = 60000;
        first_.execute("CREATE TABLE V (K INTEGER)");
        first_.execute("WITH RECURSIVE N(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM N WHERE K < " +
                       QString::number(kRows) + ") INSERT INTO V SELECT K FROM N");
        first_.execute("ANALYZE V");
        // The server makes row 55000 only once the other connection lets the
        // lock go.
        first_.execute("CREATE FUNCTION V_HELD(K INTEGER) RETURNS INTEGER LANGUAGE plpgsql "
                       "VOLATILE AS $$ BEGIN IF K = 55000 THEN PERFORM pg_advisory_lock(7); "
                       "PERFORM pg_advisory_unlock(7); END IF; RETURN K; END $$");
        second_.execute("SELECT pg_advisory_lock(7)");
        auto list = std::make_unique<Recordset>(first_, "SELECT K, V_HELD(K) AS H FROM V");
        platform::RecordsetModel model;
        model.setRecordset(list.get());
        list->setReadOnDemand(true);
        list->open();
        QTest::qWait(300);
        QVERIFY(list->rowsRead() < 55000);
        QVERIFY(list->canReadMore());
        if (close) {
            model.setRecordset(nullptr);
            list.reset();
        }
        second_.execute("SELECT pg_advisory_unlock(7)");
        if (close) {
            QCOMPARE(second_
                         .scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE state LIKE "
                                 "'idle in transaction%' AND datname = current_database()")
                         .toInt(),
                     0);
            list = std::make_unique<Recordset>(first_, "SELECT K, V_HELD(K) AS H FROM V");
            list->setReadOnDemand(true);
            list->open();
            model.setRecordset(list.get());
        }
        QTRY_COMPARE(model.rowCount(), kRows);
        QCOMPARE(list->recordCount(), kRows);
        for (const int i : {0, 199, 200, 54999, kRows - 1}) {
            QCOMPARE(list->valueAt(i, 0).toInt(), i + 1);
            QCOMPARE(list->valueAt(i, 1).toInt(), i + 1);
        }
    }

    // A row the database cannot give ends the reading with its error; the
    // rows before it stay, and the list is not taken for whole.
    void aRowThatFailsToComeIsAnError_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("inKeyOrder");
        QTest::addColumn<bool>("wholeAtOpen");
        // The server reads a short list of little work whole as it opens; a
        // short list of much work, whose rows come in an index's order, comes
        // through a cursor planned for every row; a long one through two.
        QTest::newRow("short list") << 600 << false << true;
        QTest::newRow("short list of costly rows in key order") << 45000 << true << false;
        QTest::newRow("long list") << 60000 << false << false;
    }

    void aRowThatFailsToComeIsAnError() {
        QFETCH(int, rows);
        QFETCH(bool, inKeyOrder);
        QFETCH(bool, wholeAtOpen);
        const bool server = first_.engine() == Connection::Engine::PostgreSQL;
        wholeAtOpen = wholeAtOpen && server;
        first_.execute("CREATE TABLE V (K INTEGER)");
        first_.execute("WITH RECURSIVE N(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM N WHERE K < " +
                       QString::number(rows) + ") INSERT INTO V SELECT K FROM N");
        first_.execute("CREATE INDEX V_K ON V (K)");
        if (server)
            first_.execute("ANALYZE V");
        // The 500th row fails: a whole number past the last one that fits, a
        // division by zero. Read in the table's order, the rows come as read.
        const QString failing =
            server ? "1 / (K - 500)" : "abs(-9223372036854775807 - 1 + (K - 500))";
        QString value = "CASE WHEN K < 500 THEN K ELSE " + failing + " END";
        if (server && inKeyOrder) {
            // A value the server takes for much work to make.
            first_.execute("CREATE FUNCTION V_VALUE(K INTEGER) RETURNS INTEGER LANGUAGE plpgsql "
                           "IMMUTABLE COST 1000 AS $$ BEGIN RETURN " +
                           value + "; END $$");
            value = "V_VALUE(K)";
        }
        Recordset list(first_,
                       "SELECT K, " + value + " FROM V" + (inKeyOrder ? " ORDER BY K" : ""));
        list.setReadOnDemand(true);
        if (!wholeAtOpen) {
            list.open();
            QVERIFY(list.rowsRead() < 499);
        }
        QCOMPARE(errorOf([&] {
                     if (wholeAtOpen)
                         list.open();
                     list.recordCount();
                 }),
                 err::DatabaseFailure);
        QVERIFY(list.rowsRead() < 500);
        QVERIFY(!list.canReadMore());
    }

    void writesWithoutAnUpdateTableFail() {
        Recordset rs(first_, "SELECT * FROM T");
        rs.open();
        rs.setValue("NOM_T", "x");
        QCOMPARE(errorOf([&] { rs.update(); }), err::DatabaseFailure);
    }

    void requeryReadsOtherConnectionsWrites() {
        Recordset rs(first_, "SELECT * FROM T");
        rs.open();
        second_.execute("INSERT INTO T VALUES ('Z', 'zeta', 0)");
        QCOMPARE(rs.recordCount(), 3);
        rs.requery();
        QCOMPARE(rs.recordCount(), 4);
    }

    void registryKeepsOneEntryPerQueryTextAndValues() {
        Recordset a(first_, "SELECT * FROM T WHERE CODI_T = ?", {"A"});
        Recordset b(first_, "SELECT * FROM T WHERE CODI_T = ?", {"A"});
        Recordset c(first_, "SELECT * FROM T WHERE CODI_T = ?", {"B"});
        Recordset lower(first_, "select * from T WHERE CODI_T = ?", {"A"});
        a.open();
        b.open();
        c.open();
        lower.open();
        QCOMPARE(platform::registry::count(), 3); // a and b share a key; letter case counts
        QCOMPARE(platform::registry::find(a.source()), &a);
        b.close(); // unregistering either removes the shared entry
        QCOMPARE(platform::registry::count(), 2);
        QVERIFY(a.isOpen());
        platform::registry::closeAll();
        QCOMPARE(platform::registry::count(), 0);
        QVERIFY(a.isOpen()); // its entry went with b's: it is no longer known
        QVERIFY(!c.isOpen());
        QVERIFY(!lower.isOpen());
    }

    void reopeningWithAnotherTextMovesTheEntry() {
        Recordset rs(first_, "SELECT * FROM T ORDER BY CODI_T");
        rs.open();
        rs.reopen("SELECT * FROM T ORDER BY NOM_T");
        QCOMPARE(platform::registry::count(), 1);
        QVERIFY(platform::registry::find("SELECT * FROM T ORDER BY NOM_T"));
    }

    void aDestroyedRecordsetLeavesNoDanglingEntry() {
        {
            Recordset rs(first_, "SELECT * FROM T");
            rs.open();
        }
        QCOMPARE(platform::registry::count(), 0);
        platform::registry::closeAll();
    }
};

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
