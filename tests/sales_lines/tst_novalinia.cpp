// Engines: SQLite and PostgreSQL
// The entry panel and the line delete of the quote, delivery-note and invoice
// editors, a row per kind: a line typed and written with its footer and total,
// its numbers shown and read back in the workstation's notation, the price
// boxes pricing one another, the units read before the article where the kind
// says so, a refused line leaving the window and the document as they were,
// the delete question and its give-back, the re-pricing after a change of
// customer, and a delete the document does not allow. What only one kind has
// (a note line serving an order or freeing a quote line, an invoice made from
// notes, a quote opened again) in rows of that kind alone.
#include "catalogue/F_ArticlesMCS.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/EntradaBloquejada.h"
#include "delivery_notes/F_Albara.h"
#include "platform/db.h"
#include "platform/notation.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/PaymentChains.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/StockRows.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kNoStock = QStringLiteral("1001 - Operació fallida. No hi ha prou STOCK!");
const QString kTypeMismatch = QStringLiteral("13 - Type mismatch");

// What a test needs to know of a kind's editor.
struct PanelKind {
    const char* name;
    const char* context; // its selection context: "F_ALBARA"
    const char* window;
    const char* movement;      // the type of its stock movements; none: it moves no stock
    bool payments;             // it has the payment-flag box
    dialogs::Icon refusalIcon; // of the box of a refused line
    bool unitsFirst;           // units that are no number keep the focus with no article
    bool dropsStaleFooterRows; // a new line's footer rebuild drops a row no line has
    const char* noPayments;    // the refusal of a line while it may not carry payments
};

const PanelKind kQuote{.name = "quote",
                       .context = "F_PRESSUPOST",
                       .window = "F_Pressupost",
                       .movement = nullptr,
                       .payments = false,
                       .refusalIcon = dialogs::Icon::None,
                       .unitsFirst = true,
                       .dropsStaleFooterRows = false,
                       .noPayments = nullptr};

const PanelKind kNote{.name = "note",
                      .context = "F_ALBARA",
                      .window = "F_Albara",
                      .movement = "AC",
                      .payments = true,
                      .refusalIcon = dialogs::Icon::Critical,
                      .unitsFirst = false,
                      .dropsStaleFooterRows = true,
                      .noPayments =
                          "1010 - No es poden afegir línies a l'albarà si no pot tenir pagaments!"};

const PanelKind kInvoice{
    .name = "invoice",
    .context = "F_FACTURA",
    .window = "F_Factura",
    .movement = "F",
    .payments = true,
    .refusalIcon = dialogs::Icon::Critical,
    .unitsFirst = true,
    .dropsStaleFooterRows = true,
    .noPayments = "1010 - No es poden afegir línies a una factura que no pot tenir pagaments!"};

const PanelKind* kind = &kNote;

KindUnderTest tables() {
    return Kind(QString::fromLatin1(kind->context));
}

const TaulesDocument& t() {
    return *tables().tables;
}

FinestraDocument* open(int number) {
    return OpenSalesEditor(t(), number);
}

FinestraDocument* editor() {
    return qobject_cast<FinestraDocument*>(FormulariObert(QString::fromLatin1(kind->window)));
}

// The header's box of that root: "IMPORT" is TXT_IMPORT_AC in a note.
QLineEdit* headerBox(const char* root) {
    return ControlOf<QLineEdit>(kind->window, qPrintable("TXT_" + t().cap(root)));
}

QLineEdit* panel(const char* root) {
    return PanelBox(editor(), root);
}

// Into the panel's box as a user types, the box left before checked first;
// the focus stays.
void typeInto(const char* root, const QString& text) {
    panel(root)->setFocus();
    QTest::qWait(0);
    TypeInto(panel(root), text);
}

// What the panel's boxes of those roots show ("DTE_ART" and "IVA_ART" are
// named so in every kind).
QStringList panelShows(const QStringList& roots) {
    QStringList texts;
    for (const QString& root : roots)
        texts << (root.endsWith("_ART")
                      ? ControlOf<QLineEdit>(kind->window, qPrintable("TXT_" + root))->text()
                      : panel(qPrintable(root))->text());
    return texts;
}

QCheckBox* flagBox() {
    return ControlOf<QCheckBox>(kind->window, qPrintable("CHK_" + t().cap("PAGAMENT")));
}

void clickDelete() {
    QTest::mouseClick(ControlOf<QPushButton>(kind->window, "B_EsborrarLinia"), Qt::LeftButton);
}

// line|article|units|VAT %|surcharge %|net|gross
QStringList storedLines(int number) {
    return StoredRows(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 = ? "
                                     "AND %10 = ? ORDER BY %1")
                          .arg(t().lin("LIN"), t().lin("ARTICLE"), t().lin("UNITATS"),
                               t().lin("PORC_IVA"), t().lin("PORC_RE"), t().lin("IMPORT_NET"),
                               t().lin("IMPORT_BRUT"), QString::fromLatin1(t().linies),
                               t().lin("NUMALB"))
                          .arg(t().lin("EMPRESA")),
                      {number, kFirm}, 2);
}

// article, description, then every priced column.
QStringList pricedLines(int number) {
    QStringList columns;
    for (const char* root :
         {"ARTICLE", "DESCRIPCIO", "COST", "UNITATS", "PORC_IVA", "PORC_RE", "PREU_UNITARI", "PVP",
          "DTE", "PORC_MARGE", "IMPORT_NET", "IMPORT_BRUT", "MARGE"})
        columns << t().lin(root);
    return StoredRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                          .arg(columns.join(", "), QString::fromLatin1(t().linies),
                               t().lin("NUMALB"), t().lin("LIN")),
                      {number}, 2);
}

// code|VAT %|surcharge %|base|VAT|surcharge|total
QStringList storedFooter(int number) {
    QStringList columns;
    for (const char* root : {"TIPUS_IVA", "PORC_IVA", "PORC_RE", "BASE", "IVA", "RE", "IMPORT"})
        columns << t().colPeu(root);
    return StoredRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %5")
                          .arg(columns.join(", "), QString::fromLatin1(t().peu),
                               t().colPeu("NUMALB"), t().colPeu("EMPRESA"), t().colPeu("PORC_IVA")),
                      {number, kFirm}, 1);
}

