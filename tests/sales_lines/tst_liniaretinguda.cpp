// Engines: SQLite and PostgreSQL
// A line whose write fails when its units are left (another workstation
// holds the database: the file's write lock, the document's header row on a
// server) shows one box and stays in the entry panel with the focus in its
// units; leaving them again once the database answers writes it, in every
// sales document kind.
#include "core/Principal.h"
#include "platform/numbers.h"
#include "sales_lines/FinestraDocument.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/HeldWrite.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QTest>

class TestLiniaRetinguda : public SalesDeskTest {
    Q_OBJECT

    static int lines(const KindUnderTest& k) {
        return Connexio
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                        .arg(QString::fromLatin1(k.tables->linies)))
            .toInt();
    }

private slots:
    void aLineWhoseWriteFailsStaysInThePanel_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"F_PRESSUPOST", "F_COMANDA", "F_ALBARA", "F_FACTURA"})
            QTest::newRow(kind) << kind;
    }
    void aLineWhoseWriteFailsStaysInThePanel() {
        QFETCH(QString, kind);
        const KindUnderTest k = Kind(kind);
        AddDocument(k, 1);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        TypeAndLeave(PanelBox(window, "ARTICLE"), "A1");
        TypeAndLeave(PanelBox(window, "DESCOMPTE"), "0");
        const std::optional<double> price =
            platform::textToNumber(PanelBox(window, "PREU_UNITARI")->text());
        QVERIFY(price);
        PanelBox(window, "UNITATS")->setFocus();
        TypeInto(PanelBox(window, "UNITATS"), "3");

        // The line the write is about to add, written and not committed.
        const TaulesDocument& t = *k.tables;
        HeldWrite held(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (1, ?, 1)")
                           .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA"),
                                t.lin("LIN")),
                       {kFirm});
        {
            ScriptedDialogs boxes;
            TabOut();
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.last().text.contains("-2147467259"), qPrintable(boxes.last().text));
        }
        QCOMPARE(lines(k), 0);
        QCOMPARE(PanelBox(window, "ARTICLE")->text(), QString("A1"));
        QCOMPARE(platform::textToNumber(PanelBox(window, "PREU_UNITARI")->text()), price);
        QCOMPARE(PanelBox(window, "UNITATS")->text(), QString("3"));
        QCOMPARE(FocusedWidget(), PanelBox(window, "UNITATS"));
        QCOMPARE(window->RecordsetLinies()->recordCount(), 0);

        held.release();
        ScriptedDialogs boxes;
        TabOut();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lines(k), 1);
        QCOMPARE(LineValue(k, 1, 1, "ARTICLE").toString(), QString("A1"));
        QCOMPARE(LineValue(k, 1, 1, "UNITATS").toDouble(), 3.0);
        QCOMPARE(window->RecordsetLinies()->recordCount(), 1);
        // The panel starts again for the next line.
        QCOMPARE(PanelBox(window, "ARTICLE")->text(), QString());
        QCOMPARE(PanelBox(window, "UNITATS")->text(), QString("1"));
        QTRY_COMPARE(FocusedWidget(), PanelBox(window, "ARTICLE"));
    }
};

QTEST_MAIN(TestLiniaRetinguda)
#include "tst_liniaretinguda.moc"
