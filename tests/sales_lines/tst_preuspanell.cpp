// Engines: SQLite and PostgreSQL
// A price typed into the entry panel of the four sales document kinds knows
// it was typed into until its rule has run, however the focus leaves it and
// comes back meanwhile (a click on the window's title bar, another program):
// leaving it then prices the line, and the units write it so priced.
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/WaysOut.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

class TestPreusPanell : public SalesDeskTest {
    Q_OBJECT

private slots:
    void aPriceTypedIsPricedAfterTheFocusCameBack_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("titleBar"); // else another program
        for (const char* kind : {"F_PRESSUPOST", "F_COMANDA", "F_ALBARA", "F_FACTURA"}) {
            QTest::addRow("%s, title bar", kind) << kind << true;
            QTest::addRow("%s, another program", kind) << kind << false;
        }
    }
    void aPriceTypedIsPricedAfterTheFocusCameBack() {
        QFETCH(QString, kind);
        QFETCH(bool, titleBar);
        const KindUnderTest k = Kind(kind);
        AddDocument(k, 1);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        ScriptedDialogs boxes;
        TypeAndLeave(PanelBox(window, "ARTICLE"), "A2");
        // The gross price: the line is written from the net price its rule gives.
        QLineEdit* price = PanelBox(window, "PVP");
        TypeInto(price, "181,5");
        if (titleBar) {
            auto* frame = qobject_cast<QMdiSubWindow*>(MarcFormulari(window));
            ClickAsUser(frame, QPoint(frame->width() / 2, 8));
        } else {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            window->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window->window()));
        }
        price->setFocus();
        QTest::qWait(0);
        QLineEdit* units = PanelBox(window, "UNITATS");
        ClickAsUser(units, units->rect().center());
        QCOMPARE(FocusedWidget(), units);
        TypeAndLeave(units, "2");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(LineValue(k, 1, 1, "PREU_UNITARI").toDouble(), 150.0);
        QCOMPARE(LineValue(k, 1, 1, "IMPORT_NET").toDouble(), 300.0);
    }
};

QTEST_MAIN(TestPreusPanell)
#include "tst_preuspanell.moc"
