// Engines: SQLite and PostgreSQL
// The quote, order, delivery-note and invoice editors opened as their lists
// and openers open them, the document's lock taken first, one table over the
// four kinds: a new document waiting for its customer, the change of number
// under the lock (all or nothing, never for a document with payments), a
// renumbering whose save is refused, the closing that deletes a document with
// neither lines nor payments of its own, and Escape in the entry panel; the
// re-pricing for a new customer over the quote and order editors. The
// delivery-note and invoice editors' customer, state rules, grids, texts,
// payment flag and openers in rows of those two kinds; what only one kind has
// (the note's "OK?" box and order links, the invoice's gap button) in rows of
// that kind alone.
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/F_Factura.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "partners/F_Client.h"
#include "payments/rules/M_Pagaments.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/KindTables.h"
#include "support/PaymentChains.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

// What a test needs to know of a kind's editor besides its tables.
struct EditorKind {
    const TaulesDocument& t;
    const char* title; // the window's, in Catalan
    const char* linesGrid;
    const char* footerGrid;
    // The code of another kind's payments, which may carry the document's
    // number.
    const char* otherPayment;
    // Opens the editor from a window other than its list.
    void (*edit)(int number) = nullptr;
    // The payments button's refusal while the payment flag is clear.
    const char* noPayments = nullptr;
    bool okBox = false;                      // "OK?" closes it
    bool invoiceBox = false;                 // it shows the invoice that holds it
    bool dateFollowsLines = false;           // its date is fixed once it has lines
    bool orderLink = false;                  // its entry panel takes the order line it serves
    void (*fromChain)(int number) = nullptr; // a line that came along the chain
};

void addLine(int number, int line, int order = 0);

// A closed note of the firm, invoiced into that invoice of the firm's.
void addInvoicedNote(int note, int invoice, const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, ESTAT_AC, "
                     "NUMFAC_AC) VALUES (?, ?, '2026-03-01', -1, ?)",
                     {note, firm, QString::number(invoice)});
}

const EditorKind kQuotes{.t = TaulesPressupost,
                         .title = "Pressupost",
                         .linesGrid = "G_PRESSLIN",
                         .footerGrid = "G_PRESSPEU",
                         .otherPayment = "A"};

const EditorKind kOrders{.t = TaulesComanda,
                         .title = "Comanda",
                         .linesGrid = "G_ComLin",
                         .footerGrid = "G_ComPeu",
                         .otherPayment = "A"};

const EditorKind kNotes{.t = TaulesAlbara,
                        .title = "Albarà",
                        .linesGrid = "G_ALBLIN",
                        .footerGrid = "G_ALBPEU",
                        .otherPayment = "F",
                        .edit = &Editar_Albara,
                        .noPayments = "Aquest albarà no pot tenir pagaments!",
                        .okBox = true,
                        .invoiceBox = true,
                        .dateFollowsLines = true,
                        .orderLink = true,
                        .fromChain = [](int number) { addLine(number, 2, 9); }};

const EditorKind kInvoices{.t = TaulesFactura,
                           .title = "Factura",
                           .linesGrid = "G_FACTLIN",
                           .footerGrid = "G_FACTPEU",
                           .otherPayment = "A",
                           .edit = &Editar_Factura,
                           .noPayments = "Aquesta factura no pot tenir pagaments!",
                           .fromChain = [](int number) {
                               addInvoicedNote(3, number);
                               addInvoicedNote(7, number);
                           }};

// The rows of a table over the kinds are named after them.
const KindNames<EditorKind> kKinds{{"quotes", &kQuotes},
                                   {"orders", &kOrders},
                                   {"delivery notes", &kNotes},
                                   {"invoices", &kInvoices}};
const KindNames<EditorKind> kNotesAndInvoices{{"delivery notes", &kNotes},
                                              {"invoices", &kInvoices}};

// The kind of the running row, from its name.
const EditorKind* kind = &kQuotes;

const TaulesDocument& tables() {
    return kind->t;
}

// The code of the kind's own payments; none for a kind without payments.
const char* payments() {
    return tables().tipus.pagament;
}

// The user's right over the kind.
QString& kindRight() {
    return Sessio.*(tables().tipus.permis);
}

// The column of that root in the kind's header, or a control's name built on
// it ("TXT", "NUMALB" gives TXT_NUMALB_AC for a note).
QString named(const char* prefix, const char* root) {
    return QStringLiteral("%1_%2").arg(QLatin1String(prefix), tables().cap(root));
}

// A document of the firm for that customer (none when empty), charged VAT
// without surcharge, in that state where the kind has one (a closed note is in
// invoice "F-7"), totalling that amount (none when not given).
void addDocument(int number, const QString& customer = {}, int closed = 0,
                 const QVariant& amount = {}) {
    const bool none = customer.isEmpty();
    QList<HeaderCell> cells{{"CLIENT", none ? QVariant() : QVariant(customer)},
                            {"CLIENT_DESC", none ? QVariant() : QVariant(QStringLiteral("Pons"))},
                            {"IVA", -1},
                            {"RE", 0}};
    if (amount.isValid())
        cells << HeaderCell{"IMPORT", amount};
    if (tables().teEstat)
        cells << HeaderCell{"ESTAT", closed};
    if (kind->invoiceBox)
        cells << HeaderCell{"NUMFAC", closed ? QStringLiteral("F-7") : QString()};
    AddHeaderRow(tables(), kFirm, number, cells);
}

// A line of those cells: each a root of the kind's lines table and its value.
void addLineRow(int number, int line, const QList<HeaderCell>& cells) {
    const TaulesDocument& t = tables();
    QStringList columns{t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN")};
    QVariantList values{number, kFirm, line};
    for (const HeaderCell& cell : cells) {
        columns << t.lin(cell.root);
        values << cell.value;
    }
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QString::fromLatin1(t.linies), columns.join(", "), marks.join(", ")),
                     values);
}

// A line typed by hand, or one serving line 1 of that order.
void addLine(int number, int line, int order) {
    QList<HeaderCell> cells{
        {"ARTICLE", "VAR"},   {"DESCRIPCIO", QStringLiteral("Línia %1").arg(line)},
        {"PREU_UNITARI", 10}, {"UNITATS", 2},
        {"PORC_IVA", 21},     {"IMPORT_NET", 20}};
    if (order)
        cells << HeaderCell{"COMANDA", order} << HeaderCell{"COMANDA_LIN", 1};
    addLineRow(number, line, cells);
}

