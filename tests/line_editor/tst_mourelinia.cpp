// Engines: SQLite and PostgreSQL
// B_AMUNT and B_AVALL of the sales document windows: the current line
// swapped with its neighbour in one transaction, the grid following it, and
// the documents whose lines others name by number left as they are.
#include "core/Permisos.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentWindows.h"
#include "support/HeldWrite.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// The lines as "number:description", in the order of their numbers.
QStringList lines(const KindUnderTest& kind, int number) {
    const TaulesDocument& t = *kind.tables;
    QStringList shown;
    // Each description is "Línia " plus the number the line was created with, so mid(6) drops
    // those six characters and keeps that first number. A line created as 3 and now stored as 2
    // reads "2:3": current number first, original identity second.
    for (const QVariantList& row :
         Connexio.selectRows(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1")
                                 .arg(t.lin("LIN"), t.lin("DESCRIPCIO"),
                                      QString::fromLatin1(t.linies), t.lin("NUMALB")),
                             {number}))
        shown << row.at(0).toString() + ":" + row.at(1).toString().mid(6);
    return shown;
}

// Rows count from 0. The click on the grid comes first because the buttons act on the current
// line.
void move(FinestraDocument* window, int row, bool down) {
    ClickGridRow(window->GraellaLinies(), row);
    QTest::mouseClick(window->findChild<QPushButton*>(down ? "B_AVALL" : "B_AMUNT"),
                      Qt::LeftButton);
}

// The description of the window's current line.
QString current(FinestraDocument* window, const KindUnderTest& kind) {
    // Read from the recordset rather than the grid, so moves() can check separately that the grid
    // stands on the same line.
    return window->RecordsetLinies()->value(kind.tables->lin("DESCRIPCIO")).toString();
}

} // namespace

// Each case stores document 1 with the given lines, opens its window, presses a button through
// move() and reads the lines back from the database with lines(), so what is compared is the
// stored result and not what the grid shows.
class TestMoureLinia : public SalesDeskTest {
    Q_OBJECT

