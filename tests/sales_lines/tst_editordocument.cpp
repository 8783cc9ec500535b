// Engines: SQLite and PostgreSQL
// The delivery-note and invoice editors opened as their openers open them,
// the document's lock taken first: the header and grids, the state rules, the
// change of number under the lock (all or nothing, never for a document with
// payments), the payment-flag box the payment rules reach, the payments
// button and the closing that deletes a document with neither lines nor
// payments. A row per kind; what only one kind has (the note's "OK?" box and
// order links, the invoice's gap button) in rows of that kind alone.
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/F_Factura.h"
#include "invoices/rules/M_Factures.h"
#include "payments/rules/M_Pagaments.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/PaymentChains.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

// What a test needs to know of a kind's editor.
struct EditorKind {
    const char* name;
    const TaulesDocument* tables;
    const char* window;
    const char* lock;         // its edit lock
    const char* payments;     // the code of its payments
    const char* otherPayment; // the code of the other kind's payments
    QString& (*right)();
    FinestraDocument* (*open)(int number, Obertura obertura);
    void (*edit)(int number);
    const char* linesGrid;
    const char* footerGrid;
    const char* noPayments;
    bool okBox;                    // "OK?" closes it
    bool invoiceBox;               // it shows the invoice that holds it
    bool dateFollowsLines;         // its date is fixed once it has lines
    void (*fromChain)(int number); // a line that came along the chain
};

void addLine(int number, int line, int order = 0);

// A closed note of the firm, invoiced into that invoice of the firm's.
void addInvoicedNote(int note, int invoice, const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, ESTAT_AC, "
                     "NUMFAC_AC) VALUES (?, ?, '2026-03-01', -1, ?)",
                     {note, firm, QString::number(invoice)});
}

const EditorKind kNote{.name = "note",
                       .tables = &TaulesAlbara,
                       .window = "F_Albara",
                       .lock = "AC",
                       .payments = "A",
                       .otherPayment = "F",
                       .right = []() -> QString& { return Permis_Albarans; },
                       .open = [](int number, Obertura obertura) -> FinestraDocument* {
                           return OpenEditor<F_Albara>("AC", number, obertura);
                       },
                       .edit = &Editar_Albara,
                       .linesGrid = "G_ALBLIN",
                       .footerGrid = "G_ALBPEU",
                       .noPayments = "Aquest albarà no pot tenir pagaments!",
                       .okBox = true,
                       .invoiceBox = true,
                       .dateFollowsLines = true,
                       .fromChain = [](int number) { addLine(number, 2, 9); }};

const EditorKind kInvoice{.name = "invoice",
                          .tables = &TaulesFactura,
                          .window = "F_Factura",
                          .lock = "F",
                          .payments = "F",
                          .otherPayment = "A",
                          .right = []() -> QString& { return Permis_Factures; },
                          .open = [](int number, Obertura obertura) -> FinestraDocument* {
                              return OpenEditor<F_Factura>("F", number, obertura);
                          },
                          .edit = &Editar_Factura,
                          .linesGrid = "G_FACTLIN",
                          .footerGrid = "G_FACTPEU",
                          .noPayments = "Aquesta factura no pot tenir pagaments!",
                          .okBox = false,
                          .invoiceBox = false,
                          .dateFollowsLines = false,
                          .fromChain =
                              [](int number) {
                                  addInvoicedNote(3, number);
                                  addInvoicedNote(7, number);
                              }};

const EditorKind* kind = &kNote;

const EditorKind* kindNamed(const QString& name) {
    return name == kNote.name ? &kNote : &kInvoice;
}

const TaulesDocument& tables() {
    return *kind->tables;
}

// The column of that root in the kind's header, or a control's name built on
// it ("TXT", "NUMALB" gives TXT_NUMALB_AC for a note).
QString named(const char* prefix, const char* root) {
    return QStringLiteral("%1_%2").arg(QLatin1String(prefix), tables().cap(root));
}

// A document of the firm for that customer (none when empty), charged VAT
// without surcharge, in that state where the kind has one (a closed note is in
// invoice "F-7"), totalling that amount.
void addDocument(int number, const QString& customer = {}, int closed = 0, double amount = 0) {
    const bool none = customer.isEmpty();
    QList<HeaderCell> cells{{"CLIENT", none ? QVariant() : QVariant(customer)},
                            {"CLIENT_DESC", none ? QVariant() : QVariant(QStringLiteral("Pons"))},
                            {"IVA", -1},
                            {"RE", 0},
                            {"IMPORT", amount}};
    if (tables().teEstat)
        cells << HeaderCell{"ESTAT", closed};
    if (kind->invoiceBox)
        cells << HeaderCell{"NUMFAC", closed ? QStringLiteral("F-7") : QString()};
    AddHeaderRow(tables(), kFirm, number, cells);
}

