// Engines: SQLite and PostgreSQL
// What a document editor saves of its header, as a user meets it: a new
// document renumbered before its first line shows and stores everything on
// the new number; a rule's notice after another commit keeps every header box
// the user changed, the "OK?" box included; a user who only reads a kind
// closes an empty document of it and deletes nothing; the pro-forma invoice 0
// saves its header and keeps its number.
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform_ui/DataGrid.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "sales_lines/FinestraDocument.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "stock/F_AlbMag.h"
#include "stock/rules/M_AlbMag.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/PurchaseDesk.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

QLineEdit* headerBox(QWidget* window, const TaulesDocument& t, const char* root) {
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("TXT_") + t.cap(root));
    if (!box)
        qFatal("no box for %s", root);
    return box;
}

// Leaves the focused field by Tab, or by a click on the remarks box.
void leave(QWidget* window, const TaulesDocument& t, bool click) {
    if (click) {
        QLineEdit* remarks = headerBox(window, t, "OBSR");
        QTest::mouseClick(remarks, Qt::LeftButton, {}, QPoint(5, remarks->height() / 2));
    } else {
        TabOut();
    }
    QTest::qWait(0);
}

int storedLines(const TaulesDocument& t, int number) {
    return CountRows(QString::fromLatin1(t.linies),
                     t.lin("NUMALB") + " = ? AND " + t.lin("EMPRESA") + " = ?", {number, kFirm});
}

QString pickerContext(const KindUnderTest& k) {
    return QStringLiteral("%1;CMB_%2")
        .arg(QString::fromLatin1(k.context), k.tables->cap("CLIENT_DESC"));
}

// The four sales kinds by their context.
void salesKindColumn() {
    QTest::addColumn<QString>("kind");
}

const char* const kSalesKinds[] = {"F_PRESSUPOST", "F_COMANDA", "F_ALBARA", "F_FACTURA"};

} // namespace

class TestCapcaleraDesada : public SalesDeskTest {
    Q_OBJECT

private slots:
    // A new document's number changed before its first line, typed (or
    // proposed by the invoice's gap button) and left by Tab or by a click;
    // remarks typed; then a line: the grid shows it and the total box the
    // stored total, the number box closes, and "Sortir" closes the window
    // without a box, the remarks and the line stored under the new number
    // and nothing under the old one.
    void aNewNumberBeforeTheFirstLine_data() {
        salesKindColumn();
        QTest::addColumn<bool>("gap");
        QTest::addColumn<bool>("click");
        for (const char* kind : kSalesKinds)
            for (bool click : {false, true})
                QTest::addRow("%s, %s", kind, click ? "click" : "Tab") << kind << false << click;
        QTest::newRow("F_FACTURA, gap button") << "F_FACTURA" << true << false;
    }
    void aNewNumberBeforeTheFirstLine() {
        QFETCH(QString, kind);
        QFETCH(bool, gap);
        QFETCH(bool, click);
        const KindUnderTest k = Kind(kind);
        const TaulesDocument& t = *k.tables;
        AddHeaderRow(t, kFirm, 1, {{"IVA", -1}, {"RE", 0}});
        if (gap)
            for (int other : {2, 3, 4, 6})
                AddDocument(k, other);
        auto* window = OpenSalesEditor(t, 1, Obertura::Nou);
        QVERIFY(window);
        QLineEdit* number = headerBox(window, t, "NUMALB");
        PickNewCustomer(pickerContext(k), "A0001", number);
        ScriptedDialogs boxes;
        if (gap) {
            QTest::mouseClick(window->findChild<QPushButton*>("B_Forats"), Qt::LeftButton);
            QCOMPARE(number->text(), QString("5"));
        } else {
            TypeInto(number, "5");
        }
        leave(window, t, click);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(window->NumeroDesat(), 5);
        TypeInto(headerBox(window, t, "OBSR"), "Porta blava");
        // "Nova Línia" shows the entry panel of a document with a customer.
        QTest::mouseClick(window->findChild<QWidget*>("OPT.0"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(window->findChild<QWidget*>("FR_NOVA")->isVisible());
        EnterLine(window, "A2", "1");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(t, 5), 1);
        QCOMPARE(window->GraellaLinies()->model()->rowCount(), 1);
        const double total = StoredHeader(t, kFirm, 5, qPrintable(t.cap("IMPORT"))).toDouble();
        QVERIFY(total > 0);
        QCOMPARE(headerBox(window, t, "IMPORT")->text(),
                 platform::format(total, QStringLiteral("#,##0.00")));
        QVERIFY(!number->isEnabled());
        Click(window, "B_Exit");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!FormulariObert(QString::fromLatin1(t.tipus.finestra)));
        QCOMPARE(StoredHeader(t, kFirm, 5, qPrintable(t.cap("OBSR"))).toString(),
                 QString("Porta blava"));
        QCOMPARE(StoredHeader(t, kFirm, 5, qPrintable(t.cap("CLIENT"))).toString(),
                 QString("A0001"));
        QVERIFY(StoredHeader(t, kFirm, 1, qPrintable(t.cap("NUMALB"))).isNull());
        QCOMPARE(storedLines(t, 5), 1);
        QCOMPARE(LockHolders(t.tipus.bloqueig, kFirm, 5), QStringList{});
    }

