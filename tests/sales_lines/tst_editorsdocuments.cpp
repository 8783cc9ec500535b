// Engines: SQLite and PostgreSQL
// The quote and order editors opened as their lists open them, one table over
// the two kinds: a new document waiting for its customer, the change of
// number under the lock, a renumbering whose save is refused, the closing
// that deletes a document left empty, and Escape in the entry panel.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "orders/rules/M_Comandes.h"
#include "platform_ui/dialogs.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/KindTables.h"
#include "support/PaymentChains.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

// What the tests need of a kind's editor besides its tables.
struct EditorKind {
    const TaulesDocument& t;
    // The context the customer picker is opened for, before its ";".
    const char* context;
    const char* title;
    const char* footerGrid;
    // The kind takes payments: the editor has the payment-carrier box and
    // the payments button, and a payment keeps an empty document.
    bool payments;
};

const EditorKind kQuotes{TaulesPressupost, "F_PRESSUPOST", "Pressupost", "G_PRESSPEU", false};
const EditorKind kOrders{TaulesComanda, "F_COMANDA", "Comanda", "G_ComPeu", true};

const KindNames<EditorKind> kKinds{{"quotes", &kQuotes}, {"orders", &kOrders}};

const EditorKind& Kind(const QString& name) {
    return KindNamed(kKinds, name);
}

void AddDocument(const EditorKind& k, int number, const QString& customer = {}) {
    AddEditorHeader(k.t, kFirm, number, customer);
}

void AddLine(const EditorKind& k, int number) {
    AddListedLine(k.t, number, 1, "VAR", "Línia 1", 1);
}

// A footer row at the general rate, all of it zero.
void AddFooterRow(const EditorKind& k, int number) {
    const TaulesDocument& t = k.t;
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) "
                                    "VALUES (?, ?, 'GN', 21, 0, 0, 0, 0, 0)")
                         .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"), t.colPeu("EMPRESA"),
                              t.colPeu("TIPUS_IVA"), t.colPeu("PORC_IVA"), t.colPeu("PORC_RE"),
                              t.colPeu("BASE"), t.colPeu("IVA"), t.colPeu("RE"))
                         .arg(t.colPeu("IMPORT")),
                     {number, kFirm});
}

int FooterRows(const EditorKind& k, int number) {
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                    .arg(QString::fromLatin1(k.t.peu), k.t.colPeu("NUMALB")),
                {number})
        .toInt();
}

QVariant Header(const EditorKind& k, int number, const char* root) {
    return StoredHeader(k.t, kFirm, number, qPrintable(k.t.cap(root)));
}

// Who holds the document's lock: "EQUIP-A" (this workstation), "EQUIP-B" or none.
QString LockHolder(const EditorKind& k, int number) {
    return LockHolders(k.t.tipus.bloqueig, kFirm, number).value(0);
}

FinestraDocument* Editor(const EditorKind& k) {
    return qobject_cast<FinestraDocument*>(FormulariObert(QString::fromLatin1(k.t.tipus.finestra)));
}

template <class T = QWidget> T* Control(const EditorKind& k, const QString& name) {
    return ControlOf<T>(k.t.tipus.finestra, qPrintable(name));
}

// The header's box of that root: Box(k, "TXT_NUMALB") is "TXT_NUMALB_PC".
QLineEdit* Box(const EditorKind& k, const char* root) {
    return Control<QLineEdit>(k, QString::fromLatin1(root) + '_' + k.t.sufixCap);
}

// The entry panel's box of that root: PanelBox(k, "TXT_ARTICLE") is "TXT_ARTICLE_PL".
QLineEdit* PanelBox(const EditorKind& k, const char* root) {
    return Control<QLineEdit>(k, QString::fromLatin1(root) + '_' + k.t.sufixLin);
}

void SetRight(const EditorKind& k, const QString& right) {
    Sessio.*(k.t.tipus.permis) = right;
}

