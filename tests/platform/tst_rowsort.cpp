// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// A list that holds every row sorts them itself: the order it finds is the
// one the database gives the same rows for the same ORDER BY, letter case,
// accents, empty and missing values and ties included.
#include "core/Principal.h"
#include "platform/db.h"
#include "support/ProgramFolder.h"

#include <QTest>

namespace {

// Field positions follow this list: the code is 0, the cost 2 and the date 3. The tests use them
// as sort keys.
const QString kOwn = QStringLiteral("SELECT CODI_ART, DESCRIPCIO_ART, COST_ART, ALTA_ART, "
                                    "STOCK_ART FROM ARTICLES ORDER BY CODI_ART");

// Keeps the kinds of missing value apart: nullptr becomes Null, "" stays an empty text, and an
// invalid QVariant as cost becomes Null.
struct Article {
    const char* code;
    const char* description; // nullptr: Null
    QVariant cost;
    const char* since;
    int stock;
};

// The rows are picked to collide: bolt and Bolt, or ab and aB, differ only in letter case, several
// share a cost or a date, and one code starts with a small letter.
void AddArticles() {
    const Article rows[] = {
        {"A01", "bolt", 1.5, "2024-03-01", 0},
        {"A02", "Bolt", 1.5, "2024-03-01", -1},
        {"A03", "anvil", QVariant(), nullptr, 0},
        {"A04", "Àncora", 0.0, "2023-12-31", -1},
        {"A05", "éter", -2.25, "2025-01-01", 0},
        {"A06", "Zeta", 10.0, "2024-03-01", 0},
        {"A07", "", 9.99, "", -1},
        {"A08", nullptr, QVariant(), nullptr, 0},
        {"A09", "10", 100.0, "2024-02-29", 0},
        {"A10", "9", 1e6, "2024-02-29", -1},
        {"A11", "ab", 1.5, "2024-03-01", 0},
        {"A12", "aB", QVariant(), "2020-01-01", 0},
        {"a13", "Émile", 0.001, "2024-03-01", -1},
        {"A14", "zeta", 10.0, nullptr, 0},
    };
    // Missing values are bound as Nulls that carry their field's type, text or double, rather than
    // as untyped ones.
    for (const Article& a : rows)
        Connexio.execute(QStringLiteral("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, COST_ART, "
                                        "ALTA_ART, STOCK_ART) VALUES (?, ?, ?, ?, ?)"),
                         {QString::fromUtf8(a.code),
                          a.description ? QVariant(QString::fromUtf8(a.description))
                                        : QVariant(QMetaType(QMetaType::QString)),
                          a.cost.isValid() ? a.cost : QVariant(QMetaType(QMetaType::Double)),
                          a.since ? QVariant(QString::fromUtf8(a.since))
                                  : QVariant(QMetaType(QMetaType::QString)),
                          a.stock});
}

// The codes differ in every row, so their sequence alone shows the order of the whole list.
QStringList Codes(const platform::Recordset& rs) {
    QStringList codes;
    for (int row = 0; row < rs.rowsRead(); ++row)
        codes << rs.valueAt(row, 0).toString();
    return codes;
}

} // namespace

class TestRowSort : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        // Comes before AddArticles, which writes through Connexio.
        folder_->open();
        AddArticles();
    }
    void cleanup() { folder_.reset(); }

    void sortsAsTheDatabaseDoes_data() {
        // Each order ends in CODI_ART, so no two rows tie and exactly one sequence is right.
        QTest::addColumn<QString>("order");
        QTest::newRow("text, letter case and accents") << "DESCRIPCIO_ART, CODI_ART";
        QTest::newRow("text descending") << "DESCRIPCIO_ART DESC, CODI_ART";
        QTest::newRow("numbers with Nulls") << "COST_ART, CODI_ART";
        QTest::newRow("numbers descending") << "COST_ART DESC, CODI_ART";
        QTest::newRow("dates, empty and missing") << "ALTA_ART, CODI_ART";
        QTest::newRow("yes/no, ties by the own order") << "STOCK_ART, CODI_ART";
        QTest::newRow("two fields") << "ALTA_ART DESC, COST_ART, CODI_ART";
    }
    void sortsAsTheDatabaseDoes() {
        QFETCH(QString, order);
        const QString sorted = QStringLiteral("SELECT CODI_ART, DESCRIPCIO_ART, COST_ART, "
                                              "ALTA_ART, STOCK_ART FROM ARTICLES ORDER BY ") +
                               order;
        // The reference: the same fields and rows, put in order by the database.
        platform::Recordset database(Connexio, sorted);
        database.open();

        // Starts in its own order by code, so the sort has real work to do.
        platform::Recordset held(Connexio, kOwn);
        held.open();
        QVector<platform::Recordset::SortKey> keys;
        // Turns the ORDER BY text into keys; a second word means descending. "ALTA_ART DESC,
        // COST_ART, CODI_ART" gives fields 3 descending, 2 and 0.
        for (const QString& part : order.split(QLatin1Char(','))) {
            const QStringList words = part.trimmed().split(QLatin1Char(' '));
            keys.append({held.fieldIndex(words[0]), words.size() == 2});
        }
        // The statement goes along with the keys because a later requery has to read the rows in
        // the new order, not in that of kOwn.
        QVERIFY(held.sortHeld(keys, sorted));
        QCOMPARE(Codes(held), Codes(database));
        // After sorting, the list stands on its first row, counted from 1.
        QCOMPARE(held.absolutePosition(), 1);
        // Read again, the list keeps the order.
        held.requery();
        QCOMPARE(Codes(held), Codes(database));
    }

    // A list still reading its rows, or one with a row being edited, leaves
    // the order to the database.
    void sortsOnlyWhatItHoldsWhole() {
        platform::Recordset editing(Connexio, kOwn);
        editing.setUpdateTable(QStringLiteral("ARTICLES"));
        editing.open();
        // Setting a value starts an edit of the current row, which blocks sorting until it is
        // cancelled.
        editing.setValue(QStringLiteral("COST_ART"), 3.0);
        QVERIFY(!editing.sortHeld({{2, false}}, kOwn));
        editing.cancelUpdate();
        QVERIFY(editing.sortHeld({{2, false}}, kOwn));
        // The query has five fields, so 99 names none of them and the sort is refused.
        QVERIFY(!editing.sortHeld({{99, false}}, kOwn));
    }
};

QTEST_MAIN(TestRowSort)
#include "tst_rowsort.moc"