// A footer row of a VAT % that no line of the document has, on a base of 5.
void addStaleFooterRow(int number, double vat) {
    QStringList columns;
    for (const char* root :
         {"NUMALB", "EMPRESA", "TIPUS_IVA", "PORC_IVA", "PORC_RE", "BASE", "IVA", "RE", "IMPORT"})
        columns << t().colPeu(root);
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, 'OL', ?, 0, 5, ?, 0, ?)")
                         .arg(QString::fromLatin1(t().peu), columns.join(", ")),
                     {number, kFirm, vat, 0.05 * vat, 5 + 0.05 * vat});
}

QString storedTotal(int number) {
    return QString::number(HeaderValue(tables(), number, "IMPORT").toDouble(), 'f', 2);
}

// Line 1 of the order, of that many units with some served, served by the
// line of note 1 given (every line for 0).
void serveOrderLine(int order, const QString& article, double units, double served,
                    int noteLine = 0) {
    Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                     "UNITATS_CL, SERVIDES_CL) VALUES (?, ?, 1, ?, ?, ?)",
                     {order, kFirm, article, units, served});
    const QString link = QStringLiteral("UPDATE ALBARALIN SET COMANDA_AL = ?, COMANDA_LIN_AL = 1");
    if (noteLine)
        Connexio.execute(link + QStringLiteral(" WHERE LIN_AL = ?"), {order, noteLine});
    else
        Connexio.execute(link, {order});
}

// An order of A0001 carrying its chain's payments, with or without payments,
// whose line 1 of 5 units note 1's line 1 serves; the note carries the flag.
void serveACarryingOrder(bool paid) {
    AddOrder(7, -1, kFirm, "A0001");
    serveOrderLine(7, "VAR", 5, 1);
    if (paid)
        AddPayment("P", 7, 10, "A0001");
    Connexio.execute("UPDATE ALBARACAP SET PAGAMENT_AC = -1");
}

double servedUnits(int order, int line) {
    return Connexio
        .scalar("SELECT SERVIDES_CL FROM COMANDALIN WHERE NUMALB_CL = ? AND LIN_CL = ?",
                {order, line})
        .toDouble();
}

// The movement of a kind that moves stock: "AC|M1|1|-3" in a note; none in a
// kind that moves none.
QStringList movement(const QString& units) {
    if (!kind->movement)
        return {};
    return {QStringLiteral("%1|M1|1|%2").arg(QString::fromLatin1(kind->movement), units)};
}

// A row of that kind, named after it.
QTestData& row(const PanelKind& k, const char* name) {
    return QTest::addRow("%s: %s", k.name, name);
}

const PanelKind* const kKinds[] = {&kQuote, &kNote, &kInvoice};

} // namespace