// The customer picker's pick, which makes the number box editable.
void PickCustomer(const EditorKind& k, const QString& nif) {
    PickNewCustomer(QString("%1;CMB_CLIENT_DESC_%2").arg(k.context, k.t.sufixCap), nif,
                    Box(k, "TXT_NUMALB"));
}

// "Sortir" clicked; fails the running test unless the editor is gone.
void Close(const EditorKind& k) {
    QPointer<FinestraDocument> alive(Editor(k));
    QTest::mouseClick(Control<QPushButton>(k, "B_Exit"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
}

} // namespace

class TestEditorsDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    void aNewDocumentWaitsForItsCustomer_data() { EveryKind(kKinds); }
    void aNewDocumentWaitsForItsCustomer() {
        QFETCH(QString, kind);
        const EditorKind& k = Kind(kind);
        AddDocument(k, 1);
        OpenSalesEditor(k.t, 1, Obertura::Nou);
        const QString s = k.t.sufixCap;
        QCOMPARE(Editor(k)->windowTitle(), QString(k.title));
        QCOMPARE(Box(k, "TXT_NUMALB")->text(), QString("1"));
        QCOMPARE(Box(k, "TXT_EMPRESA")->text(), kFirm);
        QCOMPARE(Box(k, "TXT_EMP_DESC")->text(), QString("Fusteria Pons"));
        QCOMPARE(Control<QDateEdit>(k, "DT_DATA_" + s)->date(), QDate(2026, 3, 1));
        QVERIFY(Control<QCheckBox>(k, "CHK_IVA_" + s)->isChecked());
        QVERIFY(Control<QGroupBox>(k, "FR_NOVA")->isHidden());
        QVERIFY(Control(k, k.footerGrid)->isHidden());
        QVERIFY(Control<QRadioButton>(k, "OPT.0")->isChecked());
        if (k.payments) {
            // The payment-carrier box is there, hidden and disabled.
            QVERIFY(Control<QCheckBox>(k, "CHK_PAGAMENT_" + s)->isHidden());
            QVERIFY(!Control<QCheckBox>(k, "CHK_PAGAMENT_" + s)->isEnabled());
            QVERIFY(Control(k, "B_Pagaments")->isEnabled());
        }
        // Enabled, still read-only, with the focus and its number selected.
        QVERIFY(Box(k, "TXT_NUMALB")->isEnabled());
        QVERIFY(Box(k, "TXT_NUMALB")->isReadOnly());
        QCOMPARE(FocusedWidget(), Box(k, "TXT_NUMALB"));
        QCOMPARE(Box(k, "TXT_NUMALB")->selectedText(), QString("1"));
        // The margin is priced, not shown.
        QVERIFY(PanelBox(k, "TXT_PORC_MARGE")->isHidden());
        QVERIFY(Control(k, QString("L_PORC_MARGE_") + k.t.sufixLin)->isHidden());
        QCOMPARE(LockHolder(k, 1), QString("EQUIP-A"));
    }

    // The change of number when the number box is left, under the lock of
    // the new number; a document with payments keeps its number. Closing
    // releases the lock of the number in force; the document, without lines,
    // goes unless it has payments.
    void changeOfNumber_data() {
        AddKindColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("payment");
        QTest::addColumn<int>("number"); // the document's number afterwards
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("focusStays");
        for (const auto& [row, kind] : kKinds) {
            KindRow(row, "a free number") << "5" << false << 5 << "" << false;
            KindRow(row, "with leading zeros") << "0042" << false << 42 << "" << false;
            KindRow(row, "the same number") << "1" << false << 1 << "" << false;
            KindRow(row, "another document's") << "2" << false << 1 << "" << true;
            KindRow(row, "locked elsewhere")
                << "7" << false << 1 << "1010-Document en ús!" << false;
            KindRow(row, "not a number") << "abc" << false << 1 << "13 - Type mismatch" << true;
        }
        KindRow("orders", "an order with payments") << "5" << true << 1 << "" << true;
    }
    void changeOfNumber() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(bool, payment);
        QFETCH(int, number);
        QFETCH(QString, shown);
        QFETCH(bool, focusStays);
        const EditorKind& k = Kind(kind);
        AddDocument(k, 1);
        AddDocument(k, 2);
        if (payment)
            AddPayment(k.t.tipus.pagament, 1, 10, "A0001", kFirm);
        // Another kind's payment under the number is none of the document's.
        AddPayment("A", 1, 10, "A0001", kFirm);
        QVERIFY(Bloquejar_Document(k.t.tipus.bloqueig, kFirm, "7", stations_->b()));
        OpenSalesEditor(k.t, 1, Obertura::Nou);
        PickCustomer(k, "A0001");
        ScriptedDialogs boxes;
        TypeInto(Box(k, "TXT_NUMALB"), typed);
        TabOut();
        QCOMPARE(boxes.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(boxes.last().text, shown);
            QCOMPARE(boxes.last().title, QString("Pelvanor"));
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        }
        QCOMPARE(FocusedWidget() == Box(k, "TXT_NUMALB"), focusStays);
        QCOMPARE(Editor(k)->NumeroDesat(), number);
        if (number == 1)
            QCOMPARE(Box(k, "TXT_NUMALB")->text(), QString("1"));
        QVERIFY(Header(k, number, "NUMALB").isValid());
        QCOMPARE(StoredDocuments(k.t), 2);
        QCOMPARE(LockHolder(k, number), QString("EQUIP-A"));
        if (number != 1)
            QCOMPARE(LockHolder(k, 1), QString());
        QCOMPARE(LockHolder(k, 7), QString("EQUIP-B"));
        QCOMPARE(LockHolder(k, 2), QString());
        // Both grids follow the number, the footer in its first order again.
        QCOMPARE(Editor(k)->RecordsetLinies()->values().first().toInt(), number);
        QVERIFY(Editor(k)->RecordsetPeu()->sql().endsWith("ORDER BY " + k.t.colPeu("TIPUS_IVA")));
        QCOMPARE(Editor(k)->RecordsetPeu()->values().first().toInt(), number);

        boxes.clear();
        Close(k);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(LockHolder(k, number), QString());
        QCOMPARE(LockHolder(k, 7), QString("EQUIP-B"));
        QCOMPARE(Header(k, number, "NUMALB").isValid(), payment);
        QVERIFY(Header(k, 2, "NUMALB").isValid());
    }

    // Another workstation changed the header meanwhile: the renumbering's
    // save is refused, and the document keeps its number and its lock, and
    // the new number's lock goes.
    void aFailedSaveKeepsTheOldNumber_data() { EveryKind(kKinds); }
    void aFailedSaveKeepsTheOldNumber() {
        QFETCH(QString, kind);
        const EditorKind& k = Kind(kind);
        AddDocument(k, 1);
        OpenSalesEditor(k.t, 1, Obertura::Nou);
        PickCustomer(k, "A0001");
        TypeInto(Box(k, "TXT_OBSR"), "Meu");
        stations_->other().execute(QStringLiteral("UPDATE %1 SET %2 = 'Altre' WHERE %3 = 1 AND "
                                                  "%4 = ?")
                                       .arg(QString::fromLatin1(k.t.capcalera), k.t.cap("OBSR"),
                                            k.t.cap("NUMALB"), k.t.cap("EMPRESA")),
                                   {kFirm});
        ScriptedDialogs boxes;
        TypeInto(Box(k, "TXT_NUMALB"), "5");
        TabOut();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith("-2147217864 - "));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(Box(k, "TXT_NUMALB")->text(), QString("1"));
        QCOMPARE(Editor(k)->NumeroDesat(), 1);
        QCOMPARE(Header(k, 1, "OBSR").toString(), QString("Altre"));
        QVERIFY(!Header(k, 5, "NUMALB").isValid());
        QCOMPARE(LockHolder(k, 1), QString("EQUIP-A"));
        QCOMPARE(LockHolder(k, 5), QString());
        QCOMPARE(Editor(k)->RecordsetLinies()->values().first().toInt(), 1);

        Close(k);
        QCOMPARE(LockHolder(k, 1), QString());
    }

    // Closing saves the header, deletes a document left without lines and
    // without payments of its own kind, with its footer rows, whatever the
    // right, and always releases the lock. A document whose footer was never
    // rebuilt has no total: it is stored as 0.
    void closing_data() {
        AddKindColumn();
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("payment"); // kind of a payment under the number
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("kept");
        for (const auto& [row, kind] : kKinds) {
            KindRow(row, "no lines") << false << ""
                                     << "M" << false;
            KindRow(row, "no lines, consult only") << false << ""
                                                   << "C" << false;
            KindRow(row, "with lines") << true << ""
                                       << "M" << true;
        }
        KindRow("orders", "no lines, a payment P") << false << "P"
                                                   << "M" << true;
        KindRow("orders", "no lines, a payment A") << false << "A"
                                                   << "M" << false;
    }
    void closing() {
        QFETCH(QString, kind);
        QFETCH(bool, lines);
        QFETCH(QString, payment);
        QFETCH(QString, right);
        QFETCH(bool, kept);
        const EditorKind& k = Kind(kind);
        SetRight(k, right);
        AddDocument(k, 6, "A0001");
        AddFooterRow(k, 6);
        if (lines)
            AddLine(k, 6);
        if (!payment.isEmpty())
            AddPayment(payment, 6, 10, "A0001", kFirm);
        OpenSalesEditor(k.t, 6, Obertura::Edicio);
        if (right == "M")
            TypeInto(Box(k, "TXT_OBSR"), "Urgent");
        ScriptedDialogs boxes;
        Close(k);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(LockHolder(k, 6), QString());
        QCOMPARE(Header(k, 6, "NUMALB").isValid(), kept);
        QCOMPARE(FooterRows(k, 6), kept ? 1 : 0);
        if (kept && right == "M")
            QCOMPARE(Header(k, 6, "OBSR").toString(), QString("Urgent"));
        if (lines) {
            QCOMPARE(Header(k, 6, "IMPORT").toDouble(), 0.0);
            QVERIFY(!Header(k, 6, "IMPORT").isNull());
        }
    }

    // Escape clears the entry panel, from the panel and the header's boxes
    // alike, except in the number box; the panel opens with the focus on the
    // article.
    void escapeClearsTheEntryPanel_data() {
        AddKindColumn();
        QTest::addColumn<QString>("from"); // a root: the kind's suffix is added
        QTest::addColumn<bool>("header");  // the root is the header's
        QTest::addColumn<bool>("clears");
        KindRow("quotes", "the remarks") << "TXT_OBSR" << true << true;
        KindRow("quotes", "the units") << "TXT_UNITATS" << false << true;
        KindRow("quotes", "the number") << "TXT_NUMALB" << true << false;
        KindRow("orders", "the article") << "TXT_ARTICLE" << false << true;
    }
    void escapeClearsTheEntryPanel() {
        QFETCH(QString, kind);
        QFETCH(QString, from);
        QFETCH(bool, header);
        QFETCH(bool, clears);
        const EditorKind& k = Kind(kind);
        AddDocument(k, 2, "A0001");
        OpenSalesEditor(k.t, 2, Obertura::Edicio);
        QLineEdit* article = PanelBox(k, "TXT_ARTICLE");
        QCOMPARE(FocusedWidget(), article);
        TypeInto(article, "VAR");
        TypeInto(PanelBox(k, "TXT_UNITATS"), "3");
        QWidget* start = header ? Box(k, qPrintable(from)) : PanelBox(k, qPrintable(from));
        start->setEnabled(true);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Escape);
        QCOMPARE(article->text(), clears ? QString() : QString("VAR"));
        QCOMPARE(PanelBox(k, "TXT_UNITATS")->text(), clears ? QString("1") : QString("3"));
        if (clears) {
            QCOMPARE(PanelBox(k, "TXT_PVP")->text(), QString("0"));
            QCOMPARE(FocusedWidget(), article);
        }
    }
};

QTEST_MAIN(TestEditorsDocuments)
#include "tst_editorsdocuments.moc"
