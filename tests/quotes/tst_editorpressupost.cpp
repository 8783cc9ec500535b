// Engines: SQLite and PostgreSQL
// The quote editor opened as the quote list opens it: the quote's lock taken
// first, the window shown inside the main window. Its grids, state rules at
// activation, closing from the number box, line delete, footer rebuild,
// closed mark and article picker. What it shares with the order,
// delivery-note and invoice editors is tested over the four kinds
// (sales_lines/tst_editordocument).
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "partners/F_ClientsM.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "quotes/F_Pressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

namespace dialogs = platform::dialogs;

namespace {

// The firm part of the document keys is text, so the leading zeros belong to the value. Header,
// lines, footer and lock lookups share this constant, so the seeded rows and the queries that
// check them meet on the same key.
const QString kFirm = QStringLiteral("0000000001");

// The defaults give an open quote without a customer. A closed quote is seeded with -1, not 1, the
// same value the tests later read back from ESTAT_PC.
void addQuote(int number, const QString& customer = {}, int closed = 0) {
    AddEditorHeader(TaulesPressupost, kFirm, number, customer, closed);
}

// One unit without discount, so unit price, net amount, PVP_PL and gross amount are all `net`. The
// gross column holds no VAT: a line of 100 at 21 % stores 100, so an expected total of 121 has to
// come from the footer rebuild. An accepted line gets state -1 and points to its own line number
// in order 7; an open one stores 0 in these columns.
void addLine(int number, int line, double vat, double net, bool accepted = false) {
    Connexio.execute("INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ARTICLE_PL, "
                     "DESCRIPCIO_PL, PREU_UNITARI_PL, UNITATS_PL, PORC_IVA_PL, PORC_RE_PL, "
                     "IMPORT_NET_PL, DTE_PL, PVP_PL, ESTAT_PL, COST_PL, PORC_MARGE_PL, MARGE_PL, "
                     "IMPORT_BRUT_PL, COMANDA_PL, COMANDA_LIN_PL) "
                     "VALUES (?, ?, ?, 'VAR', ?, ?, 1, ?, 0, ?, 0, ?, ?, 0, 0, 0, ?, ?, ?)",
                     {number, kFirm, line, QStringLiteral("Línia %1").arg(line), net, vat, net, net,
                      accepted ? -1 : 0, net, accepted ? 7 : 0, accepted ? line : 0});
}

QVariant header(int number, const char* column) {
    return StoredHeader(TaulesPressupost, kFirm, number, column);
}

// Table and column names cannot be bound as parameters, so they go into the SQL text and must be
// literals from the tests; the document number is bound. The firm is not part of the condition.
int count(const char* table, const char* column, int number) {
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                    .arg(QString::fromLatin1(table), QString::fromLatin1(column)),
                {number})
        .toInt();
}

// Who holds the quote's lock: "EQUIP-A" (this workstation), "EQUIP-B" or none.
QString lockHolder(int number) {
    // With no holder the list is empty, and value(0) then gives an empty string instead of reading
    // past the end. Tests therefore compare with QString() to say that nobody holds the lock.
    return LockHolders("PR", kFirm, number).value(0);
}

// Looked up again on each call rather than kept, because the tests close the window and a stored
// pointer would dangle. The result is null when no quote editor is open.
F_Pressupost* editor() {
    return qobject_cast<F_Pressupost*>(FormulariObert("F_Pressupost"));
}

// Needs an open editor and the exact object name of a child of type T. findChild gives null for a
// wrong name or a wrong type, and the callers use the result without a check.
template <class T = QWidget> T* control(const char* name) {
    return editor()->findChild<T*>(QString::fromLatin1(name));
}