// A line as an earlier customer's rate left it: 4 % VAT without surcharge on
// its net amount, a gross unit price of 12.34 and a margin of 7.50.
void addEarlierLine(int number, int line, const QString& article, double price, double units,
                    double discount, double net) {
    addLineRow(number, line,
               {{"ARTICLE", article},
                {"DESCRIPCIO", QStringLiteral("Línia")},
                {"PREU_UNITARI", price},
                {"UNITATS", units},
                {"DTE", discount},
                {"PORC_IVA", 4},
                {"PORC_RE", 0},
                {"IMPORT_NET", net},
                {"IMPORT_BRUT", net * 1.04},
                {"PVP", 12.34},
                {"COST", 30},
                {"PORC_MARGE", 25},
                {"MARGE", 7.5}});
}

// A footer row of that VAT type and percentage, without surcharge.
void addFooterRow(int number, const char* type, double percent, double base, double vat,
                  double amount) {
    const TaulesDocument& t = tables();
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) "
                                    "VALUES (?, ?, ?, ?, 0, ?, ?, 0, ?)")
                         .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"), t.colPeu("EMPRESA"),
                              t.colPeu("TIPUS_IVA"), t.colPeu("PORC_IVA"), t.colPeu("PORC_RE"),
                              t.colPeu("BASE"), t.colPeu("IVA"), t.colPeu("RE"))
                         .arg(t.colPeu("IMPORT")),
                     {number, kFirm, type, percent, base, vat, amount});
}

// Each stored line: VAT %, surcharge %, gross amount, then what a re-pricing
// leaves alone: net amount, net and gross unit prices, discount, margin.
QStringList storedLines(int number) {
    const TaulesDocument& t = tables();
    QStringList columns;
    for (const char* root : {"PORC_IVA", "PORC_RE", "IMPORT_BRUT", "IMPORT_NET", "PREU_UNITARI",
                             "PVP", "DTE", "MARGE"})
        columns << t.lin(root);
    return StoredRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %5")
                          .arg(columns.join(", "), QString::fromLatin1(t.linies), t.lin("NUMALB"),
                               t.lin("EMPRESA"), t.lin("LIN")),
                      {number, kFirm});
}

QStringList storedFooter(int number) {
    const TaulesDocument& t = tables();
    QStringList columns;
    for (const char* root : {"TIPUS_IVA", "PORC_IVA", "PORC_RE", "BASE", "IVA", "RE", "IMPORT"})
        columns << t.colPeu(root);
    return StoredRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %5")
                          .arg(columns.join(", "), QString::fromLatin1(t.peu), t.colPeu("NUMALB"),
                               t.colPeu("EMPRESA"), t.colPeu("PORC_IVA")),
                      {number, kFirm}, 1);
}

int footerRows(int number) {
    const TaulesDocument& t = tables();
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                    .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB")),
                {number})
        .toInt();
}

QVariant header(int number, const char* root) {
    return StoredHeader(tables(), kFirm, number, qPrintable(tables().cap(root)));
}

// Who holds the document's lock: "EQUIP-A" (this workstation), "EQUIP-B" or none.
QString lockHolder(int number) {
    return LockHolders(tables().tipus.bloqueig, kFirm, number).value(0);
}

const char* window() {
    return tables().tipus.finestra;
}

FinestraDocument* editor() {
    return qobject_cast<FinestraDocument*>(FormulariObert(window()));
}

