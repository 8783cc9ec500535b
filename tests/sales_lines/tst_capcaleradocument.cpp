// Engines: SQLite and PostgreSQL
// The header of a new sales document and the search windows, over the four
// kinds: which number box takes a number before a customer is chosen, what
// letters typed into it do, the columns of the customer drop-downs, and the
// search windows' date pickers; and the order Tab reads every kind's header
// in, purchase and transfer notes included.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "delivery_notes/F_AlbaransS.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/F_FacturesM.h"
#include "invoices/F_FacturesS.h"
#include "invoices/rules/M_Factures.h"
#include "orders/F_ComandesS.h"
#include "orders/rules/M_Comandes.h"
#include "payments/F_PagamentsS.h"
#include "platform/db.h"
#include "platform/twips.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/OptionalDateEdit.h"
#include "purchases/F_AlbCompra.h"
#include "quotes/F_PressupostosS.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "stock/F_AlbMag.h"
#include "stock/rules/M_AlbMag.h"
#include "support/CapturedPrints.h"
#include "support/DocumentWindows.h"
#include "support/MarginRows.h"
#include "support/PurchaseDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

// A sales document kind: its name and its tables.
struct Kind {
    const char* name;
    const TaulesDocument* t;
};

const Kind kKinds[] = {{"quote", &TaulesPressupost},
                       {"order", &TaulesComanda},
                       {"delivery note", &TaulesAlbara},
                       {"invoice", &TaulesFactura}};

// As its list opens a document it has just created.
QWidget* OpenNew(const Kind& k, int number) {
    return OpenSalesEditor(*k.t, number, Obertura::Nou);
}

const Kind& KindNamed(const QString& name) {
    for (const Kind& k : kKinds)
        if (name == QLatin1String(k.name))
            return k;
    qFatal("no kind %s", qPrintable(name));
}

// A new document's header: no customer yet, charging VAT, no surcharge.
void AddNewHeader(const Kind& k) {
    AddHeaderRow(*k.t, kFirm, 1, {{"IVA", -1}, {"RE", 0}});
}

// The firm's document of that number is stored.
bool Stored(const Kind& k, int number) {
    return StoredHeader(*k.t, kFirm, number, qPrintable(k.t->cap("NUMALB"))).isValid();
}

QLineEdit* HeaderBox(QWidget* window, const Kind& k, const char* root) {
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("TXT_") + k.t->cap(root));
    if (!box)
        qFatal("no box for %s", root);
    return box;
}

// Leaves the focused field by Tab, or by a click on the remarks box.
void Leave(QWidget* window, const Kind& k, bool click) {
    if (click) {
        QLineEdit* remarks = HeaderBox(window, k, "OBSR");
        QTest::mouseClick(remarks, Qt::LeftButton, {}, QPoint(5, remarks->height() / 2));
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::qWait(0);
}

// The widths of a drop-down's columns in twips, as its list lays them out
// when it drops down.
QList<int> DropDownWidths(platform::DataCombo* combo) {
    combo->showPopup();
    QList<int> widths;
    for (int c = 0; c < 2; ++c)
        widths << platform::twips(combo->listView()->columnWidth(c));
    combo->hidePopup();
    return widths;
}

// A kind's header as Tab reads it: how a document of it opens, and its
// boxes from the number on.
struct HeaderOrder {
    const char* name;
    std::function<QWidget*()> open;
    QStringList boxes;
};

QList<HeaderOrder> HeaderOrders() {
    const auto sales = [](const Kind& k) {
        return HeaderOrder{
            k.name,
            [&k] {
                AddHeaderRow(
                    *k.t, kFirm, 1,
                    {{"CLIENT", "A0001"}, {"CLIENT_DESC", "Pons"}, {"IVA", -1}, {"RE", 0}});
                return OpenNew(k, 1);
            },
            {"TXT_" + k.t->cap("NUMALB"), "DT_" + k.t->cap("DATA"),
             "CMB_" + k.t->cap("CLIENT_DESC"), "TXT_" + k.t->cap("OBSR")}};
    };
    QList<HeaderOrder> orders;
    for (const Kind& k : kKinds)
        orders << sales(k);
    orders << HeaderOrder{"purchase note",
                          [] {
                              Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO, "
                                               "IVA_PRO) VALUES ('P1', 'Ferros', -1)");
                              return PurchaseDesk::OpenNote(PurchaseDesk::AddNote());
                          },
                          {"TXT_NUMALB_ACC", "DT_DATA_ACC", "CMB_PROVEIDOR_ACC", "TXT_OBSR_ACC"}};
    orders << HeaderOrder{"transfer note",
                          [] {
                              const int note = Crear_AlbMag();
                              return OpenEditor<F_AlbMag>("AM", note, Obertura::Edicio);
                          },
                          {"TXT_NUMALB_AAC", "DT_DATA_AAC", "TXT_ORI_AAC", "TXT_DEST_AAC"}};
    return orders;
}

