// Engines: SQLite and PostgreSQL
#include "core/Connexions.h"
#include "core/Principal.h"
#include "platform/error.h"
#include "support/ProgramFolder.h"

#include <QTest>

using platform::AppError;

// There is no shared fixture. A test that needs files builds its own ProgramFolder first and calls
// open() only when it needs the databases, so LlegirIni can be tried on an emptied or missing
// file.
class TestConnexions : public QObject {
    Q_OBJECT

    static void writeIni(const QString& text) {
        // Closed by its destructor, so the text is on disk before LlegirIni reads it. A failed
        // QVERIFY leaves only this helper; the calling test goes on, already marked as failed.
        QFile f(FitxerIni);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

private slots:
    void iniItem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("item");
        QTest::newRow("plain") << "/home/u/db.db\n"
                               << "/home/u/db.db";
        QTest::newRow("quoted with comma") << "\"/data/a,b/db.db\", rest\n"
                                           << "/data/a,b/db.db";
        // An unquoted item ends at the first comma, so a path that contains one has to be quoted
        // in the file.
        QTest::newRow("unquoted cut at comma") << "/data/a,b/db.db\n"
                                               << "/data/a";
        QTest::newRow("leading blanks") << "   \t/x/y.db"
                                        << "/x/y.db";
        QTest::newRow("blank lines first") << "\n\n  /x/y.db\nsecond\n"
                                           << "/x/y.db";
        // The carriage return must go as well, or it would become the last character of the file
        // name.
        QTest::newRow("windows line ends") << "/x/y.db\r\n/z.db\r\n"
                                           << "/x/y.db";
        // Blanks are dropped only outside the quotes; inside they belong to the name.
        QTest::newRow("quoted keeps blanks") << "\" /x y/z.db \""
                                             << " /x y/z.db ";
    }
    void iniItem() {
        QFETCH(QString, text);
        QFETCH(QString, item);
        QCOMPARE(PrimerElementIni(text), item);
    }

    // A file with nothing in it names no database, as an empty name does:
    // start-up then says so instead of failing on the read.
    void emptyIniNamesNoDatabase() {
        ProgramFolder folder;
        writeIni(QStringLiteral("  \n"));
        // A value left from before, so the test fails if LlegirIni merely leaves the variable
        // alone.
        BaseDades = QStringLiteral("stale");
        LlegirIni();
        QVERIFY(BaseDades.isEmpty());
    }