    // A number that is no document number (0, -1) typed into a new
    // document's number box is refused there: the number held comes back,
    // the focus stays, nothing is stored under it.
    void aNumberBelowOneIsRefused_data() {
        salesKindColumn();
        QTest::addColumn<QString>("typed");
        for (const char* kind : kSalesKinds)
            for (const char* typed : {"0", "-1"})
                QTest::addRow("%s, %s", kind, typed) << kind << typed;
    }
    void aNumberBelowOneIsRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        const KindUnderTest k = Kind(kind);
        const TaulesDocument& t = *k.tables;
        AddHeaderRow(t, kFirm, 1, {{"IVA", -1}, {"RE", 0}});
        auto* window = OpenSalesEditor(t, 1, Obertura::Nou);
        QVERIFY(window);
        QLineEdit* number = headerBox(window, t, "NUMALB");
        PickNewCustomer(pickerContext(k), "A0001", number);
        ScriptedDialogs boxes;
        TypeInto(number, typed);
        TabOut();
        QCOMPARE(number->text(), QString("1"));
        QCOMPARE(FocusedWidget(), number);
        QCOMPARE(window->NumeroDesat(), 1);
        QCOMPARE(CountRows(QString::fromLatin1(t.capcalera), t.cap("NUMALB") + " < 1"), 0);
        QCOMPARE(LockHolders(t.tipus.bloqueig, kFirm, typed.toInt()), QStringList{});
    }

    // The invoicing run's pro-forma invoice 0 opened in the invoice editor:
    // remarks typed are saved, by "Sortir" or by the header's refresh, and the
    // invoice keeps its number 0; only a number the user types must be
    // positive.
    void theProFormaInvoiceSavesItsRemarks_data() {
        QTest::addColumn<bool>("closing");
        QTest::newRow("Sortir") << true;
        QTest::newRow("refresh") << false;
    }
    void theProFormaInvoiceSavesItsRemarks() {
        QFETCH(bool, closing);
        const KindUnderTest k = Kind("F_FACTURA");
        const TaulesDocument& t = *k.tables;
        AddDocument(k, 0);
        AddLine(k, 0, 1, "A2", 1);
        FinestraDocument* window = OpenDocument(k, 0);
        QVERIFY(window);
        QCOMPARE(headerBox(window, t, "NUMALB")->text(), QString("0"));
        ScriptedDialogs boxes;
        TypeInto(headerBox(window, t, "OBSR"), "Proforma revisada");
        if (closing) {
            Click(window, "B_Exit");
            QVERIFY(!FormulariObert(QString::fromLatin1(t.tipus.finestra)));
        } else {
            window->B_Actualitzacio();
            QCOMPARE(window->NumeroDesat(), 0);
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(StoredHeader(t, kFirm, 0, qPrintable(t.cap("OBSR"))).toString(),
                 QString("Proforma revisada"));
        QCOMPARE(CountRows(QString::fromLatin1(t.capcalera)), 1);
        QCOMPARE(storedLines(t, 0), 1);
    }

    // A rule's notice after another commit, while the user has ticked "OK?"
    // (where the kind has it) and typed remarks without saving: both stay as
    // the user left them, the total takes the rule's, and the closing stores
    // them.
    void aNoticeKeepsWhatTheUserChanged_data() {
        salesKindColumn();
        for (const char* kind : kSalesKinds)
            QTest::newRow(kind) << kind;
    }
    void aNoticeKeepsWhatTheUserChanged() {
        QFETCH(QString, kind);
        const KindUnderTest k = Kind(kind);
        const TaulesDocument& t = *k.tables;
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 1);
        Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = 0")
                             .arg(QString::fromLatin1(t.capcalera), t.cap("IMPORT")));
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        auto* ok = window->findChild<QCheckBox*>("CHK_" + t.cap("ESTAT"));
        QCOMPARE(ok != nullptr, t.teEstat);
        if (ok) {
            QVERIFY(!ok->isChecked());
            QTest::mouseClick(ok, Qt::LeftButton);
            QVERIFY(ok->isChecked());
        }
        TypeInto(headerBox(window, t, "OBSR"), "Revisat");
        {
            Transaccio transaccio;
            RecalcularPeuCapcalera_Document(t, 1, kFirm);
            transaccio.commit();
        }
        const double total = StoredHeader(t, kFirm, 1, qPrintable(t.cap("IMPORT"))).toDouble();
        QVERIFY(total > 0);
        QCOMPARE(headerBox(window, t, "IMPORT")->text(),
                 platform::format(total, QStringLiteral("#,##0.00")));
        if (ok)
            QVERIFY(ok->isChecked());
        QCOMPARE(headerBox(window, t, "OBSR")->text(), QString("Revisat"));
        ScriptedDialogs boxes;
        Click(window, "B_Exit");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(StoredHeader(t, kFirm, 1, qPrintable(t.cap("OBSR"))).toString(),
                 QString("Revisat"));
        if (ok)
            QCOMPARE(StoredHeader(t, kFirm, 1, qPrintable(t.cap("ESTAT"))).toInt(), -1);
    }

    // A user whose right over the kind is "C" opens an empty document of it
    // and closes it: nothing is deleted and no box shows; with "M" the
    // closing deletes it, as an empty document left behind.
    void anEmptyDocumentClosedByItsRight_data() {
        salesKindColumn();
        QTest::addColumn<QString>("letter");
        for (const char* kind : kSalesKinds)
            for (const char* letter : {"C", "M"})
                QTest::addRow("%s, %s", kind, letter) << kind << letter;
        for (const char* kind : {"purchase note", "transfer note"})
            for (const char* letter : {"C", "M"})
                QTest::addRow("%s, %s", kind, letter) << kind << letter;
    }
    void anEmptyDocumentClosedByItsRight() {
        QFETCH(QString, kind);
        QFETCH(QString, letter);
        QWidget* window = nullptr;
        const TaulesDocument* t = nullptr;
        QString number;
        if (kind == "purchase note") {
            number = PurchaseDesk::AddNote();
            t = &TaulesAlbCompra;
            Sessio.*(t->tipus.permis) = letter;
            window = PurchaseDesk::OpenNote(number);
        } else if (kind == "transfer note") {
            number = QString::number(Crear_AlbMag());
            t = &TaulesAlbMag;
            Sessio.*(t->tipus.permis) = letter;
            window = OpenEditor<F_AlbMag>("AM", number.toInt(), Obertura::Edicio);
        } else {
            const KindUnderTest k = Kind(kind);
            t = k.tables;
            AddDocument(k, 1);
            number = QStringLiteral("1");
            Sessio.*(t->tipus.permis) = letter;
            window = OpenDocument(k, 1);
        }
        QVERIFY(window);
        ScriptedDialogs boxes;
        Click(window, "B_Exit");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!FormulariObert(QString::fromLatin1(t->tipus.finestra)));
        const int stored =
            CountRows(QString::fromLatin1(t->capcalera), t->cap("NUMALB") + " = ?", {number});
        QCOMPARE(stored, letter == "C" ? 1 : 0);
        QCOMPARE(LockHolders(t->tipus.bloqueig, kFirm, number.toInt()), QStringList{});
    }
};

QTEST_MAIN(TestCapcaleraDesada)
#include "tst_capcaleradesada.moc"