// The name of the control that has the keyboard, or of the control it is a
// part of (a date's or a combo's text).
QString FocusName(const QWidget* window) {
    for (const QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return {};
}

} // namespace

class TestCapcaleraDocument : public QObject {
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

    // One order of the header in every kind: Tab from the number goes to the
    // date, which it leaves at the next Tab from whichever of its parts, to
    // the customer (the supplier, the first warehouse) and on; Shift+Tab goes
    // back the same way.
    void theHeaderReadsNumberDateThenWhose_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < HeaderOrders().size(); ++i)
            QTest::newRow(HeaderOrders()[i].name) << i;
    }
    void theHeaderReadsNumberDateThenWhose() {
        QFETCH(int, index);
        const HeaderOrder order = HeaderOrders()[index];
        QWidget* window = order.open();
        QVERIFY(window);
        window->findChild<QWidget*>(order.boxes.first())->setFocus(Qt::TabFocusReason);
        QStringList read{FocusName(window)};
        for (int i = 1; i < order.boxes.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(0);
            read << FocusName(window);
        }
        QCOMPARE(read, order.boxes);
        QStringList back{read.last()};
        for (int i = 1; i < order.boxes.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTest::qWait(0);
            back.prepend(FocusName(window));
        }
        QCOMPARE(back, order.boxes);
    }

    // A new document without a customer: the invoice's number box takes a
    // number at once, left by Tab or by a click, and the invoice is
    // renumbered under the new number's lock; the quote, the order and the
    // delivery note keep theirs read-only until a customer is picked.
    void aNewDocumentsNumberBox_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("click");
        for (const Kind& k : kKinds)
            for (bool click : {false, true})
                QTest::addRow("%s, %s", k.name, click ? "click" : "Tab")
                    << k.name << (QLatin1String(k.name) == QLatin1String("invoice")) << click;
    }
    void aNewDocumentsNumberBox() {
        QFETCH(QString, kind);
        QFETCH(bool, editable);
        QFETCH(bool, click);
        const Kind& k = KindNamed(kind);
        AddNewHeader(k);
        QWidget* window = OpenNew(k, 1);
        QVERIFY(window);
        QLineEdit* number = HeaderBox(window, k, "NUMALB");
        QCOMPARE(FocusedWidget(), number);
        QCOMPARE(number->isReadOnly(), !editable);
        ScriptedDialogs boxes;
        QTest::keyClicks(number, "9");
        Leave(window, k, click);
        QCOMPARE(boxes.count(), 0);
        const int kept = editable ? 9 : 1;
        QCOMPARE(number->text(), QString::number(kept));
        QVERIFY(Stored(k, kept));
        QVERIFY(!Stored(k, editable ? 1 : 9));
        QCOMPARE(LockHolders(k.t->tipus.bloqueig, kFirm, kept), QStringList{"EQUIP-A"});
        if (editable)
            QCOMPARE(LockHolders(k.t->tipus.bloqueig, kFirm, 1), QStringList{});
    }

    // Letters typed into the number box and left by Tab or by a click keep
    // the focus there: the delivery note silently with the letters as typed,
    // the other kinds with the conversion error's box and the number in
    // force back.
    void lettersInTheNumber_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("context");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("click");
        const std::pair<const char*, const char*> pickers[] = {
            {"F_PRESSUPOST;CMB_CLIENT_DESC_PC", "quote"},
            {"F_COMANDA;CMB_CLIENT_DESC_CC", "order"},
            {"F_ALBARA;CMB_CLIENT_DESC_AC", "delivery note"},
            {"F_FACTURA;CMB_CLIENT_DESC_FC", "invoice"}};
        for (const auto& [context, kind] : pickers)
            for (bool click : {false, true})
                QTest::addRow("%s, %s", kind, click ? "click" : "Tab")
                    << kind << context << (QLatin1String(kind) != QLatin1String("delivery note"))
                    << click;
    }
    void lettersInTheNumber() {
        QFETCH(QString, kind);
        QFETCH(QString, context);
        QFETCH(bool, shown);
        QFETCH(bool, click);
        const Kind& k = KindNamed(kind);
        AddNewHeader(k);
        QWidget* window = OpenNew(k, 1);
        QVERIFY(window);
        QLineEdit* number = HeaderBox(window, k, "NUMALB");
        PickNewCustomer(context, "A0001", number);
        ScriptedDialogs boxes;
        TypeInto(number, "cinc");
        Leave(window, k, click);
        QCOMPARE(boxes.count(), shown ? 1 : 0);
        if (shown)
            QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QCOMPARE(FocusedWidget(), number);
        QCOMPARE(number->text(), QString(shown ? "1" : "cinc"));
        QVERIFY(Stored(k, 1));
        QCOMPARE(LockHolders(k.t->tipus.bloqueig, kFirm, 1), QStringList{"EQUIP-A"});
        // The number in force is what the window closes with.
        boxes.clear();
        TypeInto(number, "1");
        CloseNow(window);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(LockHolders(k.t->tipus.bloqueig, kFirm, 1), QStringList{});
    }

    // The header row changed elsewhere: the renumbering's save is refused,
    // and the document keeps its number and its lock; the new lock goes.
    void aRefusedSaveKeepsTheOldNumberAndLock_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("context");
        QTest::newRow("delivery note") << "delivery note"
                                       << "F_ALBARA;CMB_CLIENT_DESC_AC";
        QTest::newRow("invoice") << "invoice"
                                 << "F_FACTURA;CMB_CLIENT_DESC_FC";
    }
    void aRefusedSaveKeepsTheOldNumberAndLock() {
        QFETCH(QString, kind);
        QFETCH(QString, context);
        const Kind& k = KindNamed(kind);
        AddNewHeader(k);
        QWidget* window = OpenNew(k, 1);
        QVERIFY(window);
        QLineEdit* number = HeaderBox(window, k, "NUMALB");
        PickNewCustomer(context, "A0001", number);
        TypeInto(HeaderBox(window, k, "OBSR"), "Meu");
        stations_->other().execute(
            QStringLiteral("UPDATE %1 SET %2 = 'Altre' WHERE %3 = 1 AND %4 = ?")
                .arg(QString::fromLatin1(k.t->capcalera), k.t->cap("OBSR"), k.t->cap("NUMALB"),
                     k.t->cap("EMPRESA")),
            {kFirm});
        ScriptedDialogs boxes;
        TypeInto(number, "5");
        TabOut();
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith("-2147217864 - "), qPrintable(boxes.last().text));
        QCOMPARE(number->text(), QString("1"));
        QCOMPARE(qobject_cast<FinestraDocument*>(window)->NumeroDesat(), 1);
        QVERIFY(!Stored(k, 5));
        QCOMPARE(StoredHeader(*k.t, kFirm, 1, qPrintable(k.t->cap("OBSR"))).toString(),
                 QString("Altre"));
        QCOMPARE(LockHolders(k.t->tipus.bloqueig, kFirm, 1), QStringList{"EQUIP-A"});
        QCOMPARE(LockHolders(k.t->tipus.bloqueig, kFirm, 5), QStringList{});
    }

    // The customer drop-down lists the name and the tax number in columns as
    // wide as the window lays them out: a document window's 4600 and 1000
    // twips, a search window's 4200 and 1400 (and the payment forms of the
    // payments search likewise).
    void customerDropDownColumns_data() {
        QTest::addColumn<QString>("kind");
        for (const Kind& k : kKinds)
            QTest::newRow(k.name) << k.name;
    }
    void customerDropDownColumns() {
        QFETCH(QString, kind);
        const Kind& k = KindNamed(kind);
        AddNewHeader(k);
        QWidget* window = OpenNew(k, 1);
        QVERIFY(window);
        auto* combo = window->findChild<platform::DataCombo*>(QStringLiteral("CMB_") +
                                                              k.t->cap("CLIENT_DESC"));
        QVERIFY(combo);
        QCOMPARE(DropDownWidths(combo), (QList<int>{4590, 990}));
        CloseNow(window);
    }
    void searchDropDownColumns_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("combo");
        QTest::newRow("quotes") << "M_Pressupostos"
                                << "CMB_CLIENT";
        QTest::newRow("orders") << "M_Comandes"
                                << "CMB_CLIENT";
        QTest::newRow("delivery notes") << "M_Albarans"
                                        << "CMB_CLIENT";
        QTest::newRow("invoices") << "M_Factures"
                                  << "CMB_CLIENT";
        QTest::newRow("payments, customers") << "M_Cartera"
                                             << "CMB_CLIENT";
        QTest::newRow("payments, payment forms") << "M_Cartera"
                                                 << "CMB_FP";
    }
    void searchDropDownColumns() {
        QFETCH(QString, item);
        QFETCH(QString, combo);
        QWidget* search = OpenFromMenu<QWidget>(qPrintable(item));
        QVERIFY(search);
        auto* list = search->findChild<platform::DataCombo*>(combo);
        QVERIFY(list);
        QCOMPARE(DropDownWidths(list), (QList<int>{4200, 1395}));
        CloseNow(search);
    }

    // The order, delivery-note and invoice search windows always hold both
    // dates, a month back and today, in plain date edits: the invoice-list
    // report of the filters as they open prints. The quote's may be emptied.
    void searchDates_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("optional");
        QTest::newRow("quotes") << "M_Pressupostos" << true;
        QTest::newRow("orders") << "M_Comandes" << false;
        QTest::newRow("delivery notes") << "M_Albarans" << false;
        QTest::newRow("invoices") << "M_Factures" << false;
    }
    void searchDates() {
        QFETCH(QString, item);
        QFETCH(bool, optional);
        QWidget* search = OpenFromMenu<QWidget>(qPrintable(item));
        QVERIFY(search);
        const QDate today = QDate::currentDate();
        for (const auto& [name, date] :
             {std::pair{"DT_DATA_ENTRE", today.addMonths(-1)}, std::pair{"DT_DATA_Y", today}}) {
            QWidget* picker = search->findChild<QWidget*>(name);
            QVERIFY(picker);
            auto* emptiable = qobject_cast<platform::OptionalDateEdit*>(picker);
            QCOMPARE(emptiable != nullptr, optional);
            QCOMPARE(emptiable ? emptiable->date() : qobject_cast<QDateEdit*>(picker)->date(),
                     date);
        }
        if (item != "M_Factures")
            return;
        AddHeaderRow(TaulesFactura, kFirm, 1,
                     {{"CLIENT", "A0001"}, {"IVA", -1}, {"RE", 0}, {"IMPORT", 121}});
        AddInvoiceFooterRow(kFirm, 1, "21", 100, 21, 0);
        Connexio.execute("UPDATE FACTURACAP SET DATA_FC = ?", {DataSQL(today.addDays(-3))});
        ScriptedDialogs boxes;
        CapturedPrints prints;
        QTest::mouseClick(search->findChild<QPushButton*>("B_Factures"), Qt::LeftButton);
        auto* list = qobject_cast<F_FacturesM*>(FormulariObert("F_FacturesM"));
        QVERIFY(list);
        QTest::mouseClick(list->findChild<QPushButton*>("B_Llistat_Factures"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(prints.entries().first().output, CapturedPrints::Output::Preview);
    }
};

QTEST_MAIN(TestCapcaleraDocument)
#include "tst_capcaleradocument.moc"
