// Engines: SQLite and PostgreSQL
// Two workstations, each on a program folder of its own, type lines of one
// article into two delivery notes at the same time: every line is written,
// with its stock move, and neither shows a box; a workstation that finds the
// database busy waits for the other instead of failing.
#include "core/Principal.h"
#include "platform/db.h"
#include "sales_lines/FinestraDocument.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "support/EntryPanel.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/WorkstationProcess.h"

#include <QTest>

class TestLiniesDosEquips : public SalesDeskTest {
    Q_OBJECT

private slots:
    void noLineIsLost() {
        constexpr int kLines = 150;
        const KindUnderTest note = Kind("F_ALBARA");
        AddDocument(note, 1);
        AddDocument(note, 2);
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 1000");
        WorkstationProcess other;
        other.start(desk().stations().secondFolder(),
                    {"lines", "2", QString::number(kLines), "A1"});
        FinestraDocument* window = OpenDocument(note, 1);
        QVERIFY(window);
        QVERIFY(other.waitForLine());
        QCOMPARE(other.lines(), QStringList{"open"});
        ScriptedDialogs boxes;
        for (int i = 0; i < kLines; ++i)
            EnterLine(window, "A1", "1");
        QVERIFY(other.waitForEnd());
        QCOMPARE(other.lines(), QStringList({"open", "boxes 0"}));
        QCOMPARE(other.exitCode(), 0);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(CountRows("ALBARALIN", "NUMALB_AL = 1"), kLines);
        QCOMPARE(CountRows("ALBARALIN", "NUMALB_AL = 2"), kLines);
        QCOMPARE(CountRows("MOVIMIENTOS"), 2 * kLines);
        QCOMPARE(StockA1(), 1000.0 - 2 * kLines);
    }
};

QTEST_MAIN(TestLiniesDosEquips)
#include "tst_liniesdosequips.moc"
