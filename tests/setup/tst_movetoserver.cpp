// Engines: SQLite and PostgreSQL
#include "core/Connexions.h"
#include "core/Principal.h"
#include "core_ui/EditorsDocument.h"
#include "platform/db.h"
#include "setup/Installer.h"
#include "support/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

// A firm that started on one workstation brings its data to the server: set-up
// moves every row of the main database file into an empty server database in
// one step, and the INI file names the server only once all is there.
namespace {

const QString kTables = QStringLiteral(":/schema/main");

QStringList MainTables() {
    QStringList tables;
    for (const QString& entry : QDir(kTables).entryList({"*.sql"}, QDir::Files, QDir::Name))
        tables << QFileInfo(entry).completeBaseName();
    return tables;
}

QByteArray FileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A value for the row's column as the schema declares it; every seventh value
// of a column that is no key is Null.
QVariant ValueFor(const QString& declared, bool key, int row, int column) {
    if (!key && (row + column) % 7 == 0)
        return {};
    const QString type = declared.toUpper();
    if (type.startsWith("DATA_TEXT")) {
        const QDate date = QDate(2019, 12, 30).addDays(row);
        return row % 2 ? date.toString(Qt::ISODate) : date.toString(Qt::ISODate) + " 10:20:30";
    }
    if (type.contains("DOUBLE"))
        return row * 1.37 + column / 100.0;
    if (type.contains("SMALLINT"))
        return row % 200 - 100;
    if (type.contains("INT"))
        return row * 7 + column;
    // Text: what tells the rows apart first, then letters beyond ASCII and a quote.
    const QRegularExpression width(R"(\((\d+)\))");
    const auto match = width.match(type);
    const QString text =
        QString::number(row, 36) + QStringLiteral("·àÇ'") + QString::number(column);
    return match.hasMatch() ? text.left(match.captured(1).toInt()) : text;
}

// Fills every table of the file: a few rows of each, many articles, payments
// numbered by the file, the last one deleted again.
void FillEveryTable(const QString& file) {
    platform::Connection main("fill");
    main.open(file);
    main.beginTransaction();
    for (const QString& table : MainTables()) {
        const bool numbered = main.scalar("SELECT sql FROM sqlite_master WHERE name = ?", {table})
                                  .toString()
                                  .contains("AUTOINCREMENT");
        QStringList names;
        QStringList types;
        QList<bool> keys;
        for (const QVariantList& c :
             main.selectRows("SELECT name, type, pk FROM pragma_table_info(?)", {table})) {
            if (numbered && c.at(2).toInt() > 0)
                continue;
            names << c.at(0).toString();
            types << c.at(1).toString();
            keys << (c.at(2).toInt() > 0);
        }
        const QString insert =
            QString("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(", "), QStringList(names.size(), "?").join(", "));
        const int rows = table == "ARTICLES" ? 3000 : 120;
        for (int row = 1; row <= rows; ++row) {
            QVariantList values;
            for (int c = 0; c < names.size(); ++c)
                values << ValueFor(types[c], keys[c], row, c);
            main.execute(insert, values);
        }
    }
    main.execute("INSERT INTO PAGAMENTS (IMPORT_PAG) VALUES (1)");
    main.execute("DELETE FROM PAGAMENTS WHERE ID_PAG = (SELECT MAX(ID_PAG) FROM PAGAMENTS)");
    main.commit();
    main.close();
}

// Each table's rows counted, and each column summed: numbers as they are,
// texts and dates by their length.
QMap<QString, QVector<double>> Sums(const QString& database) {
    platform::Connection main("sums");
    main.open(database);
    QMap<QString, QVector<double>> sums;
    for (const QString& table : MainTables()) {
        QStringList terms{"COUNT(*)"};
        for (const QString& column : main.columns(table))
            terms << (main.columnType(table, column) == platform::Connection::ColumnType::Other
                          ? QString("SUM(%1)").arg(column)
                          : QString("SUM(LENGTH(%1))").arg(column));
        QVector<double> values;
        for (const QVariant& value :
             main.firstRow(QString("SELECT %1 FROM %2").arg(terms.join(", "), table)))
            values << value.toDouble();
        sums.insert(table, values);
    }
    main.close();
    return sums;
}

bool Same(const QVector<double>& a, const QVector<double>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-6 * std::max(1.0, std::abs(a[i])))
            return false;
    return true;
}

} // namespace

class TestMoveToServer : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A program folder of one workstation, its main database a file.
    QString filledFolder(const QString& name) {
        const QString folder = dir_.filePath(name);
        setup::InstallProgramFolder(folder);
        FillEveryTable(folder + "/pelvanor.db");
        return folder;
    }