// A line typed by hand, or one serving line 1 of that order.
void addLine(int number, int line, int order) {
    const TaulesDocument& t = tables();
    QStringList columns;
    for (const char* root : {"NUMALB", "EMPRESA", "LIN", "ARTICLE", "DESCRIPCIO", "PREU_UNITARI",
                             "UNITATS", "PORC_IVA", "IMPORT_NET"})
        columns << t.lin(root);
    QVariantList values{number, kFirm, line, "VAR", QStringLiteral("Línia %1").arg(line),
                        10,     2,     21,   20};
    if (order) {
        columns << t.lin("COMANDA") << t.lin("COMANDA_LIN");
        values << order << 1;
    }
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QString::fromLatin1(t.linies), columns.join(", "), marks.join(", ")),
                     values);
}

QVariant header(int number, const char* root) {
    return StoredHeader(tables(), kFirm, number, qPrintable(tables().cap(root)));
}

QString lockHolder(int number) {
    return LockHolders(kind->lock, kFirm, number).value(0);
}

FinestraDocument* editor() {
    return qobject_cast<FinestraDocument*>(FormulariObert(kind->window));
}

template <class T = QWidget> T* control(const QString& name) {
    auto* found = editor()->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

QLineEdit* box(const char* root) {
    return control<QLineEdit>(named("TXT", root));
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
    kind->open(number, obertura);
}

// A document of A0001 with a line typed by hand, opened.
void openWithALine(int number) {
    addDocument(number, "A0001");
    addLine(number, 1);
    open(number);
}

void close() {
    CloseAndCheckGone(editor());
}

// The customer picker's pick, which makes the number box editable.
void pickCustomer(const QString& nif) {
    PickNewCustomer(QStringLiteral("%1;%2").arg(QString::fromLatin1(kind->window).toUpper(),
                                                named("CMB", "CLIENT_DESC")),
                    nif, box("NUMALB"));
}

// The column "kind" with a row per kind.
void kinds() {
    QTest::addColumn<QString>("kind");
    for (const EditorKind* k : {&kNote, &kInvoice})
        QTest::newRow(k->name) << QString(k->name);
}

// A row of that kind, named after it.
QTestData& row(const EditorKind& k, const char* name) {
    return QTest::addRow("%s: %s", k.name, name) << QString(k.name);
}

} // namespace

