// Engines: SQLite and PostgreSQL
// A document window writes back only what it changed: another workstation
// closes the document (the quote, order and delivery note's OK box; the
// invoice's payment flag) while it is open here; a line that fails while that
// workstation holds the footer makes the window read its header again, and the window's save of the
// observations the user typed leaves the other workstation's state as it wrote it.
#include "platform/db.h"
#include "sales_lines/DocumentVenda.h"
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/HeldWrite.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QtTest>

class TestCapcaleraAltreEquip : public SalesDeskTest {
    Q_OBJECT

private slots:
    void stateWrittenElsewhereIsKept_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("state");
        QTest::newRow("quote") << "F_PRESSUPOST"
                               << "ESTAT";
        QTest::newRow("order") << "F_COMANDA"
                               << "ESTAT";
        QTest::newRow("delivery note") << "F_ALBARA"
                                       << "ESTAT";
        QTest::newRow("invoice") << "F_FACTURA"
                                 << "PAGAMENT";
    }
    void stateWrittenElsewhereIsKept() {
        QFETCH(QString, kind);
        QFETCH(QString, state);
        const KindUnderTest k = Kind(kind);
        const TaulesDocument& t = *k.tables;
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 1);
        RebuildFooter(k, 1);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        desk().stations().other().execute(QStringLiteral("UPDATE %1 SET %2 = -1 WHERE %3 = 1")
                                              .arg(QString::fromLatin1(t.capcalera),
                                                   t.cap(state.toLatin1().constData()),
                                                   t.cap("NUMALB")));
        ScriptedDialogs boxes;
        {
            // The other workstation holds the footer while a line is
            // written here: the line fails and the window reads its header
            // again.
            HeldWrite held(
                QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3 = 1")
                    .arg(QString::fromLatin1(t.peu), t.colPeu("BASE"), t.colPeu("NUMALB")));
            EnterLine(window, "A2", "1");
        }
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!LineValue(k, 1, 2, "ARTICLE").isValid());
        TypeAndLeave(window->findChild<QLineEdit*>("TXT_" + t.cap("OBSR")), "Urgent");
        CloseNow(window);
        QCOMPARE(HeaderValue(k, 1, "OBSR").toString(), QString("Urgent"));
        QCOMPARE(HeaderValue(k, 1, state.toLatin1().constData()).toInt(), -1);
    }
};

QTEST_MAIN(TestCapcaleraAltreEquip)
#include "tst_capcaleraaltreequip.moc"