private slots:
    void init() {
        if (!ProgramFolder::onServer())
            QSKIP("needs the PostgreSQL test server");
    }

    void everyRowReachesTheServer() {
        const QString folder = filledFolder("one");
        const QString file = folder + "/pelvanor.db";
        const QByteArray before = FileHash(file);
        const auto inFile = Sums(file);
        ServerDatabase server;

        // Moved by set-up as the user runs it, which says what it did.
        QProcess setupRun;
        setupRun.start(QDir(qEnvironmentVariable("PELVANOR_BUILD_DIR")).filePath("pelvanor-setup"),
                       {folder, "--main", server.address(), "--move-data"});
        QVERIFY(setupRun.waitForFinished(120000));
        QCOMPARE(setupRun.exitCode(), 0);
        qint64 rows = 0;
        for (const QString& table : MainTables())
            rows += qint64(inFile.value(table).at(0));
        QCOMPARE(QString::fromUtf8(setupRun.readAllStandardOutput()),
                 QString("pelvanor-setup: %1 rows of %2 tables moved to the server database; "
                         "Pelvanor.ini now names the server database.\n")
                     .arg(rows)
                     .arg(MainTables().size()));
        QCOMPARE(setupRun.readAllStandardError(), QByteArray());

        QCOMPARE(IniFileText(folder), "\"" + server.address() + "\"");
        QCOMPARE(FileHash(file), before);
        const auto moved = Sums(server.address());
        for (const QString& table : MainTables())
            QVERIFY2(Same(inFile.value(table), moved.value(table)), qPrintable(table));
        QVERIFY(inFile.value("ARTICLES").at(0) >= 3000);

        // The workstation starts on the server; a new payment gets a number the
        // file never gave.
        FixarCarpetaBase(folder);
        FixarCamins();
        LlegirIni();
        ObrirConnexions();
        QCOMPARE(BaseDades, server.address());
        QCOMPARE(Connexio.engine(), platform::Connection::Engine::PostgreSQL);
        const int next =
            Connexio.scalar("INSERT INTO PAGAMENTS (IMPORT_PAG) VALUES (2) RETURNING ID_PAG")
                .toInt();
        QCOMPARE(next, 122);
        TancarConnexions();
    }

    // A refused move writes nothing: the server database, the INI file and the
    // file stay as they were.
    void refusedMoveWritesNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("server holds data")
            << "server data"
            << "The server database already holds data (AGENDA): a firm's data "
               "moves only into an empty database. Nothing was moved: the file "
               "is as it was.";
        QTest::newRow("value too long for the server")
            << "long value"
            << "USUARIS: ERROR: value too long for type character varying(1) (22001) "
               "Nothing was moved: the file is as it was.";
        QTest::newRow("a table this version does not know")
            << "foreign table"
            << "The file holds the table AGENDA, which this version of "
               "Pelvanor does not know. Nothing was moved: the file is as it "
               "was.";
    }
    void refusedMoveWritesNothing() {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        const QString folder = dir_.filePath(fault);
        setup::InstallProgramFolder(folder);
        const QString file = folder + "/pelvanor.db";
        ServerDatabase server;
        {
            platform::Connection change("change");
            if (fault == "server data") {
                change.open(server.address());
                change.execute("CREATE TABLE AGENDA (NOM TEXT)");
                change.execute("INSERT INTO AGENDA VALUES ('Marta')");
            } else {
                change.open(file);
                if (fault == "long value")
                    change.execute("UPDATE USUARIS SET P_CLIENTS = 'MM'");
                else
                    change.execute("CREATE TABLE AGENDA (NOM TEXT)");
            }
            change.close();
        }
        const QString ini = IniFileText(folder);
        const QByteArray before = FileHash(file);
        try {
            setup::InstallProgramFolder(folder, {}, server.address(), setup::MainChange::MoveData);
            QFAIL("moved");
        } catch (const platform::AppError& e) {
            QCOMPARE(e.description().simplified(), said);
        }
        QCOMPARE(IniFileText(folder), ini);
        QCOMPARE(FileHash(file), before);
        platform::Connection check("check");
        check.open(server.address());
        QCOMPARE(check
                     .scalar("SELECT string_agg(table_name, ',') FROM information_schema.tables "
                             "WHERE table_schema = 'public'")
                     .toString(),
                 QString(fault == "server data" ? "agenda" : ""));
        check.close();
    }
};

QTEST_GUILESS_MAIN(TestMoveToServer)
#include "tst_movetoserver.moc"