class TestEditorDocument : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        kind =
            kindNamed(QTest::currentDataTag() ? QString(QTest::currentDataTag()).section(':', 0, 0)
                                              : QString());
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // A new document without customer: no entry panel, the focus on its
    // number (a note's read-only), the payment flag hidden; the header shows the stored
    // row (a note the invoice holding it, an invoice no "OK?" box) and the
    // total formatted, and saves the total back as the number it is, not
    // read back from its text.
    void aNewDocumentWaitsForItsCustomer_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("readOnlyNumber"); // checked for a note
        QTest::newRow("note") << "note"
                              << "Albarà" << true;
        QTest::newRow("invoice") << "invoice"
                                 << "Factura" << false;
    }
    void aNewDocumentWaitsForItsCustomer() {
        QFETCH(QString, title);
        QFETCH(bool, readOnlyNumber);
        addDocument(1, {}, 0, 1234.5);
        open(1, Obertura::Nou);
        QCOMPARE(editor()->windowTitle(), title);
        QCOMPARE(box("NUMALB")->text(), QString("1"));
        QCOMPARE(box("EMP_DESC")->text(), QString("Fusteria Pons"));
        QCOMPARE(box("IMPORT")->text(), QString("1.234,50"));
        if (kind->invoiceBox) {
            QCOMPARE(box("NUMFAC")->text(), QString());
            QVERIFY(!box("NUMFAC")->isEnabled());
        }
        QCOMPARE(control<QDateEdit>(named("DT", "DATA"))->date(), QDate(2026, 3, 1));
        QVERIFY(control<QGroupBox>("FR_NOVA")->isHidden());
        QVERIFY(control(kind->footerGrid)->isHidden());
        QVERIFY(control<QCheckBox>(named("CHK", "PAGAMENT"))->isHidden());
        if (!kind->okBox) {
            QVERIFY(!editor()->findChild<QWidget*>("CHK_ESTAT_FC"));
            QVERIFY(!editor()->findChild<QWidget*>("L_ESTAT_FC"));
        }
        QCOMPARE(FocusedWidget(), box("NUMALB"));
        if (readOnlyNumber)
            QVERIFY(box("NUMALB")->isReadOnly());
        QCOMPARE(lockHolder(1), QString("EQUIP-A"));
        TypeInto(box("OBSR"), "Urgent");
        editor()->DesarCapcalera();
        QCOMPARE(header(1, "IMPORT").toDouble(), 1234.5);
        QCOMPARE(header(1, "OBSR").toString(), QString("Urgent"));
        if (kind->invoiceBox)
            QCOMPARE(header(1, "NUMFAC").toString(), QString());
    }

    // A new note: a customer chosen in the combo and left gives the note its
    // tax number and the customer's VAT and surcharge flags, stores them and
    // shows the entry panel.
    void choosingACustomer_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nif");
        QTest::addColumn<bool>("surcharge");
        row(kNote, "VAT only") << "pon"
                               << "A0001" << false;
        row(kNote, "VAT and surcharge") << "cos"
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
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("lines"); // 0 none, 1 by hand, 2 one more along the chain
        QTest::addColumn<int>("closed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("boxes");
        QTest::addColumn<bool>("customerButton");
        QTest::addColumn<bool>("panel");
        for (const EditorKind* k : {&kNote, &kInvoice}) {
            row(*k, "no lines") << 0 << 0 << "M" << true << true << true;
            row(*k, "no lines, right S") << 0 << 0 << "S" << false << false << true;
            row(*k, "lines by hand") << 1 << 0 << "M" << false << true << true;
        }
        row(kNote, "a line from an order") << 2 << 0 << "M" << false << false << true;
        row(kNote, "closed") << 1 << -1 << "M" << false << false << false;
        row(kInvoice, "made from notes") << 2 << 0 << "M" << false << false << false;
    }
    void stateRules() {
        QFETCH(int, lines);
        QFETCH(int, closed);
        QFETCH(QString, right);
        QFETCH(bool, boxes);
        QFETCH(bool, customerButton);
        QFETCH(bool, panel);
        kind->right() = right;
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
        QTest::addColumn<QString>("kind");
        QTest::newRow("note") << "note";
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

    // Escape clears a note's entry panel, the order link with it, except in
    // the number box.
    void escapeClearsTheEntry_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("cleared");
        row(kNote, "in the remarks") << "TXT_OBSR_AC" << true;
        row(kNote, "in the article") << "TXT_ARTICLE_AL" << true;
        row(kNote, "in the number") << "TXT_NUMALB_AC" << false;
    }
    void escapeClearsTheEntry() {
        QFETCH(QString, from);
        QFETCH(bool, cleared);
        addDocument(3, "A0001");
        open(3);
        auto panel = [](const char* name) { return control<QLineEdit>(QString(name)); };
        panel("TXT_ARTICLE_AL")->setText("CARGOL");
        panel("TXT_COMANDA_AL")->setText("12");
        panel("TXT_COMANDA_LIN_AL")->setText("2");
        panel("TXT_UNITATS_AL")->setText("5");
        control<QLineEdit>(from)->setFocus();
        QTest::keyClick(FocusedWidget(), Qt::Key_Escape);
        QCOMPARE(panel("TXT_ARTICLE_AL")->text(), cleared ? QString() : QString("CARGOL"));
        QCOMPARE(panel("TXT_COMANDA_AL")->text(), cleared ? QString("0") : QString("12"));
        QCOMPARE(panel("TXT_COMANDA_LIN_AL")->text(), cleared ? QString("0") : QString("2"));
        QCOMPARE(panel("TXT_UNITATS_AL")->text(), cleared ? QString("1") : QString("5"));
    }

    // The right "C": every editing control and the panel unavailable (the
    // note's "OK?", the invoice's gap button), the prints, e-mail, the
    // options and "Sortir" still there.
    void consultOnly_data() { kinds(); }
    void consultOnly() {
        kind->right() = "C";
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
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("order"); // served by the second line
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("captionColumn");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("shownColumns");
        QTest::addColumn<QStringList>("secondLine");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<QString>("sorted");
        QTest::newRow("note") << "note" << 9 << QList<int>{0, 1, 7, 8, 11, 12, 15} << 16
                              << "Comanda" << QList<int>{4, 16, 17}
                              << QStringList{"Línia 2", "9", "1"} << 2 << "ORDER BY BASE_AP";
        QTest::newRow("invoice") << "invoice" << 0 << QList<int>{0, 1, 7, 8, 12, 15} << 11 << "PVP"
                                 << QList<int>{4} << QStringList{"Línia 2"} << 3
                                 << "ORDER BY PORC_IVA_FP";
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
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        const QStringList note{"L_NUMFAC_AC"};
        row(kNote, "Catalan") << 0 << "Albarà" << note << QStringList{"Factura"} << 16 << "Comanda";
        row(kNote, "Spanish") << 1 << "Albarán" << note << QStringList{"Factura"} << 16 << "Pedido";
        row(kNote, "English") << 2 << "Delivery Note" << note << QStringList{"Invoice"} << 16
                              << "Order";
        const QStringList invoice{"L_NUMALB_FC", "L_IMPORT_FC"};
        row(kInvoice, "Catalan") << 0 << "Factura" << invoice
                                 << QStringList{"Factura", "Import Brut"} << 5 << "Preu Unitari";
        row(kInvoice, "Spanish") << 1 << "Factura" << invoice
                                 << QStringList{"Factura", "Importe Bruto"} << 5 << "Precio Unit.";
        row(kInvoice, "English") << 2 << "Invoice" << invoice
                                 << QStringList{"Invoice", "Gross Amount"} << 5 << "Unit Price";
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
        QTest::addColumn<QString>("kind");
        QTest::newRow("invoice") << "invoice";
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
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("created"); // else only locked, by its editor
        QTest::addColumn<QString>("shown");
        row(kInvoice, "created there") << true << "";
        row(kInvoice, "open there") << false << "1010-Document en ús!";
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
            QVERIFY(Bloquejar_Document(kind->lock, kFirm, "3", stations_->b()));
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

    // A change of number: the new number's lock first, then the header, then
    // the old lock goes. Refused for a number taken, locked elsewhere, not a
    // number, or a document that has payments; for an invoice 0 is a number
    // like any other.
    void changeOfNumber_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<bool>("proForma");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("shown");
        for (const EditorKind* k : {&kNote, &kInvoice}) {
            row(*k, "a free number") << "6" << false << false << 6 << "";
            row(*k, "the same number") << "1" << false << false << 1 << "";
            row(*k, "another document's") << "2" << false << false << 1 << "";
            row(*k, "locked elsewhere") << "7" << false << false << 1 << "1010-Document en ús!";
            row(*k, "a document with payments") << "6" << true << false << 1 << "";
        }
        row(kInvoice, "letters") << "sis" << false << false << 1 << "13 - Type mismatch";
        row(kInvoice, "0, no pro-forma") << "0" << false << false << 0 << "";
        row(kInvoice, "0, the pro-forma's") << "0" << false << true << 1 << "";
    }
    void changeOfNumber() {
        QFETCH(QString, typed);
        QFETCH(bool, payments);
        QFETCH(bool, proForma);
        QFETCH(int, number);
        QFETCH(QString, shown);
        addDocument(1);
        addDocument(2);
        if (proForma)
            addDocument(0);
        if (payments)
            AddPayment(kind->payments, 1, 10);
        QVERIFY(Bloquejar_Document(kind->lock, kFirm, "7", stations_->b()));
        open(1, Obertura::Nou);
        pickCustomer("A0001");
        ScriptedDialogs boxes;
        TypeInto(box("NUMALB"), typed);
        TabOut();
        QCOMPARE(boxes.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(boxes.last().text, shown);
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        }
        QCOMPARE(editor()->NumeroDesat(), number);
        QCOMPARE(box("NUMALB")->text(), QString::number(number));
        QVERIFY(header(number, "NUMALB").isValid());
        QCOMPARE(lockHolder(number), QString("EQUIP-A"));
        if (number != 1)
            QCOMPARE(lockHolder(1), QString());
        QCOMPARE(lockHolder(7), QString("EQUIP-B"));
        QCOMPARE(editor()->RecordsetLinies()->values().first().toInt(), number);
        boxes.clear();
        close();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lockHolder(number), QString());
        // Without lines the document goes, unless it has payments.
        QCOMPARE(header(number, "NUMALB").isValid(), payments);
        QVERIFY(header(2, "NUMALB").isValid());
    }

    // Closing: a document with neither lines nor payments goes (a payment of
    // the other kind's document of that number is none of its own); its lock
    // always; a typed number never accepted is not what is saved.
    void closing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<bool>("kept");
        for (const EditorKind* k : {&kNote, &kInvoice}) {
            row(*k, "empty") << false << false << false;
            row(*k, "payments, no lines") << false << true << true;
            row(*k, "lines") << true << false << true;
        }
    }
    void closing() {
        QFETCH(bool, lines);
        QFETCH(bool, payments);
        QFETCH(bool, kept);
        addDocument(6, "A0001");
        if (lines)
            addLine(6, 1);
        if (payments)
            AddPayment(kind->payments, 6, 10);
        AddPayment(kind->otherPayment, 6, 10);
        open(6);
        ScriptedDialogs boxes;
        TypeInto(box("OBSR"), "Revisada");
        box("NUMALB")->setText("8");
        click("B_Exit");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormulariCarregat(kind->window));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lockHolder(6), QString());
        QCOMPARE(lockHolder(8), QString());
        QVERIFY(!header(8, "NUMALB").isValid());
        QCOMPARE(header(6, "NUMALB").isValid(), kept);
        if (kept)
            QCOMPARE(header(6, "OBSR").toString(), QString("Revisada"));
    }

    // The payment rules write the open document's flag into its row and the
    // editor shows it once told; the payments button follows the flag. A
    // header save that meets a row another workstation changed is shown once
    // and raised.
    void thePaymentFlag_data() { kinds(); }
    void thePaymentFlag() {
        openWithALine(8);
        ScriptedDialogs boxes;
        click("B_Pagaments");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString(kind->noPayments));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        FixarFlag_Pagament(kind->payments, 8, -1);
        QCOMPARE(header(8, "PAGAMENT").toInt(), -1);
        QVERIFY(control<QCheckBox>(named("CHK", "PAGAMENT"))->isChecked());
        click("B_Pagaments");
        QCOMPARE(boxes.count(), 1);
        QVERIFY(FormulariCarregat("F_PagDoc"));
        QTest::mouseClick(ControlOf<QPushButton>("F_PagDoc", "B_Exit"), Qt::LeftButton);
        // A save the database refuses is shown once and goes no further.
        stations_->other().execute(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = 'Altre' WHERE %4 = 8")
                                       .arg(QString::fromLatin1(tables().capcalera),
                                            tables().cap("PAGAMENT"), tables().cap("OBSR"),
                                            tables().cap("NUMALB")));
        TypeInto(box("OBSR"), "Nostre");
        ErrorMostrat = false;
        QVERIFY_THROWS_EXCEPTION(platform::AppError, editor()->B_Actualitzacio());
        QVERIFY(ErrorMostrat);
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().text.startsWith("-2147217864 - "), qPrintable(boxes.last().text));
        QCOMPARE(header(8, "OBSR").toString(), QString("Altre"));
    }

    // The rules write the row whether the editor is open or not: once it
    // closes, the document's flag is written to its row all the same.
    void aClosedEditorLeavesTheFlagToTheRow_data() { kinds(); }
    void aClosedEditorLeavesTheFlagToTheRow() {
        openWithALine(8);
        close();
        FixarFlag_Pagament(kind->payments, 8, -1);
        QCOMPARE(header(8, "PAGAMENT").toInt(), -1);
    }

    // Opened from a window other than its list while it is open on another
    // document: a box says so, no lock is taken, the editor keeps its
    // document.
    void openedAgainFromElsewhere_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("note") << "note";
        QTest::newRow("invoice") << "invoice";
    }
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

    // A document deleted elsewhere since it was listed (the box once), or an
    // invoice open elsewhere (refused to the opener): no editor, no lock of
    // this workstation left.
    void aDocumentThatDoesNotOpen_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("exists");
        row(kNote, "gone") << false;
        row(kInvoice, "gone") << false;
        row(kInvoice, "open elsewhere, refused to the opener") << true;
    }
    void aDocumentThatDoesNotOpen() {
        QFETCH(bool, exists);
        if (exists) {
            addDocument(8, "A0001");
            QVERIFY(Bloquejar_Document(kind->lock, kFirm, "8", stations_->b()));
        }
        ScriptedDialogs boxes;
        QVERIFY_THROWS_EXCEPTION(platform::AppError, kind->edit(8));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormulariCarregat(kind->window));
        QCOMPARE(boxes.count(), exists ? 0 : 1);
        QCOMPARE(LockHolders(kind->lock, kFirm, 8),
                 exists ? QStringList{"EQUIP-B"} : QStringList{});
    }
};

QTEST_MAIN(TestEditorDocument)
#include "tst_editordocument.moc"