    static FinestraDocument* document(const QString& kind, const QList<int>& numbers,
                                      const QString& change = {}) {
        const KindUnderTest k = Kind(kind);
        AddDocument(k, 1);
        // These are the line numbers themselves, not a count: {1, 4, 7} stores three lines with
        // gaps between them.
        for (int line : numbers)
            AddLine(k, 1, line, "A2", 1);
        // Runs after the lines exist, since the UPDATE statements passed here need rows to change,
        // and before the window opens on them.
        if (!change.isEmpty())
            Connexio.execute(change);
        return OpenDocument(k, 1);
    }

private slots:
    // Lines swap their numbers, gaps included; the moved line stays the
    // current one; nothing moves past either end.
    void moves_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("2 down") << "F_PRESSUPOST" << QList<int>{1, 2, 3} << 1 << true
                                << QStringList{"1:1", "2:3", "3:2"};
        QTest::newRow("2 up") << "F_PRESSUPOST" << QList<int>{1, 2, 3} << 1 << false
                              << QStringList{"1:2", "2:1", "3:3"};
        // Row 0 has no neighbour above, so the expected list is the starting one.
        QTest::newRow("first up") << "F_PRESSUPOST" << QList<int>{1, 2, 3} << 0 << false
                                  << QStringList{"1:1", "2:2", "3:3"};
        QTest::newRow("last down") << "F_PRESSUPOST" << QList<int>{1, 2, 3} << 2 << true
                                   << QStringList{"1:1", "2:2", "3:3"};
        QTest::newRow("gaps") << "F_PRESSUPOST" << QList<int>{1, 4, 7} << 1 << true
                              << QStringList{"1:1", "4:7", "7:4"};
        QTest::newRow("order") << "F_COMANDA" << QList<int>{1, 2} << 0 << true
                               << QStringList{"1:2", "2:1"};
        QTest::newRow("note") << "F_ALBARA" << QList<int>{1, 2} << 1 << false
                              << QStringList{"1:2", "2:1"};
        QTest::newRow("invoice") << "F_FACTURA" << QList<int>{1, 2} << 0 << true
                                 << QStringList{"1:2", "2:1"};
    }
    void moves() {
        QFETCH(QString, kind);
        QFETCH(QList<int>, numbers);
        QFETCH(int, row);
        QFETCH(bool, down);
        QFETCH(QStringList, after);
        FinestraDocument* window = document(kind, numbers);
        // The description travels with the line, so it identifies it after its number changes: in
        // "gaps" the moved line is still "Línia 4" though it is stored as 7.
        const QString moved = QStringLiteral("Línia %1").arg(numbers.at(row));
        ScriptedDialogs boxes;
        move(window, row, down);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lines(Kind(kind), 1), after);
        QCOMPARE(current(window, Kind(kind)), moved);
        // absolutePosition() counts from 1 and grid rows from 0, hence the subtraction.
        QCOMPARE(window->GraellaLinies()->currentIndex().row(),
                 window->RecordsetLinies()->absolutePosition() - 1);
        QCOMPARE(window->RecordsetLinies()->recordCount(), numbers.size());
    }

    // Lines that others name by number stay where they are, without a word.
    void refused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("ordersRight");
        QTest::newRow("order fed by a quote")
            << "F_COMANDA"
            << "INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, COMANDA_PL, "
               "COMANDA_LIN_PL, ESTAT_PL) VALUES (7, '0000000001', 1, 1, 2, -1)"
            << "M";
        QTest::newRow("served line") << "F_COMANDA"
                                     << "UPDATE COMANDALIN SET SERVIDES_CL = 1 WHERE LIN_CL = 1"
                                     << "M";
        // An unknown quantity blocks the move as a served one does; it is not taken as zero.
        QTest::newRow("served units unknown")
            << "F_COMANDA"
            << "UPDATE COMANDALIN SET SERVIDES_CL = NULL WHERE LIN_CL = 1"
            << "M";
        QTest::newRow("served neighbour")
            << "F_COMANDA"
            << "UPDATE COMANDALIN SET SERVIDES_CL = 1 WHERE LIN_CL = 2"
            << "M";
        QTest::newRow("note from quotes, orders off")
            << "F_ALBARA"
            << "INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, COMANDA_PL, "
               "COMANDA_LIN_PL, ESTAT_PL) VALUES (7, '0000000001', 1, 1, 2, -1)"
            << "X";
    }
    void refused() {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(QString, ordersRight);
        Permis_Comandes = ordersRight;
        FinestraDocument* window = document(kind, {1, 2}, change);
        ScriptedDialogs boxes;
        // With two lines, moving the first down involves both, so one click covers a block on the
        // selected line and one on its neighbour.
        move(window, 0, true);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lines(Kind(kind), 1), (QStringList{"1:1", "2:2"}));
    }

    // With orders in use, a note that a quote line names by number moves.
    void noteFromQuotesOrdersInUse() {
        // Same quote row and kind as "note from quotes, orders off", but the orders right is not
        // switched off, so the number 1 in the quote line means an order and leaves the note's
        // lines free.
        FinestraDocument* window = document("F_ALBARA", {1, 2});
        Connexio.execute("INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, COMANDA_PL, "
                         "COMANDA_LIN_PL, ESTAT_PL) VALUES (7, '0000000001', 1, 1, 2, -1)");
        move(window, 0, true);
        QCOMPARE(lines(Kind("F_ALBARA"), 1), (QStringList{"1:2", "2:1"}));
    }

    // A failure undoes the move and is shown with an OK button, no icon.
    void failureRollsBack() {
        FinestraDocument* window = document("F_PRESSUPOST", {1, 2});
        // Taken only after document() has stored its rows, which the held write would otherwise
        // block too. The UPDATE has no WHERE, so it covers both lines of the swap.
        HeldWrite held("UPDATE PRESSUPOSTLIN SET DTE_PL = 0");
        ScriptedDialogs boxes;
        move(window, 0, true);
        held.release();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(lines(Kind("F_PRESSUPOST"), 1), (QStringList{"1:1", "2:2"}));
    }
};

// QTest finds the private slots through the class's meta-object, which the .moc include below
// supplies because the class is declared in a source file.
QTEST_MAIN(TestMoureLinia)
#include "tst_mourelinia.moc"