template <class T = QWidget> T* control(const QString& name) {
    auto* found = editor()->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The header's box of that root: box("NUMALB") is TXT_NUMALB_PC in a quote.
QLineEdit* box(const char* root) {
    return control<QLineEdit>(named("TXT", root));
}

// The entry panel's box of that root: panelBox("ARTICLE") is TXT_ARTICLE_PL in
// a quote.
QLineEdit* panelBox(const char* root) {
    return control<QLineEdit>(QStringLiteral("TXT_") + tables().lin(root));
}

void choose(const char* option) {
    auto* button = control<QRadioButton>(option);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void click(const char* button) {
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
}

// As the list opens it: the lock taken, the window shown on the number, opened
// as said, and activated.
void open(int number, Obertura obertura = Obertura::Edicio) {
    OpenSalesEditor(tables(), number, obertura);
}

// A document of A0001 with a line typed by hand, opened.
void openWithALine(int number) {
    addDocument(number, "A0001");
    addLine(number, 1);
    open(number);
}

// Closed through its frame; fails the running test unless the editor is gone.
void close() {
    CloseAndCheckGone(editor());
}

// "Sortir" clicked; fails the running test unless the editor is gone.
void clickExit() {
    QPointer<FinestraDocument> alive(editor());
    click("B_Exit");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
}

// The customer picker's context: the editor and its customer combo.
QString pickerContext() {
    return QStringLiteral("%1;%2").arg(QString::fromLatin1(window()).toUpper(),
                                       named("CMB", "CLIENT_DESC"));
}

// The customer picker's pick, which makes the number box editable.
void pickCustomer(const QString& nif) {
    PickNewCustomer(pickerContext(), nif, box("NUMALB"));
}

} // namespace

class TestEditorDocument : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        kind = &KindNamed(kKinds, QString::fromUtf8(QTest::currentDataTag()).section(':', 0, 0));
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // A new document without customer: no entry panel, the focus on its
    // number, enabled and selected (read-only but in an invoice), the
    // payment flag hidden and the margin not shown; the header shows the
    // stored row (a note the invoice holding it, an invoice no "OK?" box) and
    // the total formatted, and saves the total back as the number it is, not
    // read back from its text.
    void aNewDocumentWaitsForItsCustomer_data() {
        AddKindColumn();
        QTest::addColumn<bool>("readOnlyNumber");
        KindRow("quotes") << true;
        KindRow("orders") << true;
        KindRow("delivery notes") << true;
        KindRow("invoices") << false;
    }
    void aNewDocumentWaitsForItsCustomer() {
        QFETCH(bool, readOnlyNumber);
        addDocument(1, {}, 0, 1234.5);
        open(1, Obertura::Nou);
        QCOMPARE(editor()->windowTitle(), QString(kind->title));
        QCOMPARE(box("NUMALB")->text(), QString("1"));
        QCOMPARE(box("EMPRESA")->text(), kFirm);
        QCOMPARE(box("EMP_DESC")->text(), QString("Fusteria Pons"));
        QCOMPARE(box("IMPORT")->text(), QString("1.234,50"));
        if (kind->invoiceBox) {
            QCOMPARE(box("NUMFAC")->text(), QString());
            QVERIFY(!box("NUMFAC")->isEnabled());
        }
        QCOMPARE(control<QDateEdit>(named("DT", "DATA"))->date(), QDate(2026, 3, 1));
        QVERIFY(control<QCheckBox>(named("CHK", "IVA"))->isChecked());
        QVERIFY(control<QGroupBox>("FR_NOVA")->isHidden());
        QVERIFY(control(kind->footerGrid)->isHidden());
        QVERIFY(control<QRadioButton>("OPT.0")->isChecked());
        if (payments()) {
            QVERIFY(control<QCheckBox>(named("CHK", "PAGAMENT"))->isHidden());
            QVERIFY(!control<QCheckBox>(named("CHK", "PAGAMENT"))->isEnabled());
            QVERIFY(control("B_Pagaments")->isEnabled());
        }
        if (!tables().teEstat) {
            QVERIFY(!editor()->findChild<QWidget*>(named("CHK", "ESTAT")));
            QVERIFY(!editor()->findChild<QWidget*>(named("L", "ESTAT")));
        }
        QVERIFY(box("NUMALB")->isEnabled());
        QCOMPARE(box("NUMALB")->isReadOnly(), readOnlyNumber);
        QCOMPARE(FocusedWidget(), box("NUMALB"));
        QCOMPARE(box("NUMALB")->selectedText(), QString("1"));
        QVERIFY(panelBox("PORC_MARGE")->isHidden());
        QVERIFY(control(QStringLiteral("L_") + tables().lin("PORC_MARGE"))->isHidden());
        QCOMPARE(lockHolder(1), QString("EQUIP-A"));
        TypeInto(box("OBSR"), "Urgent");
        editor()->DesarCapcalera();
        QCOMPARE(header(1, "IMPORT").toDouble(), 1234.5);
        QCOMPARE(header(1, "OBSR").toString(), QString("Urgent"));
        if (kind->invoiceBox)
            QCOMPARE(header(1, "NUMFAC").toString(), QString());
    }

    // The change of number when the number box is left: the new number's
    // lock first, then the header, then the old lock goes. Refused for a
    // number taken, locked elsewhere, not a number, or a document that has
    // payments; for an invoice 0 is a number like any other. Closing releases
    // the lock of the number in force; the document, without lines, goes
    // unless it has payments.
    void changeOfNumber_data() {
        AddKindColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withPayments");
        QTest::addColumn<bool>("proForma");
        QTest::addColumn<int>("number"); // the document's number afterwards
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("focusStays");
        for (const auto& [row, k] : kKinds) {
            KindRow(row, "a free number") << "5" << false << false << 5 << "" << false;
            KindRow(row, "the same number") << "1" << false << false << 1 << "" << false;
            KindRow(row, "another document's") << "2" << false << false << 1 << "" << true;
            KindRow(row, "locked elsewhere")
                << "7" << false << false << 1 << "1010-Document en ús!" << false;
            if (k->t.tipus.pagament)
                KindRow(row, "a document with payments") << "5" << true << false << 1 << "" << true;
        }
        for (const char* row : {"quotes", "orders"})
            KindRow(row, "with leading zeros") << "0042" << false << false << 42 << "" << false;
        for (const char* row : {"quotes", "orders", "invoices"})
            KindRow(row, "not a number")
                << "abc" << false << false << 1 << "13 - Type mismatch" << true;
        // A document number is positive: 0 is refused as a number taken.
        KindRow("invoices", "0, no pro-forma") << "0" << false << false << 1 << "" << true;
        for (const auto& [row, k] : kKinds)
            KindRow(row, "-1") << "-1" << false << false << 1 << "" << true;
        KindRow("invoices", "0, the pro-forma's") << "0" << false << true << 1 << "" << true;
    }
    void changeOfNumber() {
        QFETCH(QString, typed);
        QFETCH(bool, withPayments);
        QFETCH(bool, proForma);
        QFETCH(int, number);
        QFETCH(QString, shown);
        QFETCH(bool, focusStays);
        addDocument(1);
        addDocument(2);
        if (proForma)
            addDocument(0);
        if (withPayments)
            AddPayment(payments(), 1, 10, "A0001", kFirm);
        // Another kind's payment under the number is none of the document's.
        AddPayment(kind->otherPayment, 1, 10, "A0001", kFirm);
        QVERIFY(Bloquejar_Document(tables().tipus.bloqueig, kFirm, "7", stations_->b()));
        open(1, Obertura::Nou);
        pickCustomer("A0001");
        ScriptedDialogs boxes;
        TypeInto(box("NUMALB"), typed);
        TabOut();
        QCOMPARE(boxes.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(boxes.last().text, shown);
            QCOMPARE(boxes.last().title, QString("Pelvanor"));
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        }
        QCOMPARE(FocusedWidget() == box("NUMALB"), focusStays);
        QCOMPARE(editor()->NumeroDesat(), number);
        QCOMPARE(box("NUMALB")->text(), number == 1 ? QString("1") : typed);
        QVERIFY(header(number, "NUMALB").isValid());
        QCOMPARE(StoredDocuments(tables()), proForma ? 3 : 2);
        QCOMPARE(lockHolder(number), QString("EQUIP-A"));
        if (number != 1)
            QCOMPARE(lockHolder(1), QString());
        QCOMPARE(lockHolder(7), QString("EQUIP-B"));
        QCOMPARE(lockHolder(2), QString());
        // Both grids follow the number, the footer in its first order again.
        QCOMPARE(editor()->RecordsetLinies()->values().first().toInt(), number);
        QVERIFY(
            editor()->RecordsetPeu()->sql().endsWith("ORDER BY " + tables().colPeu("TIPUS_IVA")));
        QCOMPARE(editor()->RecordsetPeu()->values().first().toInt(), number);

        boxes.clear();
        clickExit();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lockHolder(number), QString());
        QCOMPARE(lockHolder(7), QString("EQUIP-B"));
        QCOMPARE(header(number, "NUMALB").isValid(), withPayments);
        QVERIFY(header(2, "NUMALB").isValid());
    }

    // Another workstation changed the header meanwhile: the renumbering's
    // save is refused, and the document keeps its number and its lock, and
    // the new number's lock goes.
    void aFailedSaveKeepsTheOldNumber_data() {
        AddKindColumn();
        KindRow("quotes");
        KindRow("orders");
    }
    void aFailedSaveKeepsTheOldNumber() {
        addDocument(1);
        open(1, Obertura::Nou);
        pickCustomer("A0001");
        TypeInto(box("OBSR"), "Meu");
        stations_->other().execute(
            QStringLiteral("UPDATE %1 SET %2 = 'Altre' WHERE %3 = 1 AND %4 = ?")
                .arg(QString::fromLatin1(tables().capcalera), tables().cap("OBSR"),
                     tables().cap("NUMALB"), tables().cap("EMPRESA")),
            {kFirm});
        ScriptedDialogs boxes;
        TypeInto(box("NUMALB"), "5");
        TabOut();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith("-2147217864 - "));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(box("NUMALB")->text(), QString("1"));
        QCOMPARE(editor()->NumeroDesat(), 1);
        QCOMPARE(header(1, "OBSR").toString(), QString("Altre"));
        QVERIFY(!header(5, "NUMALB").isValid());
        QCOMPARE(lockHolder(1), QString("EQUIP-A"));
        QCOMPARE(lockHolder(5), QString());
        QCOMPARE(editor()->RecordsetLinies()->values().first().toInt(), 1);

        clickExit();
        QCOMPARE(lockHolder(1), QString());
    }

    // Closing saves the header and deletes a document left without lines and
    // without payments of its own kind (a payment of another kind's document
    // of that number is none of its own), with its footer rows, whatever the
    // right, and always releases the lock; a typed number never accepted is
    // not what is saved. A document whose footer was never rebuilt has no
    // total: it is stored as 0.
    void closing_data() {
        AddKindColumn();
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("withPayments");
        QTest::addColumn<QString>("userRight");
        QTest::addColumn<bool>("kept");
        for (const auto& [row, k] : kKinds) {
            KindRow(row, "no lines") << false << false << "M" << false;
            KindRow(row, "with lines") << true << false << "M" << true;
            if (k->t.tipus.pagament)
                KindRow(row, "payments, no lines") << false << true << "M" << true;
        }
        // A user who only reads the kind deletes nothing of it.
        for (const auto& [row, k] : kKinds)
            KindRow(row, "no lines, consult only") << false << false << "C" << true;
    }
    void closing() {
        QFETCH(bool, lines);
        QFETCH(bool, withPayments);
        QFETCH(QString, userRight);
        QFETCH(bool, kept);
        kindRight() = userRight;
        addDocument(6, "A0001");
        addFooterRow(6, "GN", 21, 0, 0, 0);
        if (lines)
            addLine(6, 1);
        if (withPayments)
            AddPayment(payments(), 6, 10, "A0001", kFirm);
        AddPayment(kind->otherPayment, 6, 10, "A0001", kFirm);
        open(6);
        ScriptedDialogs boxes;
        if (userRight == "M")
            TypeInto(box("OBSR"), "Revisada");
        box("NUMALB")->setText("8");
        clickExit();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lockHolder(6), QString());
        QCOMPARE(lockHolder(8), QString());
        QVERIFY(!header(8, "NUMALB").isValid());
        QCOMPARE(header(6, "NUMALB").isValid(), kept);
        QCOMPARE(footerRows(6), kept ? 1 : 0);
        if (kept && userRight == "M")
            QCOMPARE(header(6, "OBSR").toString(), QString("Revisada"));
        if (lines) {
            QCOMPARE(header(6, "IMPORT").toDouble(), 0.0);
            QVERIFY(!header(6, "IMPORT").isNull());
        }
    }

    // An invoice the run made from notes without lines has no line itself:
    // closing its editor deletes it and frees its notes (no invoice, open),
    // as deleting any invoice does, so that each can be deleted, edited and
    // invoiced again.
    void closingAnEmptyInvoiceFreesItsNotes_data() {
        AddKindColumn();
        KindRow("invoices");
    }
    void closingAnEmptyInvoiceFreesItsNotes() {
        addDocument(6, "A0001");
        kind->fromChain(6);
        addInvoicedNote(9, 6, "0000000002"); // another firm's invoice 6
        open(6);
        clickExit();
        QVERIFY(!header(6, "NUMALB").isValid());
        QCOMPARE(
            StoredRows("SELECT EMPRESA_AC, NUMFAC_AC, NUMALB_AC, ESTAT_AC FROM ALBARACAP "
                       "ORDER BY EMPRESA_AC, NUMALB_AC",
                       {}, 2),
            (QStringList{kFirm + "||3.00|0.00", kFirm + "||7.00|0.00", "0000000002|6|9.00|-1.00"}));
    }

    // The customer list that a document's customer button opened outlives
    // the document: a double-click on a customer then opens the customer
    // window, as it does when the list is opened from the menu, and the list
    // stays. The closed document takes nothing.
    void aCustomerListOutlivesItsDocument_data() { EveryKind(kKinds); }
    void aCustomerListOutlivesItsDocument() {
        addDocument(4);
        addLine(4, 1);
        open(4);
        click("B_CLIENT");
        QVERIFY(FormulariCarregat("F_ClientsM"));
        clickExit();
        DoubleClickCustomer("B0002");
        auto* customer = qobject_cast<F_Client*>(FormulariObert("F_Client"));
        QVERIFY(customer);
        QCOMPARE(customer->caixa("TXT_NIF_CLI")->text(), QString("B0002"));
        QVERIFY(FormulariCarregat("F_ClientsM"));
        QVERIFY(header(4, "CLIENT").toString().isEmpty());
    }

    // Escape clears the entry panel (a note's order link with it), from the
    // panel and the header's boxes alike, except in the number box; the panel
    // opens with the focus on the article.
    void escapeClearsTheEntryPanel_data() {
        AddKindColumn();
        QTest::addColumn<QString>("from"); // a root of the header's or the panel's
        QTest::addColumn<bool>("inHeader");
        QTest::addColumn<bool>("clears");
        KindRow("quotes", "the remarks") << "OBSR" << true << true;
        KindRow("quotes", "the units") << "UNITATS" << false << true;
        KindRow("quotes", "the number") << "NUMALB" << true << false;
        KindRow("orders", "the article") << "ARTICLE" << false << true;
        KindRow("delivery notes", "the remarks") << "OBSR" << true << true;
        KindRow("delivery notes", "the article") << "ARTICLE" << false << true;
        KindRow("delivery notes", "the number") << "NUMALB" << true << false;
    }
    void escapeClearsTheEntryPanel() {
        QFETCH(QString, from);
        QFETCH(bool, inHeader);
        QFETCH(bool, clears);
        addDocument(2, "A0001");
        open(2);
        QLineEdit* article = panelBox("ARTICLE");
        QCOMPARE(FocusedWidget(), article);
        TypeInto(article, "VAR");
        TypeInto(panelBox("UNITATS"), "3");
        if (kind->orderLink) {
            panelBox("COMANDA")->setText("12");
            panelBox("COMANDA_LIN")->setText("2");
        }
        QLineEdit* start = inHeader ? box(qPrintable(from)) : panelBox(qPrintable(from));
        start->setEnabled(true);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Escape);
        QCOMPARE(article->text(), clears ? QString() : QString("VAR"));
        QCOMPARE(panelBox("UNITATS")->text(), clears ? QString("1") : QString("3"));
        if (kind->orderLink) {
            QCOMPARE(panelBox("COMANDA")->text(), clears ? QString("0") : QString("12"));
            QCOMPARE(panelBox("COMANDA_LIN")->text(), clears ? QString("0") : QString("2"));
        }
        if (clears) {
            QCOMPARE(panelBox("PVP")->text(), QString("0"));
            QCOMPARE(FocusedWidget(), article);
        }
    }

    // The customer button on a document with lines typed by hand for an
    // earlier customer: every line is re-priced for the new customer's VAT and
    // surcharge, the footer rebuilt without the earlier rate's row, the total
    // follows and the lines grid stays on its row. Line 1 is a reduced-rate
    // article, 2.5 units at 50 with 20 % off; line 2 a free-text line, one
    // unit at 33.33; line 3 a code no article has any more, 2 units at 13.35:
    // both at the general rate.
    void repricing_data() {
        AddKindColumn();
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<bool>("surcharge");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("footer");
        QTest::addColumn<QString>("total");
        for (const char* row : {"quotes", "orders", "delivery notes", "invoices"}) {
            KindRow(row, "VAT and surcharge")
                << "B0002" << true << true
                << QStringList{"10.00|1.40|111.40|100.00|50.00|12.34|20.00|7.50",
                               "21.00|5.20|42.06|33.33|33.33|12.34|0.00|7.50",
                               "21.00|5.20|33.70|26.70|13.35|12.34|0.00|7.50"}
                << QStringList{"RD|10.00|1.40|100.00|10.00|1.40|111.40",
                               "GN|21.00|5.20|60.03|12.61|3.12|75.76"}
                << "187,16";
            KindRow(row, "VAT without surcharge")
                << "A0001" << true << false
                << QStringList{"10.00|0.00|110.00|100.00|50.00|12.34|20.00|7.50",
                               "21.00|0.00|40.33|33.33|33.33|12.34|0.00|7.50",
                               "21.00|0.00|32.31|26.70|13.35|12.34|0.00|7.50"}
                << QStringList{"RD|10.00|0.00|100.00|10.00|0.00|110.00",
                               "GN|21.00|0.00|60.03|12.61|0.00|72.64"}
                << "182,64";
            // The customer's surcharge flag is copied, but counts only with VAT.
            KindRow(row, "no VAT, surcharge flag set")
                << "C0003" << false << true
                << QStringList{"0.00|0.00|100.00|100.00|50.00|12.34|20.00|7.50",
                               "0.00|0.00|33.33|33.33|33.33|12.34|0.00|7.50",
                               "0.00|0.00|26.70|26.70|13.35|12.34|0.00|7.50"}
                << QStringList{"EX|0.00|0.00|160.03|0.00|0.00|160.03"} << "160,03";
        }
    }
    void repricing() {
        QFETCH(QString, customer);
        QFETCH(bool, vat);
        QFETCH(bool, surcharge);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, footer);
        QFETCH(QString, total);
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) "
                         "VALUES ('C0003', 'Vidal', 0, -1), ('S0001', 'Serra', 0, 0)");
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, "
                         "DESCOMPTE_ART) VALUES ('LLIBRE', 'Llibre', 'RD', 20)");
        QList<HeaderCell> cells{
            {"CLIENT", "S0001"}, {"CLIENT_DESC", "Serra"}, {"IVA", -1}, {"RE", 0}, {"IMPORT", 999}};
        if (tables().teEstat)
            cells << HeaderCell{"ESTAT", 0};
        AddHeaderRow(tables(), kFirm, 7, cells);
        addEarlierLine(7, 1, "LLIBRE", 50, 2.5, 20, 100);
        addEarlierLine(7, 2, "VAR", 33.33, 1, 0, 33.33);
        addEarlierLine(7, 3, "DESAPAREGUT", 13.35, 2, 0, 26.7);
        addFooterRow(7, "SR", 4, 160.03, 6.4, 166.43);
        open(7);
        auto* combo = control<platform::DataCombo>(named("CMB", "CLIENT_DESC"));
        auto* grid = control<platform::DataGrid>(kind->linesGrid);
        // With lines the combo is fixed; the button changes the customer.
        QVERIFY(!combo->isEnabled());
        // The user stands on the second line.
        ClickGridRow(grid, 1);
        QCOMPARE(editor()->RecordsetLinies()->value(tables().lin("LIN")).toInt(), 2);
        ScriptedDialogs boxes;
        PickCustomer(pickerContext(), customer);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(box("CLIENT")->text(), customer);
        QCOMPARE(control<QCheckBox>(named("CHK", "IVA"))->isChecked(), vat);
        QCOMPARE(control<QCheckBox>(named("CHK", "RE"))->isChecked(), surcharge);
        QCOMPARE(header(7, "CLIENT").toString(), customer);
        QCOMPARE(header(7, "CLIENT_DESC").toString(), combo->currentText());
        QCOMPARE(header(7, "IVA").toInt(), vat ? -1 : 0);
        QCOMPARE(header(7, "RE").toInt(), surcharge ? -1 : 0);
        QCOMPARE(storedLines(7), lines);
        QCOMPARE(storedFooter(7), footer);
        QCOMPARE(box("IMPORT")->text(), total);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), footer.size());
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(editor()->RecordsetLinies()->value(tables().lin("LIN")).toInt(), 2);
        QCOMPARE(editor()->RecordsetLinies()->value(tables().lin("IMPORT_BRUT")).toDouble(),
                 lines.at(1).section('|', 2, 2).toDouble());
        // The combo is fixed again, the document having lines.
        QVERIFY(!combo->isEnabled());
        QVERIFY(!TransaccioOberta());
    }

    // A new note: a customer chosen in the combo and left gives the note its
    // tax number and the customer's VAT and surcharge flags, stores them and
    // shows the entry panel.
    void choosingACustomer_data() {
        AddKindColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nif");
        QTest::addColumn<bool>("surcharge");
        KindRow("delivery notes", "VAT only") << "pon"
                                              << "A0001" << false;
        KindRow("delivery notes", "VAT and surcharge") << "cos"
                                                       << "B0002" << true;
    }
    void choosingACustomer() {
        QFETCH(QString, typed);
        QFETCH(QString, nif);
        QFETCH(bool, surcharge);
        addDocument(1);
        open(1, Obertura::Nou);
        QVERIFY(control("FR_NOVA")->isHidden());
        auto* combo = control<platform::DataCombo>(named("CMB", "CLIENT_DESC"));
        combo->setFocus();
        QTest::keyClicks(combo, typed);
        ScriptedDialogs boxes;
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QTest::qWait(0);
        QTRY_COMPARE(box("CLIENT")->text(), nif);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(control<QCheckBox>(named("CHK", "IVA"))->isChecked());
        QCOMPARE(control<QCheckBox>(named("CHK", "RE"))->isChecked(), surcharge);
        QCOMPARE(header(1, "CLIENT").toString(), nif);
        QCOMPARE(header(1, "IVA").toInt(), -1);
        QCOMPARE(header(1, "RE").toInt(), surcharge ? -1 : 0);
        QVERIFY(!control("FR_NOVA")->isHidden());
        // Chosen in the combo, the number stays read-only.
        QVERIFY(box("NUMALB")->isReadOnly());
    }

    // With lines the number, customer and VAT boxes are fixed (a note's
    // date too, an invoice's gap button); the customer button stays while no
    // line came along the chain (a line serving an order, an invoice made
    // from notes) and the document is open. A closed note, and an invoice
    // made from notes, take no new line; a closed note no move. "Nova Línia"
    // after "Totals" brings the panel back only with the right "M".
    void stateRules_data() {
        AddKindColumn();
        QTest::addColumn<int>("lines"); // 0 none, 1 by hand, 2 one more along the chain
        QTest::addColumn<int>("closed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("boxes");
        QTest::addColumn<bool>("customerButton");
        QTest::addColumn<bool>("panel");
        for (const auto& [row, k] : kNotesAndInvoices) {
            KindRow(row, "no lines") << 0 << 0 << "M" << true << true << true;
            KindRow(row, "no lines, right S") << 0 << 0 << "S" << false << false << true;
            KindRow(row, "lines by hand") << 1 << 0 << "M" << false << true << true;
        }
        KindRow("delivery notes", "a line from an order")
            << 2 << 0 << "M" << false << false << true;
        KindRow("delivery notes", "closed") << 1 << -1 << "M" << false << false << false;
        KindRow("invoices", "made from notes") << 2 << 0 << "M" << false << false << false;
    }
    void stateRules() {
        QFETCH(int, lines);
        QFETCH(int, closed);
        QFETCH(QString, right);
        QFETCH(bool, boxes);
        QFETCH(bool, customerButton);
        QFETCH(bool, panel);
        kindRight() = right;
        addDocument(4, "A0001", closed);
        if (lines > 0)
            addLine(4, 1);
        if (lines > 1)
            kind->fromChain(4);
        addInvoicedNote(9, 4, "0000000002"); // another firm's invoice 4
        open(4);
        QStringList fixed{named("TXT", "NUMALB"), named("CMB", "CLIENT_DESC"), named("CHK", "IVA"),
                          named("CHK", "RE")};
        fixed << (kind->dateFollowsLines ? named("DT", "DATA") : QStringLiteral("B_Forats"));
        for (int pass = 0; pass < 2; ++pass) {
            for (const QString& name : fixed)
                QVERIFY2(control(name)->isEnabled() == boxes, qPrintable(name));
            QCOMPARE(control("B_CLIENT")->isEnabled(), customerButton);
            QCOMPARE(!control("FR_NOVA")->isHidden(), panel);
            if (!kind->dateFollowsLines)
                QVERIFY(control(named("DT", "DATA"))->isEnabled());
            QCOMPARE(control("B_AMUNT")->isEnabled(), !closed);
            // A header save applies the rights and the same rules again.
            editor()->DesarCapcalera();
        }
        if (kind->invoiceBox)
            QCOMPARE(box("NUMFAC")->text(), closed ? QString("F-7") : QString());
        choose("OPT.1");
        QVERIFY(control("FR_NOVA")->isHidden());
        QVERIFY(!control(kind->footerGrid)->isHidden());
        choose("OPT.0");
        QVERIFY(control(kind->footerGrid)->isHidden());
        QCOMPARE(!control("FR_NOVA")->isHidden(), panel && right == "M");
    }

    // Ticking "OK?" hides the entry panel and stops the moves; unticking it
    // shows the panel again, the moves stay stopped.
    void theOkBox_data() {
        AddKindColumn();
        KindRow("delivery notes");
    }
    void theOkBox() {
        openWithALine(2);
        auto* ok = control<QCheckBox>(named("CHK", "ESTAT"));
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(4, ok->height() / 2));
        QVERIFY(control("FR_NOVA")->isHidden());
        QVERIFY(!control("B_AVALL")->isEnabled());
        QCOMPARE(header(2, "ESTAT").toInt(), 0);
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(4, ok->height() / 2));
        QVERIFY(!control("FR_NOVA")->isHidden());
        QVERIFY(!control("B_AVALL")->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(4, ok->height() / 2));
        close();
        QCOMPARE(header(2, "ESTAT").toInt(), -1);
    }

    // The right "C": every editing control and the panel unavailable (the
    // note's "OK?", the invoice's gap button), the prints, e-mail, the
    // options and "Sortir" still there.
    void consultOnly_data() { EveryKind(kNotesAndInvoices); }
    void consultOnly() {
        kindRight() = "C";
        openWithALine(3);
        QStringList off{named("TXT", "NUMALB"),
                        named("DT", "DATA"),
                        named("CHK", "IVA"),
                        named("CHK", "RE"),
                        named("CMB", "CLIENT_DESC"),
                        "B_CLIENT",
                        named("TXT", "OBSR"),
                        "B_VALORAR",
                        "B_EsborrarLinia",
                        kind->linesGrid,
                        kind->footerGrid,
                        "B_Pagaments",
                        "B_AMUNT",
                        "B_AVALL"};
        off << (kind->okBox ? named("CHK", "ESTAT") : QStringLiteral("B_Forats"));
        for (const QString& name : off)
            QVERIFY2(!control(name)->isEnabled(), qPrintable(name));
        QVERIFY(control("FR_NOVA")->isHidden());
        for (const char* name :
             {"B_PRINT_VALORAT", "B_PRINT_NO_VALORAT", "B_EMAIL", "B_Exit", "OPT.0", "OPT.1"})
            QVERIFY2(control(name)->isEnabled(), name);
    }

    // The lines grid's columns, hidden and shown (a note's line shows the
    // order it serves), and the footer sorted by a click on a header.
    void grids_data() {
        AddKindColumn();
        QTest::addColumn<int>("order"); // served by the second line
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("captionColumn");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("shownColumns");
        QTest::addColumn<QStringList>("secondLine");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<QString>("sorted");
        KindRow("delivery notes") << 9 << QList<int>{0, 1, 7, 8, 11, 12, 15} << 16 << "Comanda"
                                  << QList<int>{4, 16, 17} << QStringList{"Línia 2", "9", "1"} << 2
                                  << "ORDER BY BASE_AP";
        KindRow("invoices") << 0 << QList<int>{0, 1, 7, 8, 12, 15} << 11 << "PVP" << QList<int>{4}
                            << QStringList{"Línia 2"} << 3 << "ORDER BY PORC_IVA_FP";
    }
    void grids() {
        QFETCH(int, order);
        QFETCH(QList<int>, hidden);
        QFETCH(int, captionColumn);
        QFETCH(QString, caption);
        QFETCH(QList<int>, shownColumns);
        QFETCH(QStringList, secondLine);
        QFETCH(int, sortColumn);
        QFETCH(QString, sorted);
        const TaulesDocument& t = tables();
        addDocument(5, "A0001");
        addLine(5, 1);
        addLine(5, 2, order);
        Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) "
                                        "VALUES (5, ?, 'RD', 'Reduït', 10, 0, 1, 0.1, 0, 1.1), "
                                        "(5, ?, 'GN', 'General', 21, 0, 40, 8.4, 0, 48.4)")
                             .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"),
                                  t.colPeu("EMPRESA"), t.colPeu("TIPUS_IVA"), t.colPeu("DESC_IVA"),
                                  t.colPeu("PORC_IVA"), t.colPeu("PORC_RE"), t.colPeu("BASE"),
                                  t.colPeu("IVA"), t.colPeu("RE"))
                             .arg(t.colPeu("IMPORT")),
                         {kFirm, kFirm});
        open(5);
        auto* lines = control<platform::DataGrid>(kind->linesGrid);
        QCOMPARE(lines->model()->rowCount(), 2);
        for (int c = 0; c < lines->model()->columnCount(); ++c)
            QVERIFY2(lines->isColumnHidden(c) == hidden.contains(c),
                     qPrintable(QString::number(c)));
        QCOMPARE(lines->columnCaption(captionColumn), caption);
        for (int i = 0; i < shownColumns.size(); ++i)
            QCOMPARE(lines->model()->index(1, shownColumns.at(i)).data().toString(),
                     secondLine.at(i));
        choose("OPT.1");
        auto* footer = control<platform::DataGrid>(kind->footerGrid);
        QVERIFY(!footer->isHidden());
        QCOMPARE(footer->model()->index(0, 0).data().toString(), QString("GN"));
        ClickGridHeader(footer, sortColumn);
        QCOMPARE(footer->model()->index(0, 0).data().toString(), QString("RD"));
        QVERIFY(editor()->RecordsetPeu()->sql().endsWith(sorted));
    }

    // The window's title, labels and a column's caption in the three
    // languages.
    void translated_data() {
        AddKindColumn();
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        const QStringList note{"L_NUMFAC_AC"};
        KindRow("delivery notes", "Catalan")
            << 0 << "Albarà" << note << QStringList{"Factura"} << 16 << "Comanda";
        KindRow("delivery notes", "Spanish")
            << 1 << "Albarán" << note << QStringList{"Factura"} << 16 << "Pedido";
        KindRow("delivery notes", "English")
            << 2 << "Delivery Note" << note << QStringList{"Invoice"} << 16 << "Order";
        const QStringList invoice{"L_NUMALB_FC", "L_IMPORT_FC"};
        KindRow("invoices", "Catalan")
            << 0 << "Factura" << invoice << QStringList{"Factura", "Import Brut"} << 5
            << "Preu Unitari";
        KindRow("invoices", "Spanish")
            << 1 << "Factura" << invoice << QStringList{"Factura", "Importe Bruto"} << 5
            << "Precio Unit.";
        KindRow("invoices", "English")
            << 2 << "Invoice" << invoice << QStringList{"Invoice", "Gross Amount"} << 5
            << "Unit Price";
    }
    void translated() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, texts);
        QFETCH(int, column);
        QFETCH(QString, caption);
        IdiomaActual = language;
        addDocument(1, "A0001");
        open(1);
        QCOMPARE(editor()->windowTitle(), title);
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(control<QLabel>(labels.at(i))->text(), texts.at(i));
        QCOMPARE(control<platform::DataGrid>(kind->linesGrid)->columnCaption(column), caption);
    }

    // The invoice's gap button proposes the first free number; leaving the
    // box takes its lock, releases the new invoice's and saves the header
    // under it; the invoice closed without lines goes under that number.
    void theGapButton_data() {
        AddKindColumn();
        KindRow("invoices");
    }
    void theGapButton() {
        for (int n : {1, 2, 4})
            addDocument(n, "A0001");
        addDocument(5);
        open(5, Obertura::Nou);
        pickCustomer("A0001");
        TypeInto(box("OBSR"), "Obra");
        ScriptedDialogs boxes;
        click("B_Forats");
        QCOMPARE(box("NUMALB")->text(), QString("3"));
        QCOMPARE(box("NUMALB")->selectedText(), QString("3"));
        QCOMPARE(FocusedWidget(), box("NUMALB"));
        // Only proposed: nothing written, no lock taken.
        QVERIFY(!header(3, "NUMALB").isValid());
        QCOMPARE(lockHolder(3), QString());
        TabOut();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(editor()->NumeroDesat(), 3);
        QCOMPARE(lockHolder(3), QString("EQUIP-A"));
        QCOMPARE(lockHolder(5), QString());
        QCOMPARE(header(3, "OBSR").toString(), QString("Obra"));
        QVERIFY(!header(5, "NUMALB").isValid());
        QCOMPARE(editor()->RecordsetLinies()->values().first().toInt(), 3);
        QCOMPARE(control<platform::DataGrid>(kind->linesGrid)->model()->rowCount(), 0);
        close();
        QVERIFY(!header(3, "NUMALB").isValid());
        QCOMPARE(lockHolder(3), QString());
        QCOMPARE(CountRows(QString::fromLatin1(tables().capcalera)), 3);
    }

    // The proposed number taken by the other workstation before the box is
    // left: the invoice keeps its number and its lock.
    void aGapTakenMeanwhile_data() {
        AddKindColumn();
        QTest::addColumn<bool>("created"); // else only locked, by its editor
        QTest::addColumn<QString>("shown");
        KindRow("invoices", "created there") << true << "";
        KindRow("invoices", "open there") << false << "1010-Document en ús!";
    }
    void aGapTakenMeanwhile() {
        QFETCH(bool, created);
        QFETCH(QString, shown);
        for (int n : {1, 2, 4})
            addDocument(n, "A0001");
        addDocument(5);
        open(5, Obertura::Nou);
        pickCustomer("A0001");
        TypeInto(box("OBSR"), "Obra");
        click("B_Forats");
        QCOMPARE(box("NUMALB")->text(), QString("3"));
        if (created)
            stations_->other().execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (3, ?)")
                                           .arg(QString::fromLatin1(tables().capcalera),
                                                tables().cap("NUMALB"), tables().cap("EMPRESA")),
                                       {kFirm});
        else
            QVERIFY(Bloquejar_Document(tables().tipus.bloqueig, kFirm, "3", stations_->b()));
        ScriptedDialogs boxes;
        TabOut();
        QCOMPARE(boxes.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QCOMPARE(boxes.last().text, shown);
        QCOMPARE(box("NUMALB")->text(), QString("5"));
        QCOMPARE(editor()->NumeroDesat(), 5);
        QCOMPARE(lockHolder(5), QString("EQUIP-A"));
        QCOMPARE(lockHolder(3), created ? QString() : QString("EQUIP-B"));
        editor()->DesarCapcalera();
        QCOMPARE(header(5, "OBSR").toString(), QString("Obra"));
    }

    // The payment rules write the open document's flag into its row and the
    // editor shows it once told; the payments button follows the flag. A
    // header save that meets a row another workstation changed is shown once
    // and raised.
    void thePaymentFlag_data() { EveryKind(kNotesAndInvoices); }
    void thePaymentFlag() {
        openWithALine(8);
        ScriptedDialogs boxes;
        click("B_Pagaments");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString(kind->noPayments));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        FixarFlag_Pagament(payments(), 8, -1);
        QCOMPARE(header(8, "PAGAMENT").toInt(), -1);
        QVERIFY(control<QCheckBox>(named("CHK", "PAGAMENT"))->isChecked());
        click("B_Pagaments");
        QCOMPARE(boxes.count(), 1);
        QVERIFY(FormulariCarregat("F_PagDoc"));
        QTest::mouseClick(ControlOf<QPushButton>("F_PagDoc", "B_Exit"), Qt::LeftButton);
        // A save the database refuses is shown once, where it is caught, and
        // goes no further.
        stations_->other().execute(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = 'Altre' WHERE %4 = 8")
                                       .arg(QString::fromLatin1(tables().capcalera),
                                            tables().cap("PAGAMENT"), tables().cap("OBSR"),
                                            tables().cap("NUMALB")));
        TypeInto(box("OBSR"), "Nostre");
        editor()->B_Actualitzacio();
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().text.startsWith("-2147217864 - "), qPrintable(boxes.last().text));
        QCOMPARE(header(8, "OBSR").toString(), QString("Altre"));
    }

    // The rules write the row whether the editor is open or not: once it
    // closes, the document's flag is written to its row all the same.
    void aClosedEditorLeavesTheFlagToTheRow_data() { EveryKind(kNotesAndInvoices); }
    void aClosedEditorLeavesTheFlagToTheRow() {
        openWithALine(8);
        close();
        FixarFlag_Pagament(payments(), 8, -1);
        QCOMPARE(header(8, "PAGAMENT").toInt(), -1);
    }

    // Opened from a window other than its list while it is open on another
    // document: a box says so, no lock is taken, the editor keeps its
    // document.
    void openedAgainFromElsewhere_data() { EveryKind(kNotesAndInvoices); }
    void openedAgainFromElsewhere() {
        addDocument(1, "A0001");
        addDocument(2, "A0001");
        kind->edit(1);
        QVERIFY(editor());
        QVERIFY(editor()->ModeObertura() == Obertura::Edicio);
        QCOMPARE(lockHolder(1), QString("EQUIP-A"));
        ScriptedDialogs boxes;
        kind->edit(2);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("La finestra ja té obert un altre document: tanca'l "
                                            "abans d'obrir-ne un altre."));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(editor()->NumeroDesat(), 1);
        QCOMPARE(box("NUMALB")->text(), QString("1"));
        QCOMPARE(lockHolder(2), QString());
        QCOMPARE(FormulariActiu(), editor());
    }

    // A document deleted elsewhere since it was listed, or an invoice open
    // elsewhere: no editor, no lock of this workstation left, and the failure
    // reaches the opener unshown, whose handler shows it once.
    void aDocumentThatDoesNotOpen_data() {
        AddKindColumn();
        QTest::addColumn<bool>("exists");
        KindRow("delivery notes", "gone") << false;
        KindRow("invoices", "gone") << false;
        KindRow("invoices", "open elsewhere, refused to the opener") << true;
    }
    void aDocumentThatDoesNotOpen() {
        QFETCH(bool, exists);
        if (exists) {
            addDocument(8, "A0001");
            QVERIFY(Bloquejar_Document(tables().tipus.bloqueig, kFirm, "8", stations_->b()));
        }
        ScriptedDialogs boxes;
        std::optional<platform::AppError> failure;
        try {
            kind->edit(8);
        } catch (const platform::AppError& e) {
            failure = e;
        }
        QVERIFY(failure);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormulariCarregat(window()));
        QCOMPARE(boxes.count(), 0);
        MostrarFallada(*failure);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().icon, platform::dialogs::Icon::Critical);
        QCOMPARE(LockHolders(tables().tipus.bloqueig, kFirm, 8),
                 exists ? QStringList{"EQUIP-B"} : QStringList{});
    }
};

QTEST_MAIN(TestEditorDocument)
#include "tst_editordocument.moc"