class TestNovaLinia : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        const QString tag = QTest::currentDataTag();
        kind = &kNote;
        for (const PanelKind* k : kKinds)
            if (tag.section(':', 0, 0) == k->name)
                kind = k;
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        AddPanelGoods();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() {
        CloseEditorDesk(stations_);
        platform::notation::setRegionalSettings(QLocale(QLocale::Catalan, QLocale::Spain));
        Permis_Comandes = QStringLiteral("M");
    }

    // The entry panel's captions in the three languages, the note's and the
    // invoice's alike.
    void panelTexts_data() { NoteAndInvoiceCaptionRows(); }
    void panelTexts() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        IdiomaActual = language;
        for (const PanelKind* k : {&kNote, &kInvoice}) {
            kind = k;
            AddDocument(tables(), 1);
            QCOMPARE(PanelCaptions(open(1)), captions);
            CloseEveryWindow();
        }
    }

    // Cost 40 with 20 % off its list price: 50 net, 60.50 gross. The line is
    // written when the units are left, by Tab or by a click back on the
    // article: the row, the footer built again (in a note or an invoice the
    // row of a percentage no line has goes), the total shown, a kind with payments showing that the
    // document carries them, the panel empty for the next line and the
    // customer fixed. The margin travels to the line without being shown.
    // The header save on closing stores the total the footer gave.
    void aTypedLineIsWritten_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("article");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("margin"); // %
        for (const PanelKind* k : kKinds) {
            row(*k, "VAT") << "A0001"
                           << "CADIRA" << false << "1|CADIRA|3.00|21.00|0.00|150.00|181.50"
                           << "GN|21.00|0.00|150.00|31.50|0.00|181.50"
                           << "181,50" << 25.0;
            row(*k, "VAT and surcharge, left by a click")
                << "B0002"
                << "CADIRA" << true << "1|CADIRA|3.00|21.00|5.20|150.00|189.30"
                << "GN|21.00|5.20|150.00|31.50|7.80|189.30"
                << "189,30" << 25.0;
            row(*k, "a service") << "A0001"
                                 << "SERVEI" << false << "1|SERVEI|3.00|10.00|0.00|0.00|0.00"
                                 << "RD|10.00|0.00|0.00|0.00|0.00|0.00"
                                 << "0,00" << 0.0;
            row(*k, "free text") << "A0001"
                                 << "VAR" << false << "1|VAR|3.00|21.00|0.00|0.00|0.00"
                                 << "GN|21.00|0.00|0.00|0.00|0.00|0.00"
                                 << "0,00" << 0.0;
        }
    }
    void aTypedLineIsWritten() {
        QFETCH(QString, customer);
        QFETCH(QString, article);
        QFETCH(bool, byClick);
        QFETCH(QString, line);
        QFETCH(QString, footer);
        QFETCH(QString, total);
        QFETCH(double, margin);
        AddDocument(tables(), 1, customer);
        if (kind->dropsStaleFooterRows)
            addStaleFooterRow(1, 4);
        FinestraDocument* window = open(1);
        QCOMPARE(FocusedWidget(), panel("ARTICLE"));
        QVERIFY(panel("PORC_MARGE")->isHidden());
        QVERIFY(ControlOf(kind->window, qPrintable("L_" + t().lin("PORC_MARGE")))->isHidden());
        if (kind->payments)
            QVERIFY(!flagBox()->isChecked());
        ScriptedDialogs boxes;
        TypeAndLeave(panel("ARTICLE"), article);
        TypeAndLeave(panel("DESCOMPTE"), "0");
        if (byClick) {
            TypeInto(panel("UNITATS"), "3");
            ClickThroughWindow(panel("ARTICLE"), panel("ARTICLE")->rect().center());
        } else {
            TypeAndLeave(panel("UNITATS"), "3");
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1), QStringList{line});
        QCOMPARE(LineValue(tables(), 1, 1, "PORC_MARGE").toDouble(), margin);
        QCOMPARE(storedFooter(1), QStringList{footer});
        if (kind->payments)
            QVERIFY(flagBox()->isChecked());
        QCOMPARE(headerBox("IMPORT")->text(), total);
        QCOMPARE(window->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(window->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(panel("ARTICLE")->text(), QString());
        QTRY_COMPARE(FocusedWidget(), panel("ARTICLE"));
        QVERIFY(!ControlOf(kind->window, qPrintable("CMB_" + t().cap("CLIENT_DESC")))->isEnabled());
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
        CloseNow(window);
        QCOMPARE(storedTotal(1), QString(total).replace(',', '.'));
    }

    // Article, description, discount, net price, gross price, units: the
    // path of the keyboard through the panel. The article prices the panel
    // from its cost and its discount as the discount box does; the line
    // written is the grid's current row and the panel starts again.
    void theKeyboardsPath_data() {
        QTest::addColumn<QString>("kind");
        for (const PanelKind* k : kKinds)
            row(*k, "path") << QString(k->name);
    }
    void theKeyboardsPath() {
        AddDocument(tables(), 1);
        FinestraDocument* window = open(1);
        TypeAndLeave(panel("ARTICLE"), "TAULA");
        QCOMPARE(FocusedWidget(), panel("DESCRIPCIO"));
        QCOMPARE(panelShows({"DESCRIPCIO", "COST", "DTE_ART", "DESCOMPTE", "PORC_MARGE", "IVA_ART",
                             "PREU_UNITARI", "PVP"}),
                 (QStringList{"Taula de roure", "80,00", "20,00000", "0,00000", "25,00000", "GN",
                              "100,00", "121,00"}));
        TabOut();
        QCOMPARE(FocusedWidget(), panel("DESCOMPTE"));
        TabOut();
        QCOMPARE(FocusedWidget(), panel("PREU_UNITARI"));
        QCOMPARE(panelShows({"COST", "DESCOMPTE", "PREU_UNITARI", "PVP"}),
                 (QStringList{"80,00", "0,00000", "100,00", "121,00"}));
        TabOut();
        QCOMPARE(FocusedWidget(), panel("PVP"));
        TabOut();
        QCOMPARE(FocusedWidget(), panel("UNITATS"));
        ScriptedDialogs boxes;
        TypeInto(panel("UNITATS"), "2");
        TabOut();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(pricedLines(1), QStringList{"TAULA|Taula de roure|80.00|2.00|21.00|0.00|100.00|"
                                             "121.00|0.00|25.00|200.00|242.00|40.00"});
        QCOMPARE(storedFooter(1), QStringList{"GN|21.00|0.00|200.00|42.00|0.00|242.00"});
        QCOMPARE(headerBox("IMPORT")->text(), QString("242,00"));
        QCOMPARE(window->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(window->RecordsetLinies()->value(t().lin("LIN")).toInt(), 1);
        QCOMPARE(panelShows({"ARTICLE", "DESCRIPCIO", "COST", "DTE_ART", "DESCOMPTE",
                             "PREU_UNITARI", "PVP", "UNITATS", "IVA_ART"}),
                 (QStringList{"", "", "0", "0", "0", "0", "0", "1", "0"}));
        QTRY_COMPARE(FocusedWidget(), panel("ARTICLE"));
    }

    // The panel shows its numbers grouped in the workstation's notation and
    // reads them back so: a cost of 1234.5 is shown and written as it is.
    void groupedNumbersReadBack_data() {
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<QStringList>("prices"); // cost, net, gross
        for (const PanelKind* k : kKinds) {
            row(*k, "Catalan settings") << QLocale(QLocale::Catalan, QLocale::Spain)
                                        << QStringList{"1.234,50", "1.234,50", "1.493,75"};
            row(*k, "American settings") << QLocale(QLocale::English, QLocale::UnitedStates)
                                         << QStringList{"1,234.50", "1,234.50", "1,493.75"};
        }
    }
    void groupedNumbersReadBack() {
        QFETCH(QLocale, regional);
        QFETCH(QStringList, prices);
        platform::notation::setRegionalSettings(regional);
        AddStockArticle("ARMARI", "GN", 1234.5, 0, {});
        AddDocument(tables(), 1);
        open(1);
        TypeAndLeave(panel("ARTICLE"), "ARMARI");
        TypeAndLeave(panel("DESCOMPTE"), "0");
        QCOMPARE(panelShows({"COST", "PREU_UNITARI", "PVP"}), prices);
        ScriptedDialogs boxes;
        TypeAndLeave(panel("UNITATS"), "2");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(StoredRows(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5")
                                .arg(t().lin("COST"), t().lin("PREU_UNITARI"), t().lin("PVP"),
                                     t().lin("IMPORT_NET"), QString::fromLatin1(t().linies)),
                            {}),
                 QStringList{"1234.50|1234.50|1493.75|2469.00"});
    }

    // After the article and the discount (100.00 net, 121.00 gross at 21 %),
    // one box typed and left prices the others.
    void priceBoxes_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("typedBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("prices"); // cost, discount, net, gross
        for (const PanelKind* k : kKinds) {
            // The discount prices from the article's list price; it stays
            // the net unit price, and the discount goes to the amount.
            row(*k, "a line discount") << "A0001"
                                       << "DESCOMPTE"
                                       << "10" << QStringList{"80,00", "10", "100,00", "121,00"};
            row(*k, "the net price") << "A0001"
                                     << "PREU_UNITARI"
                                     << "50" << QStringList{"80,00", "0,00000", "50", "60,50"};
            row(*k, "the gross price")
                << "A0001"
                << "PVP"
                << "60,5" << QStringList{"80,00", "0,00000", "50,00", "60,5"};
            row(*k, "with surcharge") << "B0002"
                                      << "DESCOMPTE"
                                      << "0" << QStringList{"80,00", "0", "100,00", "126,20"};
            row(*k, "without VAT") << "C0003"
                                   << "DESCOMPTE"
                                   << "0" << QStringList{"80,00", "0", "100,00", "100,00"};
        }
    }
    void priceBoxes() {
        QFETCH(QString, customer);
        QFETCH(QString, typedBox);
        QFETCH(QString, typed);
        QFETCH(QStringList, prices);
        AddDocument(tables(), 1, customer);
        open(1);
        TypeAndLeave(panel("ARTICLE"), "TAULA");
        typeInto("DESCOMPTE", "0");
        typeInto("PREU_UNITARI", "100");
        typeInto(qPrintable(typedBox), typed);
        typeInto("UNITATS", "1");
        QCOMPARE(panelShows({"COST", "DESCOMPTE", "PREU_UNITARI", "PVP"}), prices);
    }

    // Leaving the net price without a change prices nothing.
    void anUnchangedNetPriceIsLeftAlone_data() { kinds(); }
    void anUnchangedNetPriceIsLeftAlone() {
        AddDocument(tables(), 1);
        open(1);
        TypeAndLeave(panel("ARTICLE"), "TAULA");
        typeInto("DESCOMPTE", "0");
        typeInto("PREU_UNITARI", "100,00");
        panel("PVP")->setText("7");
        typeInto("UNITATS", "1");
        QCOMPARE(panel("PVP")->text(), QString("7"));
    }

    // A free-text line keeps the net price typed; a price of a tenth of a
    // cent is written rounded to the cent.
    void aFreeTextLine_data() { kinds(); }
    void aFreeTextLine() {
        AddDocument(tables(), 1);
        open(1);
        TypeAndLeave(panel("ARTICLE"), "VAR");
        QCOMPARE(panelShows({"DESCRIPCIO", "COST", "DTE_ART", "IVA_ART"}),
                 (QStringList{"Descripció Manual", "0,00", "0,00000", "GN"}));
        typeInto("PREU_UNITARI", "12");
        typeInto("DESCOMPTE", "0");
        panel("PREU_UNITARI")->setFocus();
        QTest::qWait(0);
        QCOMPARE(panel("PREU_UNITARI")->text(), QString("12,00"));
        // The point key types a comma.
        TypeInto(panel("PREU_UNITARI"), "10.006");
        QCOMPARE(panel("PREU_UNITARI")->text(), QString("10,006"));
        typeInto("UNITATS", "1");
        QCOMPARE(panel("PVP")->text(), QString("12,11"));
        TabOut();
        QCOMPARE(pricedLines(1), QStringList{"VAR|Descripció Manual|0.00|1.00|21.00|0.00|10.01|"
                                             "12.11|0.00|0.00|10.01|12.11|10.01"});
    }

    void anUnknownArticleKeepsTheFocus_data() { kinds(); }
    void anUnknownArticleKeepsTheFocus() {
        AddDocument(tables(), 1);
        open(1);
        TypeAndLeave(panel("ARTICLE"), "NOHIES");
        QCOMPARE(panel("DESCRIPCIO")->text(), QString("???"));
        QCOMPARE(FocusedWidget(), panel("ARTICLE"));
    }

    // Units that take the article below its minimum in its own warehouse:
    // the stock engine's warning, with input free, is no failure; the line,
    // its footer, its movement and the flags stay written and input stays
    // free.
    void aLineBelowTheMinimumIsWritten_data() {
        QTest::addColumn<QString>("kind");
        for (const PanelKind* k : {&kNote, &kInvoice})
            row(*k, "below the minimum") << QString(k->name);
    }
    void aLineBelowTheMinimumIsWritten() {
        Connexio.execute("UPDATE ARTICLES SET STOCK_MINIM_ART = 8 WHERE CODI_ART = 'CADIRA'");
        AddDocument(tables(), 1);
        FinestraDocument* window = open(1);
        QList<dialogs::Message> shown;
        bool blockedAtBox = true;
        dialogs::setResponder([&](const dialogs::Message& message) {
            shown << message;
            blockedAtBox = EntradaBloquejada();
            return dialogs::Ok;
        });
        EnterLine(window, "CADIRA", "3");
        dialogs::setResponder({});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.last().text, QString("CADIRA: Article sota mínims."));
        QCOMPARE(shown.last().title, QString("Pelvanor"));
        QCOMPARE(shown.last().buttons, dialogs::Ok);
        QCOMPARE(shown.last().icon, dialogs::Icon::Critical);
        QVERIFY(!blockedAtBox);
        QCOMPARE(storedLines(1), QStringList{"1|CADIRA|3.00|21.00|0.00|150.00|181.50"});
        QCOMPARE(storedFooter(1), QStringList{"GN|21.00|0.00|150.00|31.50|0.00|181.50"});
        QCOMPARE(StoredMovements(), movement("-3"));
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 7.0);
        QCOMPARE(HeaderValue(tables(), 1, "PAGAMENT").toInt(), -1);
        QCOMPARE(headerBox("IMPORT")->text(), QString("181,50"));
        QCOMPARE(window->RecordsetLinies()->recordCount(), 1);
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
    }

    // The units are read before the article where the kind says so: units
    // that are no number keep the focus, with no article only there; a
    // number with no article writes nothing and the panel starts again;
    // none, or fewer than none, are written as typed.
    void units_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QStringList>("lines"); // article|units|net
        QTest::addColumn<bool>("kept");
        for (const PanelKind* k : kKinds) {
            row(*k, "letters, no article") << ""
                                           << "tres" << QStringList{} << k->unitsFirst;
            row(*k, "letters with an article") << "CADIRA"
                                               << "tres" << QStringList{} << true;
            row(*k, "a number, no article") << ""
                                            << "3" << QStringList{} << false;
            row(*k, "two") << "CADIRA"
                           << "2" << QStringList{"CADIRA|2.00|100.00"} << false;
            row(*k, "none") << "CADIRA"
                            << "0" << QStringList{"CADIRA|0.00|0.00"} << false;
            row(*k, "fewer than none") << "CADIRA"
                                       << "-1" << QStringList{"CADIRA|-1.00|-50.00"} << false;
        }
    }
    void units() {
        QFETCH(QString, article);
        QFETCH(QString, units);
        QFETCH(QStringList, lines);
        QFETCH(bool, kept);
        AddDocument(tables(), 1);
        open(1);
        ScriptedDialogs boxes;
        if (!article.isEmpty())
            TypeAndLeave(panel("ARTICLE"), article);
        typeInto("DESCRIPCIO", "Text");
        typeInto("DESCOMPTE", "0");
        typeInto("UNITATS", units);
        TabOut();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(StoredRows(QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                .arg(t().lin("ARTICLE"), t().lin("UNITATS"), t().lin("IMPORT_NET"),
                                     QString::fromLatin1(t().linies)),
                            {}, 1),
                 lines);
        if (lines.isEmpty())
            QCOMPARE(StoredMovements(), QStringList{});
        if (kept) {
            QCOMPARE(FocusedWidget(), panel("UNITATS"));
            QCOMPARE(panel("UNITATS")->text(), units);
            QCOMPARE(panel("DESCRIPCIO")->text(), QString("Text"));
            return;
        }
        // Left, the panel is cleared whether a line was written or not.
        QCOMPARE(panel("UNITATS")->text(), QString("1"));
        QCOMPARE(panel("DESCRIPCIO")->text(), QString());
        QTRY_COMPARE(FocusedWidget(), panel("ARTICLE"));
    }

    // "..." opens the article picker for the window whose button it is, a
    // document of another kind open beside it: the code picked goes into
    // that window's article box alone, selected and with the focus, the
    // window comes to the front and its next activation is that of an edited
    // document. The picker opened again from the other window picks for that
    // one.
    void theArticlePicker_data() {
        QTest::addColumn<QString>("beside");
        row(kQuote, "picker") << "note";
        row(kNote, "picker") << "invoice";
        row(kInvoice, "picker") << "quote";
    }
    void theArticlePicker() {
        QFETCH(QString, beside);
        Connexio.execute(
            "UPDATE ARTICLES SET ACTIU_ART = -1 WHERE CODI_ART IN ('CADIRA', 'TAULA')");
        const PanelKind* picking = kind;
        for (const PanelKind* k : kKinds)
            if (beside == QLatin1String(k->name))
                kind = k;
        AddDocument(tables(), 2);
        FinestraDocument* other = open(2);
        kind = picking;
        AddDocument(tables(), 1);
        FinestraDocument* window = open(1);
        window->FixarObertura(Obertura::Nou);
        const auto pick = [](FinestraDocument* opener, const QString& code) {
            QTest::mouseClick(opener->findChild<QPushButton*>("B_ARTICLESM"), Qt::LeftButton);
            auto* picker = qobject_cast<F_ArticlesMCS*>(FormulariObert("F_ArticlesMCS"));
            QVERIFY(picker);
            picker->findChild<QLineEdit*>("TXT_CODI")->setText(code);
            QTest::mouseClick(picker->findChild<QPushButton*>("B_Filtre"), Qt::LeftButton);
            DoubleClickGridRow(picker->graella(), 0);
            QTRY_VERIFY(!FormulariObert("F_ArticlesMCS"));
        };
        pick(window, "CAD");
        QCOMPARE(panel("ARTICLE")->text(), QString("CADIRA"));
        QCOMPARE(panel("ARTICLE")->selectedText(), QString("CADIRA"));
        QTRY_COMPARE(FormulariActiu(), window);
        QTRY_COMPARE(FocusedWidget(), panel("ARTICLE"));
        QCOMPARE(PanelBox(other, "ARTICLE")->text(), QString());
        QVERIFY(window->ModeObertura() == Obertura::Edicio);

        ActivarFormulari(other);
        QTRY_COMPARE(FormulariActiu(), other);
        pick(other, "TAU");
        QCOMPARE(PanelBox(other, "ARTICLE")->text(), QString("TAULA"));
        QTRY_COMPARE(FormulariActiu(), other);
        QCOMPARE(panel("ARTICLE")->text(), QString("CADIRA"));
    }

    // A line refused: one box, input free and no transaction open while it
    // shows, and nothing of the line left: row, footer, stock, movement,
    // flags; the window shows the stored lines, footer, total and payment
    // flag (also one a note's check cleared first and the refusal rolled
    // back), the panel is empty, and the next header save keeps them.
    void aRefusedLineLeavesEverythingAsBefore_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flag");
        for (const PanelKind* k : kKinds) {
            row(*k, "the article's VAT type is gone") << "A0001"
                                                      << "ESTRANY"
                                                      << "1"
                                                      << "" << kTypeMismatch << 0;
            row(*k, "no VAT type of 0 % for the footer") << "C0003"
                                                         << "CADIRA"
                                                         << "2"
                                                         << "no exempt type" << kTypeMismatch << 0;
        }
        for (const PanelKind* k : {&kNote, &kInvoice})
            row(*k, "not enough stock") << "A0001"
                                        << "CADIRA"
                                        << "11"
                                        << "" << kNoStock << 0;
        row(kNote, "not enough stock after the check cleared the flag")
            << "A0001"
            << "CADIRA"
            << "11"
            << "serves an order that carries" << kNoStock << -1;
        row(kNote, "it may not carry the payments")
            << "A0001"
            << "VAR"
            << "1"
            << "serves a paid order that carries" << QString(kNote.noPayments) << -1;
        // A delivery note put into the invoice meanwhile has payments and
        // keeps them.
        row(kInvoice, "it may not carry the payments")
            << "A0001"
            << "CADIRA"
            << "2"
            << "a paid note put into it" << QString(kInvoice.noPayments) << 0;
    }
    void aRefusedLineLeavesEverythingAsBefore() {
        QFETCH(QString, customer);
        QFETCH(QString, article);
        QFETCH(QString, units);
        QFETCH(QString, situation);
        QFETCH(QString, text);
        QFETCH(int, flag);
        AddDocument(tables(), 1, customer);
        AddLine(tables(), 1, 1, "VAR", 1, 10);
        if (situation == "no exempt type")
            Connexio.execute("DELETE FROM IVAS WHERE PORC_IVA = 0");
        if (situation.startsWith("serves"))
            serveACarryingOrder(situation.contains("paid"));
        FinestraDocument* window = open(1);
        if (situation == "a paid note put into it") {
            AddNote(10, -1, "1", kFirm, "A0001");
            AddPayment("A", 10, 5, "A0001");
        }
        const QStringList lines = storedLines(1);
        const QStringList footer = storedFooter(1);
        QList<dialogs::Message> shown;
        bool blockedAtBox = false;
        bool openAtBox = false;
        dialogs::setResponder([&](const dialogs::Message& message) {
            shown << message;
            blockedAtBox = blockedAtBox || EntradaBloquejada();
            openAtBox = openAtBox || TransaccioOberta();
            return dialogs::Ok;
        });
        EnterLine(window, article, units);
        dialogs::setResponder({});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.last().text, text);
        QCOMPARE(shown.last().icon, kind->refusalIcon);
        QCOMPARE(shown.last().buttons, dialogs::Ok);
        QCOMPARE(shown.last().title, QString("Pelvanor"));
        QVERIFY(!blockedAtBox);
        QVERIFY(!openAtBox);
        QCOMPARE(storedLines(1), lines);
        QCOMPARE(storedFooter(1), footer);
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 10.0);
        QCOMPARE(StoredMovements(), QStringList{});
        QCOMPARE(window->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(window->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(headerBox("IMPORT")->text(), QString("12,10"));
        QCOMPARE(panel("ARTICLE")->text(), QString());
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
        if (kind->payments) {
            QCOMPARE(HeaderValue(tables(), 1, "PAGAMENT").toInt(), flag);
            QCOMPARE(flagBox()->isChecked(), flag == -1);
        }
        if (situation == "a paid note put into it")
            QCOMPARE(StoredFlag("A", 10).toInt(), -1);
        headerBox("OBSR")->setText("Després");
        window->DesarCapcalera();
        QCOMPARE(HeaderValue(tables(), 1, "OBSR").toString(), QString("Després"));
        QCOMPARE(HeaderValue(tables(), 1, "IMPORT").toDouble(), 12.1);
        if (kind->payments)
            QCOMPARE(HeaderValue(tables(), 1, "PAGAMENT").toInt(), flag);
        QCOMPARE(shown.size(), 1);
    }

    // The pending-order picker's pick fills the note's panel; the window's
    // activation takes the order line's rates and the focus goes to the
    // units; the line written serves the order line. The next line typed
    // serves none.
    void aPendingOrderLineIsServed() {
        kind = &kNote;
        AddOrder(5, 0, kFirm, "A0001");
        Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                         "DESCRIPCIO_CL, UNITATS_CL, SERVIDES_CL, PORC_IVA_CL, PORC_RE_CL, "
                         "PREU_UNITARI_CL, PVP_CL, COST_CL, DTE_CL, PORC_MARGE_CL) "
                         "VALUES (5, ?, 2, 'CADIRA', 'Demanat', 10, 0, 21, 0, 10, 12.1, 0, 0, 0)",
                         {kFirm});
        AddDocument(tables(), 1);
        auto* window = static_cast<F_Albara*>(open(1));
        // The picker is a window of its own over the editor.
        QTest::mouseClick(window->findChild<QPushButton*>("B_ARTICLESM"), Qt::LeftButton);
        QWidget* picker = FormulariObert("F_ArticlesMCS");
        QVERIFY(picker);
        window->OmplirLiniaPerServir({.article = "CADIRA",
                                      .descripcio = "Demanat",
                                      .cost = 40,
                                      .porcMarge = 0,
                                      .preuUnitari = 10,
                                      .codiIva = "GN",
                                      .pvp = 12.1,
                                      .descompte = 0,
                                      .comanda = 5,
                                      .liniaComanda = 2,
                                      .unitats = 4});
        window->FixarObertura(Obertura::LiniaComanda);
        CloseNow(picker);
        QTRY_COMPARE(FocusedWidget(), panel("UNITATS"));
        QCOMPARE(panel("UNITATS")->selectedText(), QString("4"));
        ScriptedDialogs boxes;
        TabOut();
        QCOMPARE(boxes.count(), 0);
        const auto links = [] {
            return StoredRows("SELECT LIN_AL, ARTICLE_AL, UNITATS_AL, IMPORT_NET_AL, COMANDA_AL, "
                              "COMANDA_LIN_AL FROM ALBARALIN ORDER BY LIN_AL",
                              {}, 2);
        };
        QCOMPARE(links(), QStringList{"1|CADIRA|4.00|40.00|5.00|2.00"});
        QCOMPARE(servedUnits(5, 2), 4.0);
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 6.0);
        QCOMPARE(panel("COMANDA")->text(), QString("0"));
        QCOMPARE(panel("COMANDA_LIN")->text(), QString("0"));
        window->FixarObertura(Obertura::Edicio);
        EnterLine(window, "CADIRA", "1");
        QCOMPARE(links().value(1), QString("2|CADIRA|1.00|50.00|0.00|0.00"));
        QCOMPARE(servedUnits(5, 2), 4.0);
    }

    // The question comes while no transaction is open, in the user's
    // language. OK gives the 3 chairs back with a movement of +3 where the
    // kind moves stock, the units a note's line served back to its order line
    // and the order open again, and deletes the line; Cancel deletes nothing.
    // Either way the footer is built again from the lines left (the row of a
    // percentage no line has goes) and the total shown; an invoice's chain
    // has its flags settled.
    void deletingALine_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("position"); // of the line deleted
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("total");
        const QStringList both{"1|CADIRA|3.00|21.00|0.00|150.00|181.50",
                               "2|VAR|1.00|21.00|0.00|10.00|12.10"};
        for (const PanelKind* k : kKinds) {
            row(*k, "OK") << 0 << int(dialogs::Ok) << 0 << "Segur d'esborrar la línia 1 ?"
                          << QStringList{both.at(1)} << "GN|21.00|0.00|10.00|2.10|0.00|12.10"
                          << "12,10";
            row(*k, "Cancel, Spanish")
                << 1 << int(dialogs::Cancel) << 1 << "¿Seguro de eliminar la línea 2 ?" << both
                << "GN|21.00|0.00|160.00|33.60|0.00|193.60"
                << "193,60";
            row(*k, "Cancel, English")
                << 2 << int(dialogs::Cancel) << 1 << "Are you sure to delete line 2 ?" << both
                << "GN|21.00|0.00|160.00|33.60|0.00|193.60"
                << "193,60";
        }
    }
    void deletingALine() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(int, position);
        QFETCH(QString, question);
        QFETCH(QStringList, lines);
        QFETCH(QString, footer);
        QFETCH(QString, total);
        const bool deleted = answer == dialogs::Ok;
        AddDocument(tables(), 1);
        AddLine(tables(), 1, 1, "CADIRA", 3, 50);
        AddLine(tables(), 1, 2, "VAR", 1, 10);
        addStaleFooterRow(1, 10);
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 7 WHERE CODI_ART_ST = 'CADIRA'");
        const bool note = kind == &kNote;
        if (note) {
            // The chairs served 3 of a closed order's 10.
            AddOrder(5, 0, kFirm, "A0001");
            Connexio.execute("UPDATE COMANDACAP SET ESTAT_CC = -1 WHERE NUMALB_CC = 5");
            serveOrderLine(5, "CADIRA", 10, 3, 1);
        }
        IdiomaActual = language;
        FinestraDocument* window = open(1);
        dialogs::Message asked;
        bool openWhenAsked = true;
        dialogs::setResponder([&](const dialogs::Message& message) {
            asked = message;
            openWhenAsked = TransaccioOberta();
            return dialogs::Button(answer);
        });
        window->RecordsetLinies()->setAbsolutePosition(position + 1);
        clickDelete();
        dialogs::setResponder({});
        QCOMPARE(asked.text, question);
        QCOMPARE(asked.title, QString("Pelvanor"));
        QCOMPARE(asked.buttons, dialogs::Ok | dialogs::Cancel);
        QVERIFY(!openWhenAsked);
        QCOMPARE(storedLines(1), lines);
        const bool gaveBack = deleted && kind->movement;
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), gaveBack ? 10.0 : 7.0);
        QCOMPARE(StoredMovements(), deleted ? movement("3") : QStringList{});
        if (note) {
            QCOMPARE(servedUnits(5, 1), deleted ? 0.0 : 3.0);
            if (deleted)
                QCOMPARE(Connexio.scalar("SELECT ESTAT_CC FROM COMANDACAP").toInt(), 0);
        }
        QCOMPARE(storedFooter(1), QStringList{footer});
        QCOMPARE(headerBox("IMPORT")->text(), total);
        QCOMPARE(window->RecordsetLinies()->recordCount(), lines.size());
        QCOMPARE(window->RecordsetPeu()->recordCount(), 1);
        if (kind == &kInvoice) {
            QCOMPARE(HeaderValue(tables(), 1, "PAGAMENT").toInt(), -1);
            QVERIFY(flagBox()->isChecked());
        }
        QVERIFY(!TransaccioOberta());
    }

    // With orders switched off, the quote line a note's line was converted
    // from straight is freed when that line is deleted, and its quote opened
    // again.
    void deletingANoteLineFreesItsQuoteLine() {
        kind = &kNote;
        Connexio.execute("INSERT INTO PRESSUPOSTCAP (NUMALB_PC, EMPRESA_PC, DATA_PC, ESTAT_PC) "
                         "VALUES (3, ?, '2026-03-01', -1)",
                         {kFirm});
        Connexio.execute("INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ARTICLE_PL, "
                         "ESTAT_PL, COMANDA_PL, COMANDA_LIN_PL) VALUES (3, ?, 1, 'VAR', -1, 1, 1), "
                         "(3, ?, 2, 'VAR', -1, 1, 2)",
                         {kFirm, kFirm});
        AddDocument(tables(), 1);
        AddLine(tables(), 1, 1, "VAR", 1, 10);
        AddLine(tables(), 1, 2, "VAR", 1, 10);
        Permis_Comandes = "X";
        FinestraDocument* window = open(1);
        ScriptedDialogs boxes;
        DeleteLine(window, boxes, 0);
        QCOMPARE(storedLines(1).size(), 1);
        const QVector<QVariantList> quoteLines = Connexio.selectRows(
            "SELECT ESTAT_PL, COMANDA_PL, COMANDA_LIN_PL FROM PRESSUPOSTLIN ORDER BY LIN_PL");
        QCOMPARE(quoteLines.at(0), (QVariantList{0, 0, 0}));
        QCOMPARE(quoteLines.at(1).at(0).toInt(), -1);
        QCOMPARE(Connexio.scalar("SELECT ESTAT_PC FROM PRESSUPOSTCAP").toInt(), 0);
    }

    // An invoice made from delivery notes keeps its lines: one box, in
    // Catalan whatever the language, and no question.
    void anInvoiceFromNotesKeepsItsLines_data() {
        QTest::addColumn<int>("language");
        row(kInvoice, "Catalan") << 0;
        row(kInvoice, "Spanish") << 1;
        row(kInvoice, "English") << 2;
    }
    void anInvoiceFromNotesKeepsItsLines() {
        QFETCH(int, language);
        AddDocument(tables(), 4);
        AddLine(tables(), 4, 1, "CADIRA", 3, 50);
        AddNote(3, 0, "4", kFirm, "A0001");
        IdiomaActual = language;
        open(4);
        const QStringList footer = storedFooter(4);
        ScriptedDialogs boxes;
        clickDelete();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("Aquesta Factura conté Albarans, no es poden esborrar línies!!!"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(storedLines(4).size(), 1);
        QCOMPARE(storedFooter(4), footer);
        QCOMPARE(StoredMovements(), QStringList{});
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 10.0);
    }

    // A stock give-back whose movement cannot be logged (another workstation
    // has taken the movements' table away) fails: the stock engine's one box,
    // and the whole delete rolled back: the line, the footer, the total, and
    // the units a note's line served of its order line.
    void aFailingStockMoveUndoesTheDelete_data() {
        QTest::addColumn<QString>("total");
        row(kNote, "give-back fails") << "484,00";
        row(kInvoice, "give-back fails") << "484,00";
    }
    void aFailingStockMoveUndoesTheDelete() {
        QFETCH(QString, total);
        AddDocument(tables(), 1);
        AddLine(tables(), 1, 1, "CADIRA", 4);
        const bool note = kind == &kNote;
        if (note) {
            AddOrder(5, 0, kFirm, "A0001");
            serveOrderLine(5, "CADIRA", 10, 4);
        }
        FinestraDocument* window = open(1);
        const QStringList lines = storedLines(1);
        const QStringList footer = storedFooter(1);
        stations_->other().execute("ALTER TABLE MOVIMIENTOS RENAME TO MOVIMIENTOS_FORA");
        ScriptedDialogs boxes;
        DeleteLine(window, boxes, 0);
        stations_->other().execute("ALTER TABLE MOVIMIENTOS_FORA RENAME TO MOVIMIENTOS");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown().at(0).text, QString("Segur d'esborrar la línia 1 ?"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(storedLines(1), lines);
        QCOMPARE(storedFooter(1), footer);
        QCOMPARE(StoredMovements(), QStringList{});
        QCOMPARE(window->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(headerBox("IMPORT")->text(), total);
        if (note)
            QCOMPARE(servedUnits(5, 1), 4.0);
        QVERIFY(!TransaccioOberta());
    }

    // A closed note, or a document without lines: the button does nothing at
    // all, not even rebuilding the footer.
    void deleteDoesNothing_data() {
        QTest::addColumn<bool>("closed");
        row(kNote, "closed") << true;
        row(kNote, "no lines") << false;
        row(kInvoice, "no lines") << false;
    }
    void deleteDoesNothing() {
        QFETCH(bool, closed);
        AddDocument(tables(), 1);
        if (closed) {
            AddLine(tables(), 1, 1, "VAR", 1, 10);
            Connexio.execute("UPDATE ALBARACAP SET ESTAT_AC = -1 WHERE NUMALB_AC = 1");
        } else {
            addStaleFooterRow(1, 10);
        }
        open(1);
        const QStringList footer = storedFooter(1);
        ScriptedDialogs boxes;
        clickDelete();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1).size(), closed ? 1 : 0);
        QCOMPARE(storedFooter(1), footer);
        if (!closed) {
            QCOMPARE(footer, QStringList{"OL|10.00|0.00|5.00|0.50|0.00|5.50"});
            QCOMPARE(headerBox("IMPORT")->text(), QString("0,00"));
        }
    }

    // A change of customer through the customer picker re-prices the lines
    // for the new VAT and surcharge boxes, rebuilds the footer and shows the
    // new total; the header keeps the new customer. When a VAT type is
    // missing everything is rolled back, shown once, and the stored lines
    // and footer shown.
    void repricingAfterTheCustomer_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("noExemptType");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("total");
        for (const PanelKind* k : kKinds) {
            row(*k, "VAT and surcharge") << "B0002" << false
                                         << QStringList{"1|CADIRA|3.00|21.00|5.20|150.00|189.30",
                                                        "2|VAR|1.00|21.00|5.20|10.00|12.62"}
                                         << "GN|21.00|5.20|160.00|33.60|8.32|201.92"
                                         << "201,92";
            row(*k, "no VAT") << "C0003" << false
                              << QStringList{"1|CADIRA|3.00|0.00|0.00|150.00|150.00",
                                             "2|VAR|1.00|0.00|0.00|10.00|10.00"}
                              << "EX|0.00|0.00|160.00|0.00|0.00|160.00"
                              << "160,00";
            row(*k, "no VAT type of 0 %") << "C0003" << true
                                          << QStringList{"1|CADIRA|3.00|21.00|0.00|150.00|181.50",
                                                         "2|VAR|1.00|21.00|0.00|10.00|12.10"}
                                          << "GN|21.00|0.00|160.00|33.60|0.00|193.60"
                                          << "193,60";
        }
    }
    void repricingAfterTheCustomer() {
        QFETCH(QString, customer);
        QFETCH(bool, noExemptType);
        QFETCH(QStringList, lines);
        QFETCH(QString, footer);
        QFETCH(QString, total);
        if (noExemptType)
            Connexio.execute("DELETE FROM IVAS WHERE PORC_IVA = 0");
        AddDocument(tables(), 1);
        AddLine(tables(), 1, 1, "CADIRA", 3, 50);
        AddLine(tables(), 1, 2, "VAR", 1, 10);
        FinestraDocument* window = open(1);
        QVERIFY(ControlOf(kind->window, "B_CLIENT")->isEnabled());
        ScriptedDialogs boxes;
        PickCustomer(QStringLiteral("%1;CMB_%2")
                         .arg(QString::fromLatin1(kind->context), t().cap("CLIENT_DESC")),
                     customer);
        QCOMPARE(boxes.count(), noExemptType ? 1 : 0);
        if (noExemptType)
            QCOMPARE(boxes.last().text, kTypeMismatch);
        QCOMPARE(storedLines(1), lines);
        QCOMPARE(storedFooter(1), QStringList{footer});
        QCOMPARE(window->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(headerBox("IMPORT")->text(), total);
        if (!noExemptType) {
            QCOMPARE(HeaderValue(tables(), 1, "CLIENT").toString(), customer);
            QCOMPARE(HeaderValue(tables(), 1, "RE").toInt(), customer == "B0002" ? -1 : 0);
        }
    }

    // A quote marked OK that gets a new line is open again: the mark the
    // window shows as stored goes when the line's rule opens the quote (a
    // mark the user ticked and has not saved is his, and stays).
    void aNewLineOpensTheQuote() {
        kind = &kQuote;
        AddDocument(tables(), 1);
        Connexio.execute("UPDATE PRESSUPOSTCAP SET ESTAT_PC = -1");
        FinestraDocument* window = open(1);
        auto* okBox = window->findChild<QCheckBox*>("CHK_ESTAT_PC");
        QVERIFY(okBox->isChecked());
        {
            Transaccio transaccio;
            Obrir_Document(*tables().tables, 1, kFirm);
            transaccio.commit();
        }
        QVERIFY(!okBox->isChecked());
        QCOMPARE(HeaderValue(tables(), 1, "ESTAT").toInt(), 0);
    }

private:
    static void kinds() {
        QTest::addColumn<QString>("kind");
        for (const PanelKind* k : kKinds)
            row(*k, "panel") << QString(k->name);
    }
};

QTEST_MAIN(TestNovaLinia)
#include "tst_novalinia.moc"
