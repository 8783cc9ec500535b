// Engines: SQLite and PostgreSQL
// A document window writes back only what it changed: another workstation
// closes the document (the quote, order and delivery note's OK box; the
// invoice's payment flag), moves the payment flag, invoices the note or
// changes the total while it is open here; a line that fails while that
// workstation holds the footer makes the window read its header again, and
// the window's save of the observations the user typed leaves what the other
// workstation wrote as it wrote it.
#include "line_editor/F_Detall_Linia.h"
#include "platform/db.h"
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

class TestCapcaleraAltreEquip : public SalesDeskTest {
    Q_OBJECT

private slots:
    void stateWrittenElsewhereIsKept_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("quote closed") << "F_PRESSUPOST"
                                      << "ESTAT" << QVariant(-1);
        QTest::newRow("order closed") << "F_COMANDA"
                                      << "ESTAT" << QVariant(-1);
        QTest::newRow("delivery note closed") << "F_ALBARA"
                                              << "ESTAT" << QVariant(-1);
        QTest::newRow("invoice's payments") << "F_FACTURA"
                                            << "PAGAMENT" << QVariant(-1);
        QTest::newRow("order's payments") << "F_COMANDA"
                                          << "PAGAMENT" << QVariant(-1);
        QTest::newRow("delivery note's payments") << "F_ALBARA"
                                                  << "PAGAMENT" << QVariant(-1);
        QTest::newRow("delivery note invoiced") << "F_ALBARA"
                                                << "NUMFAC" << QVariant("12");
        for (const char* kind : {"F_PRESSUPOST", "F_COMANDA", "F_ALBARA", "F_FACTURA"})
            QTest::addRow("%s, total", kind) << kind << "IMPORT" << QVariant(99.5);
    }
    void stateWrittenElsewhereIsKept() {
        QFETCH(QString, kind);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        const QByteArray state = column.toLatin1();
        const KindUnderTest k = Kind(kind);
        const TaulesDocument& t = *k.tables;
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 1);
        RebuildFooter(k, 1);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        desk().stations().other().execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1")
                .arg(QString::fromLatin1(t.capcalera), t.cap(state.constData()), t.cap("NUMALB")),
            {stored});
        ScriptedDialogs boxes;
        {
            // The other workstation holds the footer while a line is
            // written here: the line fails, and the user gives it up.
            HeldWrite held(
                QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3 = 1")
                    .arg(QString::fromLatin1(t.peu), t.colPeu("BASE"), t.colPeu("NUMALB")));
            EnterLine(window, "A2", "1");
        }
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!LineValue(k, 1, 2, "ARTICLE").isValid());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        TypeAndLeave(window->findChild<QLineEdit*>("TXT_" + t.cap("OBSR")), "Urgent");
        CloseNow(window);
        QCOMPARE(HeaderValue(k, 1, "OBSR").toString(), QString("Urgent"));
        const QVariant now = HeaderValue(k, 1, state.constData());
        if (stored.typeId() == QMetaType::QString)
            QCOMPARE(now.toString(), stored.toString());
        else
            QCOMPARE(now.toDouble(), stored.toDouble());
    }

    // Every change of the footer stores the header's total with it: the
    // other workstation reads the new total while the window is still open,
    // and the window's own save at closing goes through.
    void totalStoredWithTheFooter_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("total");
        for (const char* kind : {"F_PRESSUPOST", "F_COMANDA", "F_ALBARA", "F_FACTURA"}) {
            QTest::addRow("%s, units", kind) << kind << "units" << 363.0;
            QTest::addRow("%s, VAT type", kind) << kind << "VAT type" << 220.0;
            QTest::addRow("%s, customer", kind) << kind << "customer" << 252.4;
            QTest::addRow("%s, entry panel", kind) << kind << "entry panel" << 302.5;
        }
    }
    void totalStoredWithTheFooter() {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(double, total);
        const KindUnderTest k = Kind(kind);
        const TaulesDocument& t = *k.tables;
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 2);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        ScriptedDialogs boxes;
        if (change == "entry panel") {
            EnterLine(window, "A2", "1");
        } else if (change == "customer") {
            PickCustomer(QStringLiteral("%1;CMB_CLIENT_DESC_%2")
                             .arg(QString::fromLatin1(k.context), QString::fromLatin1(t.sufixCap)),
                         "B0002");
        } else {
            QVERIFY(OpenLineEditor(window, 0));
            if (change == "units")
                TypeAndLeave(EditorBox("TXT_UNITATS_PL"), "3");
            else
                TypeAndLeave(EditorBox("TXT_IVA_ART"), "RD");
            CloseNow(LineEditor());
            QVERIFY(!LineEditor());
        }
        QCOMPARE(boxes.count(), 0);
        const QString stored =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                .arg(t.cap("IMPORT"), QString::fromLatin1(t.capcalera), t.cap("NUMALB"));
        QCOMPARE(desk().stations().other().scalar(stored).toDouble(), total);
        TypeAndLeave(window->findChild<QLineEdit*>("TXT_" + t.cap("OBSR")), "Urgent");
        CloseNow(window);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(HeaderValue(k, 1, "OBSR").toString(), QString("Urgent"));
        QCOMPARE(HeaderValue(k, 1, "IMPORT").toDouble(), total);
    }
};

QTEST_MAIN(TestCapcaleraAltreEquip)
#include "tst_capcaleraaltreequip.moc"