    void missingIniIsFileNotFound() {
        ProgramFolder folder;
        // A missing file is an error, unlike the empty one above, which only leaves the name
        // empty.
        QFile::remove(FitxerIni);
        try {
            LlegirIni();
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), platform::err::FileNotFound);
        }
    }

    void settingsKeysAreExact() {
        ProgramFolder folder;
        folder.open();
        // Added after open(), so the settings have to be loaded again before Parametre can find
        // it.
        ConnexioLocal.execute("INSERT INTO CONFIGURACIO VALUES ('p_comandes', 'X')");
        CarregarConfiguracio();
        // The names differ only in letter case and must not match. An unknown setting gives an
        // empty text, not an error.
        QCOMPARE(Parametre("P_Comandes"), QString());
        QCOMPARE(Parametre("p_comandes"), QString("X"));
        QCOMPARE(Parametre("M_Comandes_Visible"), QString("True"));
    }

    // The declared type of an installed column, whatever the letter case its
    // table and column are named in.
    void columnTypes_data() {
        using Type = platform::Connection::ColumnType;
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<Type>("type");
        QTest::newRow("case-insensitive text") << "ARTICLES"
                                               << "DESCRIPCIO_ART" << Type::Text;
        QTest::newRow("exact text") << "USUARIS"
                                    << "CLAU_USU" << Type::Text;
        QTest::newRow("lower-case names") << "articles"
                                          << "codi_art" << Type::Text;
        QTest::newRow("date") << "ARTICLES"
                              << "ALTA_ART" << Type::Date;
        // A column that also holds the time has the same type as a plain date, so the type does
        // not tell them apart.
        QTest::newRow("date and time") << "MOVIMIENTOS"
                                       << "FECHA_MOV" << Type::Date;
        QTest::newRow("text without a width") << "ALBCOMPRACAP"
                                              << "NUMALB_ACC" << Type::Text;
        QTest::newRow("language name") << "LANGUAGES"
                                       << "DESCRIPTION" << Type::Text;
        QTest::newRow("memo") << "CLIENTS_DADES"
                              << "NOTES_CLID" << Type::Memo;
        QTest::newRow("amount") << "ARTICLES"
                                << "COST_ART" << Type::Other;
        QTest::newRow("yes/no") << "ARTICLES"
                                << "ACTIU_ART" << Type::Other;
        // Amounts, yes/no values and whole numbers all come back as Other. The name is no guide
        // either: NUMALB_ACC above is text, NUMALB_PC a number.
        QTest::newRow("whole number") << "PRESSUPOSTCAP"
                                      << "NUMALB_PC" << Type::Other;
        // Unknown names give a type of their own instead of throwing.
        QTest::newRow("no such column") << "ARTICLES"
                                        << "NOM_ART" << Type::Unknown;
        QTest::newRow("no such table") << "ARTICLE"
                                       << "CODI_ART" << Type::Unknown;
    }
    void columnTypes() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(platform::Connection::ColumnType, type);
        ProgramFolder folder;
        folder.open();
        QCOMPARE(Connexio.columnType(table, column), type);
    }

    // A date column keeps the ISO text it is given, compares and sorts as
    // text, and finds its rows by a bound date.
    void datesAreIsoText() {
        ProgramFolder folder;
        folder.open();
        // Inserted out of order. The bound 2026-01-01 drops C and the sort puts B before A; text
        // order equals date order because year, month and day have a fixed width.
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, ALTA_ART) VALUES ('A', '2026-12-14'), "
                         "('B', '2026-02-01'), ('C', '2025-12-31')");
        const QVector<QVariantList> rows = Connexio.selectRows(
            "SELECT ALTA_ART FROM ARTICLES WHERE ALTA_ART >= ? ORDER BY ALTA_ART", {"2026-01-01"});
        QCOMPARE(rows.size(), 2);
        // The value comes back as a string, not as a date type.
        QCOMPARE(rows[0][0], QVariant(QString("2026-02-01")));
        QCOMPARE(rows[1][0], QVariant(QString("2026-12-14")));
    }

    void serverClockIsNow() {
        ProgramFolder folder;
        folder.open();
        const QDateTime server = DataHoraServidor();
        QVERIFY(server.isValid());
        // Allows for the time between the two readings, in either direction.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 5);
    }

    // On a server the clock is the server's: its time zone, not this machine's.
    void serverClockIsTheServers() {
        if (!ProgramFolder::onServer())
            QSKIP("needs the PostgreSQL test server");
        ProgramFolder folder;
        folder.open();
        // Moves only this session's zone, by an offset with a half hour: at 12:00 UTC the server
        // has to answer 17:30.
        Connexio.execute("SET TIME ZONE INTERVAL '+05:30' HOUR TO MINUTE");
        const QDateTime there = QDateTime::currentDateTimeUtc().addSecs(5 * 3600 + 30 * 60);
        const QDateTime server = DataHoraServidor();
        // Rebuilding the value from its date and time drops the UTC mark. Otherwise secsTo would
        // convert between zones and the offset under test would disturb the comparison.
        QVERIFY(qAbs(server.secsTo(QDateTime(there.date(), there.time()))) < 5);
    }

    void createFoldersLevelByLevel() {
        ProgramFolder folder;
        // Removed first, so the call below has to create the folder and not merely find it.
        QVERIFY(QDir(CarpetaTemp).removeRecursively());
        QCOMPARE(CrearCarpetes(CarpetaTemp), CarpetaTemp);
        QVERIFY(QFileInfo(CarpetaTemp).isDir());
        // Three missing levels and a trailing slash. The path comes back unchanged, so a caller
        // can use the result directly.
        const QString deep = folder.file("a/b/c/");
        QCOMPARE(CrearCarpetes(deep), deep);
        QVERIFY(QFileInfo(deep).isDir());
        // An empty path is handed back as it is, without an error.
        QCOMPARE(CrearCarpetes(QString()), QString());
    }
};

QTEST_GUILESS_MAIN(TestConnexions)
#include "tst_connexions.moc"