// A click on an option button's circle, where a user clicks it.
void choose(const char* option) {
    auto* button = control<QRadioButton>(option);
    // A click without a position lands in the middle of the widget. On a button wider than its
    // circle and caption that point can lie outside the part that reacts, so the click is aimed 6
    // pixels from the left, at half the height.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

QLineEdit* box(const char* name) {
    return control<QLineEdit>(name);
}

// The rows of a grid as it shows them, the visible columns joined by "|".
QStringList shownRows(platform::DataGrid* grid) {
    // Reads the text the model offers for display, so amounts come formatted by the locale and a
    // check column gives an empty cell. Hidden columns are left out, which lets one comparison
    // cover both the values and the visible layout.
    QStringList rows;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                cells << grid->model()->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// Column 3 stands for the whole row. A row without a colour of its own gives an invalid QColor,
// which is how the tests recognise a line that is not marked.
QColor background(platform::DataGrid* grid, int row) {
    return grid->model()->index(row, 3).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

// Qt Test runs init and cleanup around each test and each of its data rows, so a row starts from
// its own desk and database contents. A test seeds rows through SQL, opens the editor, acts on its
// controls, and then compares the window with the stored tables.
class TestEditorPressupost : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    // As the quote list opens it: the lock taken, the window shown on the
    // number, opened as said, and, once active, its activation run.
    static F_Pressupost* open(int number, Obertura obertura = Obertura::Edicio) {
        // "PR" is the same document code that lockHolder looks up, so the lock taken here is the
        // one those checks see.
        return OpenEditor<F_Pressupost>("PR", number, obertura);
    }
    static void close() { CloseAndCheckGone(editor()); }
    // The customer picker's pick, which makes the number box editable.
    static void pickCustomer(const QString& nif) {
        PickNewCustomer("F_PRESSUPOST;CMB_CLIENT_DESC_PC", nif, box("TXT_NUMALB_PC"));
    }

private slots:
    // The expected texts are in Catalan format, such as "1.815,00", and depend on this default
    // locale. It must be set before an editor formats its amounts.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        // Comes last, after the desk and its customers exist. The focus checks need an active
        // window: without one Qt reports no focused widget, so the test stops here if activation
        // does not arrive.
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    // Runs after a failed check as well, since QVERIFY merely returns from the test function.
    // Tests may therefore end with the editor still open, and several do.
    void cleanup() { CloseEditorDesk(stations_); }

    // An empty `focused` means the focus is not checked for that row. `moves` is the expected
    // state of both line-moving buttons, and `right` is the value given to Permis_Pressupostos.
    void activation_data() {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<int>("closed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("moves");
        QTest::newRow("open, with a customer")
            << true << 0 << "M" << true << "TXT_ARTICLE_PL" << true;
        // The focus went to the panel, which the state rules then hide.
        QTest::newRow("closed") << true << -1 << "M" << false << "" << false;
        // Without a customer the panel stays hidden and the focus falls on the exit button, yet
        // the lines can still be moved: the move buttons depend on the quote being open and on the
        // right, not on the customer.
        QTest::newRow("no customer") << false << 0 << "M" << false << "B_Exit" << true;
        QTest::newRow("consult only") << true << 0 << "C" << false << "B_Exit" << false;
        QTest::newRow("right S") << true << 0 << "S" << true << "TXT_ARTICLE_PL" << true;
    }
    void activation() {
        QFETCH(bool, customer);
        QFETCH(int, closed);
        QFETCH(QString, right);
        QFETCH(bool, panel);
        QFETCH(QString, focused);
        QFETCH(bool, moves);
        // Set before opening, because the activation reads the right while the window comes up; a
        // later change would not reach the states checked below.
        Permis_Pressupostos = right;
        addQuote(3, customer ? "A0001" : QString(), closed);
        addLine(3, 1, 21, 10);
        open(3);
        // isHidden reports whether the panel itself was hidden, whereas isVisible would also turn
        // false for a hidden parent.
        QCOMPARE(!control("FR_NOVA")->isHidden(), panel);
        if (!focused.isEmpty())
            QCOMPARE(FocusedWidget()->objectName(), focused);
        QCOMPARE(control("B_AMUNT")->isEnabled(), moves);
        QCOMPARE(control("B_AVALL")->isEnabled(), moves);
        // These controls follow the right alone: they stay enabled on a closed quote and on one
        // without a customer. The customer button checked after them also needs the quote to be
        // open, so with right "M" and closed = -1 it is disabled while the others are not.
        const bool editable = right != "C";
        for (const char* name : {"DT_DATA_PC", "TXT_OBSR_PC", "B_VALORAR", "CHK_ESTAT_PC",
                                 "B_EsborrarLinia", "G_PRESSLIN", "G_PRESSPEU"})
            QVERIFY2(control(name)->isEnabled() == editable, name);
        QCOMPARE(control("B_CLIENT")->isEnabled(), editable && !closed);
    }

    // With lines the number, customer and VAT boxes are fixed; the customer
    // button stays while no line is accepted and the quote is open.
    void stateRules_data() {
        QTest::addColumn<int>("lines"); // 0 none, 1 open, 2 one accepted
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("boxes");
        QTest::addColumn<bool>("customerButton");
        QTest::newRow("no lines") << 0 << "M" << true << true;
        // The boxes need both conditions, no lines and right "M", so here the right alone disables
        // them. The customer button ignores this difference and stays enabled.
        QTest::newRow("no lines, right S") << 0 << "S" << false << true;
        QTest::newRow("open lines") << 1 << "M" << false << true;
        QTest::newRow("an accepted line") << 2 << "M" << false << false;
        QTest::newRow("open lines, right S") << 1 << "S" << false << true;
    }
    void stateRules() {
        QFETCH(int, lines);
        QFETCH(QString, right);
        QFETCH(bool, boxes);
        QFETCH(bool, customerButton);
        Permis_Pressupostos = right;
        addQuote(4, "A0001");
        if (lines > 0)
            addLine(4, 1, 21, 10);
        // The first line stays open, so this is a quote with one open and one accepted line. A
        // single accepted line is enough to disable the customer button.
        if (lines > 1)
            addLine(4, 2, 21, 10, true);
        open(4);
        for (const char* name : {"TXT_NUMALB_PC", "CMB_CLIENT_DESC_PC", "CHK_IVA_PC", "CHK_RE_PC"})
            QVERIFY2(control(name)->isEnabled() == boxes, name);
        QCOMPARE(control("B_CLIENT")->isEnabled(), customerButton);
        // A header save applies the same rules again.
        control<QCheckBox>("CHK_ESTAT_PC")->setFocus();
        editor()->DesarCapcalera();
        for (const char* name : {"TXT_NUMALB_PC", "CMB_CLIENT_DESC_PC", "CHK_IVA_PC", "CHK_RE_PC"})
            QVERIFY2(control(name)->isEnabled() == boxes, name);
    }

    void gridsShowTheLinesAndTheFooter() {
        addQuote(5, "A0001");
        addLine(5, 1, 21, 100);
        addLine(5, 2, 10, 1234.5, true);
        // RD is inserted before GN, while the grid is expected to show GN first, so the order
        // checked below cannot come from the order of insertion.
        Connexio.execute("INSERT INTO PRESSUPOSTPEU (NUMALB_PP, EMPRESA_PP, TIPUS_IVA_PP, "
                         "DESC_IVA_PP, PORC_IVA_PP, PORC_RE_PP, BASE_PP, IVA_PP, RE_PP, IMPORT_PP) "
                         "VALUES (5, ?, 'RD', 'Reduït', 10, 0, 1234.5, 123.45, 0, 1357.95), "
                         "(5, ?, 'GN', 'General', 21, 0, 100, 21, 0, 121)",
                         {kFirm, kFirm});
        open(5);
        auto* lines = control<platform::DataGrid>("G_PRESSLIN");
        QCOMPARE(lines->columnCaption(2), QString("Línia"));
        QCOMPARE(lines->columnCaption(12), QString("OK?"));
        for (int hidden : {0, 1, 7, 8, 11, 13, 16})
            QVERIFY(lines->isColumnHidden(hidden));
        // Ten of the columns are visible. The empty cell after the 0,00 is column 12, whose value
        // is a check mark and not text; it is read through the check-state role in the lines that
        // follow.
        QCOMPARE(shownRows(lines),
                 (QStringList{"1|VAR|Línia 1|100,00|1,00|100,00|0,00||0,00|0,00",
                              "2|VAR|Línia 2|1.234,50|1,00|1.234,50|0,00||0,00|0,00"}));
        QCOMPARE(lines->model()->index(0, 12).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(lines->model()->index(1, 12).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The accepted line is light green.
        QVERIFY(!background(lines, 0).isValid());
        QCOMPARE(background(lines, 1), QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(!(lines->model()->flags(lines->model()->index(0, 3)) & Qt::ItemIsEditable));

        auto* footer = control<platform::DataGrid>("G_PRESSPEU");
        QVERIFY(footer->isHidden());
        // The two option buttons swap the views: OPT.1 shows the footer grid and hides the entry
        // panel, and OPT.0 does the reverse where the state rules allow the panel.
        choose("OPT.1");
        QVERIFY(!footer->isHidden());
        QVERIFY(control("FR_NOVA")->isHidden());
        QCOMPARE(footer->columnCaption(2), QString("Base"));
        QCOMPARE(shownRows(footer),
                 (QStringList{"GN|General|100,00|21,00|21,00|0,00|0,00|121,00",
                              "RD|Reduït|1.234,50|10,00|123,45|0,00|0,00|1.357,95"}));
        // Sorted by the column clicked, ascending, again on a second click.
        const auto clickHeader = [footer](int column) {
            // The position is worked out in viewport coordinates, which take scrolling into
            // account, and the click goes to the header's viewport because that is the widget that
            // receives the mouse.
            QHeaderView* h = footer->horizontalHeader();
            const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2,
                            h->height() / 2);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        };
        clickHeader(7);
        QCOMPARE(shownRows(footer).first().left(2), QString("GN"));
        clickHeader(1);
        QCOMPARE(shownRows(footer).first().left(2), QString("GN"));
        clickHeader(0);
        QCOMPARE(shownRows(footer).first().left(2), QString("GN"));
        // The clicks on columns 7, 1 and 0 leave GN first, since 121 < 1357.95, General < Reduït
        // and GN < RD. Changing the stored base of RD from 1234.5 to 1 makes the next click tell:
        // RD comes first (1 < 100) only if the click sorts by base and reads the table again.
        Connexio.execute("UPDATE PRESSUPOSTPEU SET BASE_PP = 1 WHERE TIPUS_IVA_PP = 'RD'");
        clickHeader(2);
        QCOMPARE(shownRows(footer).first().left(2), QString("RD"));
        QVERIFY(editor()->RecordsetPeu()->sql().endsWith("ORDER BY BASE_PP"));
        // A second click must not reverse the order. Descending would put GN, with base 100, back
        // on top.
        clickHeader(2);
        QCOMPARE(shownRows(footer).first().left(2), QString("RD"));

        // "Nova Línia" brings the panel back: open quote, customer, right "M".
        choose("OPT.0");
        QVERIFY(footer->isHidden());
        QVERIFY(!control("FR_NOVA")->isHidden());
    }

    // "Nova Línia" after "Totals" shows the panel only on an open quote with
    // a customer, for the right "M".
    void newLineAfterTotals_data() {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<int>("closed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("panel");
        QTest::newRow("open, customer, M") << true << 0 << "M" << true;
        QTest::newRow("closed") << true << -1 << "M" << false;
        QTest::newRow("no customer") << false << 0 << "M" << false;
        // Stricter than at activation: there right "S" shows the panel on an open quote with a
        // customer, here coming back from the totals leaves it hidden.
        QTest::newRow("right S") << true << 0 << "S" << false;
    }
    void newLineAfterTotals() {
        QFETCH(bool, customer);
        QFETCH(int, closed);
        QFETCH(QString, right);
        QFETCH(bool, panel);
        Permis_Pressupostos = right;
        addQuote(3, customer ? "A0001" : QString(), closed);
        open(3);
        choose("OPT.1");
        // The panel is hidden at this point in every row, so a panel seen at the end was brought
        // back by OPT.0 and is not left over from the opening.
        QVERIFY(control("FR_NOVA")->isHidden());
        choose("OPT.0");
        QVERIFY(control("G_PRESSPEU")->isHidden());
        QCOMPARE(!control("FR_NOVA")->isHidden(), panel);
    }

    void translated_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("option");
        QTest::newRow("Catalan") << 0 << "Pressupost"
                                 << "Descripció"
                                 << "Nova Línia";
        QTest::newRow("Spanish") << 1 << "Presupuesto"
                                 << "Descripción"
                                 << "Nueva Línea";
        QTest::newRow("English") << 2 << "Quote"
                                 << "Description"
                                 << "New Line";
    }
    void translated() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, column);
        QFETCH(QString, option);
        // Set before opening, as the captions are taken while the window is built. The lines'
        // column 4 and the footer's column 1 share one expected caption.
        IdiomaActual = language;
        addQuote(1, "A0001");
        open(1);
        QCOMPARE(editor()->windowTitle(), caption);
        QCOMPARE(control<platform::DataGrid>("G_PRESSLIN")->columnCaption(4), column);
        QCOMPARE(control<platform::DataGrid>("G_PRESSPEU")->columnCaption(1), column);
        QCOMPARE(control<QRadioButton>("OPT.0")->text(), option);
    }

    void closingFromTheNumberBox_data() {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("kept");
        // The quote opens as number 1. With 9 typed, row 1 must be gone and row 9 present after
        // closing; with 5, which is taken, row 1 stays and row 5 is untouched.
        QTest::newRow("a free number") << 9 << 9;
        QTest::newRow("another quote's number") << 5 << 1;
    }
    // Closing the window from the number box leaves the box first: a free
    // number is taken before the closing stores the quote under it; a number
    // refused is dropped and the quote keeps its own. No other quote's row or
    // lock is touched.
    void closingFromTheNumberBox() {
        QFETCH(int, typed);
        QFETCH(int, kept);
        addQuote(1);
        addQuote(5);
        open(1, Obertura::Nou);
        // Has to come before typing, because the number box of a new quote is not editable until a
        // customer has been picked.
        pickCustomer("A0001");
        TypeInto(box("TXT_NUMALB_PC"), QString::number(typed));
        // A line under the number the quote keeps, so that the closing keeps it.
        addLine(kept, 1, 21, 10);
        close();
        QVERIFY(header(kept, "NUMALB_PC").isValid());
        // Validity stands for the existence of the row. For the free number this proves a move
        // rather than a copy: 9 exists and 1 no longer does.
        QCOMPARE(header(1, "NUMALB_PC").isValid(), kept == 1);
        QVERIFY(header(5, "NUMALB_PC").isValid());
        for (int number : {1, 5, 9})
            QCOMPARE(lockHolder(number), QString());
    }

    // The failure reaches the opener unshown; the opener's handler shows it once.
    void aQuoteGoneSinceTheListWasReadDoesNotOpen() {
        ScriptedDialogs boxes;
        // This test does not go through open(), so it takes the lock by hand, as the list would.
        // No header 8 is seeded, which makes the opening fail after the lock is held.
        BloquejarPerTipus_Document(TipusPressupost, "8");
        std::optional<platform::AppError> failure;
        try {
            ObrirFormulari<F_Pressupost>(8, Obertura::Edicio);
        } catch (const platform::AppError& e) {
            failure = e;
        }
        QVERIFY(failure);
        // Runs pending deleteLater calls now. No event loop turns between the failure and the
        // check, so a window waiting for its deletion could otherwise still count as loaded.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormulariCarregat("F_Pressupost"));
        QCOMPARE(boxes.count(), 0);
        MostrarFallada(*failure);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("3021 - El document ja no existeix."));
        // The failed opening must give back the lock that was taken for it, or number 8 would stay
        // blocked with no window to release it.
        QCOMPARE(lockHolder(8), QString());
    }

    void deletingALine_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("current"); // the grid's row afterwards
        QTest::addColumn<bool>("closed");
        QTest::newRow("an open line") << 2 << true << QStringList{"1", "3"} << 1 << false;
        QTest::newRow("the last line") << 3 << true << QStringList{"1", "2"} << 1 << false;
        QTest::newRow("cancelled") << 2 << false << QStringList{"1", "2", "3"} << 1 << false;
        // The answer is OK and the question is asked as usual, but an accepted line is kept, so
        // all three lines remain and row 0 stays current.
        QTest::newRow("an accepted line") << 1 << true << QStringList{"1", "2", "3"} << 0 << false;
    }
    void deletingALine() {
        QFETCH(int, line);
        QFETCH(bool, answer);
        QFETCH(QStringList, left);
        QFETCH(int, current);
        QFETCH(bool, closed);
        addQuote(2, "A0001");
        addLine(2, 1, 21, 100, true);
        addLine(2, 2, 10, 50);
        addLine(2, 3, 21, 10);
        open(2);
        auto* lines = control<platform::DataGrid>("G_PRESSLIN");
        lines->setCurrentIndex(lines->model()->index(line - 1, 3));
        QList<dialogs::Message> asked;
        // Starts true so that the later check can pass only if the responder really ran and found
        // no transaction open.
        bool transactionAtQuestion = true;
        dialogs::setResponder([&](const dialogs::Message& m) {
            asked << m;
            transactionAtQuestion = TransaccioOberta();
            return answer ? dialogs::Ok : dialogs::Cancel;
        });
        QTest::mouseClick(control<QPushButton>("B_EsborrarLinia"), Qt::LeftButton);
        // The responder holds references to local variables, so it must be removed before the
        // function returns. It goes straight after the click, ahead of the checks, because a
        // failed check returns early.
        dialogs::setResponder({});
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QString("Segur d'esborrar la línia %1 ?").arg(line));
        QCOMPARE(asked[0].title, QString("Pelvanor"));
        QCOMPARE(asked[0].buttons, int(dialogs::Ok | dialogs::Cancel));
        QCOMPARE(asked[0].icon, dialogs::Icon::None);
        // The question comes before the transaction starts, so no transaction stays open while the
        // user makes up their mind.
        QVERIFY(!transactionAtQuestion);
        QVERIFY(!TransaccioOberta());
        QStringList stored;
        for (const QVariantList& row :
             Connexio.selectRows("SELECT LIN_PL FROM PRESSUPOSTLIN ORDER BY LIN_PL"))
            stored << row[0].toString();
        QCOMPARE(stored, left);
        QCOMPARE(lines->model()->rowCount(), left.size());
        // The recordset counts its position from 1 and the grid its rows from 0.
        QCOMPARE(editor()->RecordsetLinies()->absolutePosition() - 1, current);
        // The footer is rebuilt from the lines left, whatever the answer.
        const double base21 = 100 + (left.contains("3") ? 10 : 0);
        const double base10 = left.contains("2") ? 50 : 0;
        QCOMPARE(
            Connexio.scalar("SELECT BASE_PP FROM PRESSUPOSTPEU WHERE PORC_IVA_PP = 21").toDouble(),
            base21);
        QCOMPARE(
            Connexio.scalar("SELECT COUNT(*) FROM PRESSUPOSTPEU WHERE PORC_IVA_PP = 10").toInt(),
            base10 > 0 ? 1 : 0);
        const double total = base21 * 1.21 + base10 * 1.1;
        QCOMPARE(box("TXT_IMPORT_PC")->text(), QLocale().toString(total, 'f', 2));
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), base10 > 0 ? 2 : 1);
        QCOMPARE(control<QCheckBox>("CHK_ESTAT_PC")->isChecked(), closed);
    }

    // The last open line goes while the others are accepted: the quote
    // closes, the panel hides and the lines no longer move.
    void deletingTheLastOpenLineClosesTheQuote() {
        addQuote(2, "A0001");
        addLine(2, 1, 21, 100, true);
        addLine(2, 2, 21, 50);
        open(2);
        QVERIFY(!control("FR_NOVA")->isHidden());
        auto* lines = control<platform::DataGrid>("G_PRESSLIN");
        lines->setCurrentIndex(lines->model()->index(1, 3));
        ScriptedDialogs boxes;
        QTest::mouseClick(control<QPushButton>("B_EsborrarLinia"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(control<QCheckBox>("CHK_ESTAT_PC")->isChecked());
        QVERIFY(control("FR_NOVA")->isHidden());
        QVERIFY(!control("B_AMUNT")->isEnabled());
        QVERIFY(!control("B_AVALL")->isEnabled());
        close();
        // Read after closing, so both the closed state and the total, 100 * 1.21, have reached the
        // stored header and are not just on screen.
        QCOMPARE(header(2, "ESTAT_PC").toInt(), -1);
        QCOMPARE(header(2, "IMPORT_PC").toDouble(), 121.0);
    }

    // A footer that cannot be rebuilt (a VAT % that no VAT type has) undoes
    // the delete with it; the window shows what is stored.
    void aFailedDeleteIsUndone() {
        addQuote(2, "A0001");
        addLine(2, 1, 21, 100);
        addLine(2, 2, 7, 50);
        open(2);
        auto* lines = control<platform::DataGrid>("G_PRESSLIN");
        // The line at 21 % is the one deleted. The line at 7 % is left for the rebuild, which
        // fails after the delete has been carried out, so two stored lines prove that it was
        // rolled back.
        lines->setCurrentIndex(lines->model()->index(0, 3));
        ScriptedDialogs boxes;
        QTest::mouseClick(control<QPushButton>("B_EsborrarLinia"), Qt::LeftButton);
        // The first box is the delete question, the second the failure.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QCOMPARE(boxes.last().buttons, int(dialogs::Ok));
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QVERIFY(!TransaccioOberta());
        QCOMPARE(count("PRESSUPOSTLIN", "NUMALB_PL", 2), 2);
        QCOMPARE(lines->model()->rowCount(), 2);
        QCOMPARE(count("PRESSUPOSTPEU", "NUMALB_PP", 2), 0);
        QCOMPARE(box("TXT_IMPORT_PC")->text(), QString());
    }

    void revaluing_data() {
        QTest::addColumn<double>("vat");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("shown");
        // Both lines are at 21 % and share one footer row: (1000 + 500) * 1.21 = 1815.
        QTest::newRow("rebuilt") << 21.0 << "1.815,00"
                                 << "";
        QTest::newRow("failed") << 7.0 << ""
                                << "13 - Type mismatch";
    }
    void revaluing() {
        QFETCH(double, vat);
        QFETCH(QString, total);
        QFETCH(QString, shown);
        addQuote(2, "A0001");
        addLine(2, 1, 21, 1000);
        addLine(2, 2, vat, 500);
        open(2);
        // The typed article is a marker: after a failure the box must be empty, which shows that
        // the window was reloaded from what is stored.
        TypeInto(box("TXT_ARTICLE_PL"), "VAR");
        ScriptedDialogs boxes;
        QTest::mouseClick(control<QPushButton>("B_VALORAR"), Qt::LeftButton);
        QCOMPARE(box("TXT_IMPORT_PC")->text(), total);
        QCOMPARE(boxes.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(boxes.last().text, shown);
            QCOMPARE(boxes.last().icon, dialogs::Icon::None);
            QCOMPARE(box("TXT_ARTICLE_PL")->text(), QString());
        }
        QCOMPARE(count("PRESSUPOSTPEU", "NUMALB_PP", 2), shown.isEmpty() ? 1 : 0);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), shown.isEmpty() ? 1 : 0);
        close();
        QCOMPARE(header(2, "IMPORT_PC").toDouble(), shown.isEmpty() ? 1815.0 : 0.0);
    }

    void theDateIsSavedWhenLeft() {
        addQuote(2, "A0001");
        open(2);
        auto* date = control<QDateEdit>("DT_DATA_PC");
        // The focus has to be in the date box before the date changes, because the save is tied to
        // leaving it. The stored date is read while the window is still open, so the closing
        // cannot be what saved it.
        date->setFocus();
        date->setDate(QDate(2026, 4, 15));
        box("TXT_OBSR_PC")->setFocus();
        QCOMPARE(header(2, "DATA_PC").toString(), QString("2026-04-15"));
    }

    void theClosedMark() {
        addQuote(2, "A0001");
        addLine(2, 1, 21, 10);
        open(2);
        auto* mark = control<QCheckBox>("CHK_ESTAT_PC");
        QTest::mouseClick(mark, Qt::LeftButton);
        QVERIFY(control("FR_NOVA")->isHidden());
        QVERIFY(!control("B_AMUNT")->isEnabled());
        // Open again: the panel comes back, the move buttons stay disabled.
        QTest::mouseClick(mark, Qt::LeftButton);
        QVERIFY(!control("FR_NOVA")->isHidden());
        QVERIFY(!control("B_AVALL")->isEnabled());
        // The third click leaves the quote closed again, so the -1 read after closing is the last
        // state and not the one it was opened with.
        QTest::mouseClick(mark, Qt::LeftButton);
        close();
        QCOMPARE(header(2, "ESTAT_PC").toInt(), -1);
    }

    void theArticlePickerFillsTheEntryPanel() {
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, ACTIU_ART) "
                         "VALUES ('TAULA', 'Taula de roure', -1)");
        addQuote(2, "A0001");
        open(2);
        QTest::mouseClick(control<QPushButton>("B_ARTICLESM"), Qt::LeftButton);
        QWidget* picker = FormulariObert("F_ArticlesMCS");
        QVERIFY(picker);
        QTest::mouseClick(picker->findChild<QPushButton*>("B_Filtre"), Qt::LeftButton);
        auto* grid = picker->findChild<platform::DataGrid*>();
        // Taken after the filter has filled the grid; before that, row 0 may not exist and its
        // rectangle would be empty. The rectangle is in viewport coordinates, hence the clicks on
        // the viewport.
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::qWait(0);
        QCOMPARE(box("TXT_ARTICLE_PL")->text(), QString("TAULA"));
        // The focus may come back to the article box only after the picker has gone, so this check
        // retries for a while instead of looking once.
        QTRY_COMPARE(FocusedWidget(), box("TXT_ARTICLE_PL"));
    }
};

QTEST_MAIN(TestEditorPressupost)
#include "tst_editorpressupost.moc"
