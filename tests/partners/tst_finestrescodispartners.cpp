// Engines: SQLite and PostgreSQL
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/DestiSeleccio.h"
#include "core_ui/F_TaulaCodis.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Cerca.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

// Stands in for a customer or supplier window: the boxes a pick writes into.
class Caller : public Formulari {
    Q_OBJECT
public:
    // The name given to Formulari is the one FormulariCarregat later looks for, so it must match
    // the real window's name. The boxes are children of the window and are destroyed with it.
    Caller(const char* name, std::initializer_list<const char*> boxes)
        : Formulari(QString::fromLatin1(name)) {
        for (const char* box : boxes)
            (new QLineEdit(this))->setObjectName(QString::fromLatin1(box));
    }
    // Gives null for a name that was not passed to the constructor, and text() would then
    // dereference it, so a test must list each box it reads.
    QLineEdit* box(const char* name) const {
        return findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return box(name)->text(); }
    // Where its button hands the table a pick: a code box and the town's box
    // (none: the code only).
    DestiSeleccio<CodiTriat> into(const char* code, const char* town = nullptr) {
        // Without a town the second box is null, and a pick then has just the code box to write
        // into.
        return DestiCodi(this, box(code), town ? box(town) : nullptr);
    }
};

// Drives the same window class, F_TaulaCodis, through three menu items: postal codes, payment
// forms and terms. The tests send mouse and key events to the grid and its buttons, then compare
// what the grid shows with what the database holds. Most are table-driven, with the item column
// choosing the menu entry. As in any Qt Test class, init and cleanup surround every data row, so
// each one gets new data and newly opened windows.
class TestFinestresCodisPartners : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // The Latin-1 bytes are a temporary that lives until the call ends, so the pointer is good for
    // the duration of the call and no longer.
    static F_TaulaCodis* open(const QString& item) {
        return OpenFromMenu<F_TaulaCodis>(item.toLatin1().constData());
    }
    static QModelIndex cell(F_TaulaCodis* window, int row, int column) {
        return window->graella()->model()->index(row, column);
    }
    // The grid row that shows the code (and the town, when one is given).
    static int rowOf(F_TaulaCodis* window, const QString& code, const QVariant& town = {}) {
        const platform::RecordsetModel* model = window->graella()->recordsetModel();
        // Stops at recordCount, which leaves out the empty row for new entries at the bottom. An
        // invalid town matches any row of the code, while a valid but empty one finds the row
        // whose Null town shows as no text. The first match wins.
        for (int row = 0; row < window->RecordsetLlista()->recordCount(); ++row)
            if (model->index(row, 0).data().toString() == code &&
                (!town.isValid() || model->index(row, 1).data().toString() == town.toString()))
                return row;
        // Callers that index with the result need a code that exists; deleteButton checks for this
        // value first.
        return -1;
    }
    static QString currentCode(F_TaulaCodis* window) {
        return cell(window, window->graella()->currentIndex().row(), 0).data().toString();
    }
    static void doubleClick(F_TaulaCodis* window, int row) {
        platform::DataGrid* grid = window->graella();
        // visualRect answers in viewport coordinates, which is why the clicks go to the viewport
        // and not to the grid. The row has to be within the visible part of the grid.
        const QPoint at = grid->visualRect(cell(window, row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Starts typing in a given cell. Keys go to whatever widget has the focus, so the window must
    // be active and the grid focused before the cell is made current. QVERIFY returns from the
    // enclosing function on failure, which is why this helper returns void.
    static void type(F_TaulaCodis* window, int row, int column, const QString& text) {
        platform::DataGrid* grid = window->graella();
        ActivarFormulari(window);
        // Until the window is active, QApplication::focusWidget() can be null and the key clicks
        // would have no target.
        QVERIFY(QTest::qWaitForWindowActive(grid->window()));
        grid->setFocus();
        grid->setCurrentIndex(cell(window, row, column));
        typeHere(text);
    }
    static void typeHere(const QString& text) {
        // The focus widget is looked up again for each character: the first key opens the cell's
        // editor, which takes the focus, and the rest must go there. Characters outside Latin-1
        // would become 0, so the typed texts keep to plain letters and digits.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void clickHeader(F_TaulaCodis* window, int column) {
        QHeaderView* header = window->graella()->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    static int count(const QString& sql) { return Connexio.scalar(sql).toInt(); }

private slots:
    void init() {
        folder_ = StartRecordDesk();
        // The two rows of 08001 differ by town alone, and Lleida is shared by two codes, so
        // neither column identifies a row by itself.
        Connexio.execute("INSERT INTO CP (CP_CP, LOCALITAT_CP, PROVINCIA_CP) VALUES "
                         "('08001', NULL, 'Barcelona'), ('08001', 'Barcelona', 'Barcelona'), "
                         "('17001', 'Girona', 'Girona'), ('25001', 'Lleida', 'Lleida'), "
                         "('25002', 'Lleida', 'Lleida')");
        // Puts 17001 in use, the one postal code here that must resist deletion.
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, CP_EMP) VALUES ('B1', '17001')");
        Connexio.execute("INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES "
                         "('EF', 'Efectiu'), ('TR', 'Transferència'), ('XC', 'Xec')");
        // The three terms cover the three states of a form: TR exists, XX has no row among the
        // payment forms, and 90 has none at all. They also put TR in use and leave EF and XC free.
        Connexio.execute("INSERT INTO VENCIMENTS (CODI_VEN, DESCRIPCIO_VEN, DIES_VEN, "
                         "TERMINIS_VEN, FP_VEN) VALUES ('30', '30 dies', 30, 1, 'TR'), "
                         "('60', '60 dies', 60, 1, 'XX'), ('90', '90 dies', 90, 1, NULL)");
        ShowMainWindow();
    }
    void cleanup() {
        // Windows go before the folder, because their recordsets still read from the database that
        // is released with it.
        CloseEveryWindow();
        folder_.reset();
    }

    void deleteButton_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("town");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("left"); // what the table holds afterwards
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("currentAfter");
        // The user agrees, but the firm from init uses the code, so all five rows stay and the
        // same row remains current.
        QTest::newRow("postal code of a firm")
            << "M_CP"
            << "17001" << QVariant("Girona") << true << "Segur d'esborrar el Codi Postal 17001 ?"
            << "SELECT COUNT(*) FROM CP" << 5 << "17001";
        QTest::newRow("postal code cancelled")
            << "M_CP"
            << "25002" << QVariant("Lleida") << false << "Segur d'esborrar el Codi Postal 25002 ?"
            << "SELECT COUNT(*) FROM CP" << 5 << "25002";
        // A valid but empty town makes rowOf choose the Null row. One row of 08001 must be left,
        // and currentAfter is empty because the position is not compared here.
        QTest::newRow("postal code without a town")
            << "M_CP"
            << "08001" << QVariant("") << true << "Segur d'esborrar el Codi Postal 08001 ?"
            << "SELECT COUNT(*) FROM CP WHERE CP_CP = '08001'" << 1 << "";
        QTest::newRow("payment form of a term")
            << "M_FormesPagament"
            << "TR" << QVariant() << true << "Segur d'esborrar la forma de pagament TR ?"
            << "SELECT COUNT(*) FROM FORMES_PAGAMENT" << 3 << "TR";
        // EF is the first row, so after its deletion the row that followed it, TR, becomes
        // current.
        QTest::newRow("free payment form")
            << "M_FormesPagament"
            << "EF" << QVariant() << true << "Segur d'esborrar la forma de pagament EF ?"
            << "SELECT COUNT(*) FROM FORMES_PAGAMENT" << 2 << "TR";
        // XC has no row after it, so the current row falls back to the one before, TR, and not to
        // the empty new row.
        QTest::newRow("last payment form")
            << "M_FormesPagament"
            << "XC" << QVariant() << true << "Segur d'esborrar la forma de pagament XC ?"
            << "SELECT COUNT(*) FROM FORMES_PAGAMENT" << 2 << "TR";
        QTest::newRow("term cancelled")
            << "M_Venciments"
            << "60" << QVariant() << false << "Segur d'esborrar el Venciment 60 ?"
            << "SELECT COUNT(*) FROM VENCIMENTS" << 3 << "60";
        QTest::newRow("free term")
            << "M_Venciments"
            << "30" << QVariant() << true << "Segur d'esborrar el Venciment 30 ?"
            << "SELECT COUNT(*) FROM VENCIMENTS" << 2 << "60";
        QTest::newRow("last term")
            << "M_Venciments"
            << "90" << QVariant() << true << "Segur d'esborrar el Venciment 90 ?"
            << "SELECT COUNT(*) FROM VENCIMENTS" << 2 << "60";
    }
    void deleteButton() {
        QFETCH(QString, item);
        QFETCH(QString, code);
        QFETCH(QVariant, town);
        QFETCH(bool, ok);
        QFETCH(QString, question);
        QFETCH(QString, left);
        QFETCH(int, expected);
        QFETCH(QString, currentAfter);
        F_TaulaCodis* window = open(item);
        QVERIFY(window);
        const int row = rowOf(window, code, town);
        QVERIFY(row >= 0);
        // Column 1 is made current rather than the code's own column, so the button has to find
        // the code from the row.
        window->graella()->setCurrentIndex(cell(window, row, 1));
        ScriptedDialogs boxes;
        // The answer is queued ahead of the click, because the question comes up while the click
        // is being handled.
        boxes.answer(ok ? dialogs::Ok : dialogs::Cancel);
        QTest::mouseClick(window->botoEsborrar(), Qt::LeftButton);
        // One box means the question and nothing more: a code in use is left in place without a
        // second message.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(count(left), expected);
        // Cutting the query at WHERE counts the whole table, and one is added for the empty new
        // row. For the postal code without a town, the condition finds 1 row, the table holds 4,
        // and the grid must show 5.
        QCOMPARE(window->graella()->model()->rowCount(), count(left.section(" WHERE", 0, 0)) + 1);
        if (!currentAfter.isEmpty()) // where a Null town sorts differs between engines
            QCOMPARE(currentCode(window), currentAfter);
        // No override cursor may remain, whether the deletion went ahead, was refused or was
        // cancelled.
        QVERIFY(!QApplication::overrideCursor());
    }

    void deleteOnAnEmptyTableAsksNothing_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::newRow("postal codes") << "M_CP"
                                      << "CP";
        QTest::newRow("payment forms") << "M_FormesPagament"
                                       << "FORMES_PAGAMENT";
        QTest::newRow("terms") << "M_Venciments"
                               << "VENCIMENTS";
    }
    void deleteOnAnEmptyTableAsksNothing() {
        QFETCH(QString, item);
        QFETCH(QString, table);
        // Emptied before the window opens, so the grid is loaded with no records and offers just
        // its new row.
        Connexio.execute("DELETE FROM " + table);
        F_TaulaCodis* window = open(item);
        // No answer is queued, since no box is expected; the object is here to count.
        ScriptedDialogs boxes;
        QTest::mouseClick(window->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void aRepeatedOrEmptyCodeIsRefused_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("table");
        // A carriage return in the typed text stands for Enter, which moves to the next cell. Both
        // parts are needed: a known code with another town would be accepted, and 'girona' also
        // checks that case is ignored.
        QTest::newRow("postal code and town again") << "M_CP" << 0 << "17001\rgirona"
                                                    << "CP";
        // Typing starts in column 1, so the row has a town but its code is left empty.
        QTest::newRow("postal code empty") << "M_CP" << 1 << "Vic"
                                           << "CP";
        QTest::newRow("payment form again") << "M_FormesPagament" << 0 << "ef"
                                            << "FORMES_PAGAMENT";
        QTest::newRow("payment form empty") << "M_FormesPagament" << 1 << "Rebut"
                                            << "FORMES_PAGAMENT";
        QTest::newRow("term again") << "M_Venciments" << 0 << "30"
                                    << "VENCIMENTS";
        QTest::newRow("term empty") << "M_Venciments" << 1 << "Sense codi"
                                    << "VENCIMENTS";
    }
    void aRepeatedOrEmptyCodeIsRefused() {
        QFETCH(QString, item);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, table);
        const int before = count("SELECT COUNT(*) FROM " + table);
        F_TaulaCodis* window = open(item);
        ScriptedDialogs boxes;
        // Rows count from 0, so the record count is the index of the new row: with three payment
        // forms in rows 0 to 2, it is row 3.
        const int newRow = window->RecordsetLlista()->recordCount();
        // The part before the first carriage return, which is '17001' for the repeated postal code
        // and the whole text where there is no return.
        type(window, newRow, column, typed.section('\r', 0, 0));
        if (typed.contains('\r')) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typeHere(typed.section('\r', 1));
        }
        // Moving to another row is what makes the grid try to store the new one, and so what
        // brings up the refusal.
        window->graella()->setCurrentIndex(cell(window, 0, 0));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(count("SELECT COUNT(*) FROM " + table), before);
    }

    void sortirStoresTheCellBeingEdited_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("check");
        // Each check reads the column next to the code, which is where the second text is typed.
        QTest::newRow("postal code") << "M_CP"
                                     << "43001"
                                     << "SELECT LOCALITAT_CP FROM CP WHERE CP_CP = '43001'";
        QTest::newRow("payment form")
            << "M_FormesPagament"
            << "GI"
            << "SELECT DESCRIPCIO_FP FROM FORMES_PAGAMENT WHERE ID_FP = 'GI'";
        QTest::newRow("term") << "M_Venciments"
                              << "120"
                              << "SELECT DESCRIPCIO_VEN FROM VENCIMENTS WHERE CODI_VEN = '120'";
    }
    void sortirStoresTheCellBeingEdited() {
        QFETCH(QString, item);
        QFETCH(QString, code);
        QFETCH(QString, check);
        // QPointer turns null when the window is destroyed, which lets the test wait for the
        // closing without touching a dead object.
        QPointer<F_TaulaCodis> window = open(item);
        type(window, window->RecordsetLlista()->recordCount(), 0, code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter moves on like Tab
        typeHere("Nou");
        // Guards the point of the test: had the editor already closed, the text would have been
        // committed before the button was clicked.
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget())); // still in the cell
        QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        // The window is not gone as soon as the click returns, so this keeps running the event
        // loop until the pointer is null or the wait times out.
        QTRY_VERIFY(!window);
        // Finding 'Nou' in the table shows that leaving saved both the open cell and the row it
        // belongs to.
        QCOMPARE(Connexio.scalar(check).toString(), QString("Nou"));
    }

    // Payment forms typed one after the other by keyboard: the description
    // is the last cell typed into, so Tab or Enter from it stores the row and
    // the next code typed begins the next row, the check boxes after it left
    // to the mouse.
    void formsTypedOneAfterTheOther_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void formsTypedOneAfterTheOther() {
        QFETCH(int, key);
        F_TaulaCodis* window = open("M_FormesPagament");
        type(window, window->RecordsetLlista()->recordCount(), 0, "TG");
        // The key comes before each text, so the sequence is TG, key, Targeta, key, GI, key, Gir.
        // The key after Targeta must both store the first row and land on the code cell of the
        // next.
        for (const char* text : {"Targeta", "GI", "Gir"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            typeHere(text);
        }
        // The second row still needs its own key, as nothing typed after Gir would store it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(Connexio
                     .selectRows("SELECT ID_FP, DESCRIPCIO_FP FROM FORMES_PAGAMENT WHERE ID_FP IN "
                                 "('TG', 'GI') ORDER BY ID_FP")
                     .size(),
                 2);
        QCOMPARE(Connexio.scalar("SELECT DESCRIPCIO_FP FROM FORMES_PAGAMENT WHERE ID_FP = 'TG'")
                     .toString(),
                 QString("Targeta"));
        QCOMPARE(Connexio.scalar("SELECT DESCRIPCIO_FP FROM FORMES_PAGAMENT WHERE ID_FP = 'GI'")
                     .toString(),
                 QString("Gir"));
        const platform::DataGrid* grid = window->graella();
        // After the last key the cursor waits in the code cell of a further empty row, ready for a
        // third form.
        QCOMPARE(grid->currentIndex(), cell(window, grid->recordsetModel()->newRow(), 0));
    }

    void checkBoxesReachTheTable() {
        F_TaulaCodis* window = open("M_FormesPagament");
        platform::DataGrid* grid = window->graella();
        const int row = rowOf(window, "TR");
        // Column 2 is the other check box column; the clicks below go to column 3, whose value is
        // stored in COMPTE_CLI_FP.
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Compte Emisor"));
        ActivarFormulari(window);
        const QRect box = grid->visualRect(cell(window, row, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center()); // centred
        // The tick shows in the grid at once, though the table does not have it yet.
        QCOMPARE(cell(window, row, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The left edge of the cell is no check box.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.topLeft() + QPoint(3, 3));
        QCOMPARE(cell(window, row, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // A ticked box is stored as -1. Nothing is found yet, because the change waits until the
        // row is left.
        QCOMPARE(count("SELECT COUNT(*) FROM FORMES_PAGAMENT WHERE COMPTE_CLI_FP = -1"), 0);
        grid->setCurrentIndex(cell(window, rowOf(window, "EF"), 0)); // the row is left
        QCOMPARE(count("SELECT COUNT(*) FROM FORMES_PAGAMENT WHERE COMPTE_CLI_FP = -1 AND "
                       "ID_FP = 'TR'"),
                 1);
    }

    void theDropDownStoresTheCodeAndShowsTheDescription() {
        F_TaulaCodis* window = open("M_Venciments");
        platform::DataGrid* grid = window->graella();
        const int row = rowOf(window, "30");
        // The table stores TR in this column and the grid shows the description that belongs to
        // it.
        QCOMPARE(cell(window, row, 4).data().toString(), QString("Transferència"));
        // A code that no payment form has is shown as it is stored.
        QCOMPARE(cell(window, rowOf(window, "60"), 4).data().toString(), QString("XX"));
        // A term without a form shows an empty cell, unlike the unknown code above.
        QCOMPARE(cell(window, rowOf(window, "90"), 4).data().toString(), QString());

        ActivarFormulari(window);
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        grid->setFocus();
        grid->setCurrentIndex(cell(window, row, 4));
        // Opens the cell's editor directly; the combo box does not exist until then, so it has to
        // be looked up after this call.
        grid->edit(cell(window, row, 4));
        auto* combo = grid->findChild<platform::DataCombo*>();
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QString("Transferència"));
        QCOMPARE(combo->count(), 3); // by description: Efectiu, Transferència, Xec
        QCOMPARE(combo->itemText(0), QString("Efectiu"));
        combo->setCurrentIndex(2);
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the test emits it to complete the pick.
        emit combo->activated(2);
        QCOMPARE(cell(window, row, 4).data().toString(), QString("Xec"));
        // After this call the database holds the new code although the current row has not
        // changed, so the next check need not move away first.
        QVERIFY(grid->writePending());
        QCOMPARE(Connexio.scalar("SELECT FP_VEN FROM VENCIMENTS WHERE CODI_VEN = '30'").toString(),
                 QString("XC"));

        // A header click sorts by the stored code, not by the description.
        clickHeader(window, 4);
        QVERIFY(window->RecordsetLlista()->sql().endsWith(" ORDER BY FP_VEN"));
    }

    void aFormAddedMeanwhileShowsAtTheNextOpening() {
        F_TaulaCodis* window = open("M_Venciments");
        // Added behind the back of the open window, whose list was already loaded.
        Connexio.execute(
            "INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES ('RB', 'Rebut')");
        window->graella()->edit(cell(window, 0, 4));
        // Still the three forms from init: opening the drop-down does not read them again.
        QCOMPARE(window->graella()->findChild<platform::DataCombo*>()->count(), 3);
        CloseNow(window);
        window = open("M_Venciments");
        window->graella()->edit(cell(window, 0, 4));
        // A newly opened window loads the list afresh, giving the three forms and RB.
        QCOMPARE(window->graella()->findChild<platform::DataCombo*>()->count(), 4);
    }

    void rightClickOpensTheSearch_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("searches");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QStringList>("fields"); // the text columns offered
        QTest::newRow("payment forms")
            << "M_FormesPagament"
            << "FORMES_PAGAMENT" << true << false << QStringList{"ID_FP", "DESCRIPCIO_FP"};
        // The field list is left empty because the test returns before comparing it when the table
        // has no rows.
        QTest::newRow("payment forms, empty table")
            << "M_FormesPagament"
            << "FORMES_PAGAMENT" << true << true << QStringList{};
        // The form is offered by its stored field, FP_VEN, even though the grid displays a
        // description there.
        QTest::newRow("terms") << "M_Venciments"
                               << "VENCIMENTS" << true << false
                               << QStringList{"CODI_VEN", "DESCRIPCIO_VEN", "FP_VEN"};
        QTest::newRow("terms, empty table") << "M_Venciments"
                                            << "VENCIMENTS" << true << true << QStringList{};
        // Postal codes have no search on the right button, so this row expects the click to open
        // nothing.
        QTest::newRow("postal codes") << "M_CP"
                                      << "CP" << false << false << QStringList{};
    }
    void rightClickOpensTheSearch() {
        QFETCH(QString, item);
        QFETCH(QString, table);
        QFETCH(bool, searches);
        QFETCH(bool, empty);
        QFETCH(QStringList, fields);
        if (empty) // the search opens on an empty table too
            Connexio.execute("DELETE FROM " + table);
        F_TaulaCodis* window = open(item);
        QWidget* viewport = window->graella()->viewport();
        // A left click comes first to show that the search belongs to the right button alone.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->rect().center());
        QVERIFY(!FormulariCarregat("F_Cerca"));
        QTest::mouseClick(viewport, Qt::RightButton, {}, viewport->rect().center());
        QCOMPARE(FormulariCarregat("F_Cerca"), searches);
        if (!searches)
            return;
        auto* search = qobject_cast<F_Cerca*>(FormulariObert("F_Cerca"));
        QCOMPARE(search->camps()->currentIndex(), 0);
        // It searches the window clicked.
        platform::Recordset* rows = window->RecordsetLlista();
        // Checked beforehand, so that the filter found later can have come from nothing but the
        // search button.
        QVERIFY(!rows->isFiltered());
        search->text()->setText("no such text");
        QTest::mouseClick(search->botoCerca(), Qt::LeftButton);
        // On an empty table the count below is 0 with or without a search, so the filter itself is
        // what proves the search reached this window.
        QVERIFY(rows->isFiltered());
        QCOMPARE(rows->recordCount(), 0);
        if (empty)
            return;
        QStringList offered; // by the fields the entries stand for
        // Upper-cased because PostgreSQL folds unquoted column names to lower case, while the
        // expected names are in capitals.
        for (int i = 0; i < search->camps()->count(); ++i)
            offered << search->camps()->itemData(i).toString().toUpper();
        QCOMPARE(offered, fields);
    }

    void twoHeaderClicksKeepOnlyTheSecondOrder_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("second");
        // Postal codes open sorted by town and end sorted by code, so the final order cannot be
        // mistaken for the opening one.
        QTest::newRow("postal codes") << "M_CP"
                                      << "LOCALITAT_CP"
                                      << "CP_CP";
        QTest::newRow("payment forms") << "M_FormesPagament"
                                       << "ID_FP"
                                       << "ID_FP";
        QTest::newRow("terms") << "M_Venciments"
                               << "CODI_VEN"
                               << "CODI_VEN";
    }
    void twoHeaderClicksKeepOnlyTheSecondOrder() {
        QFETCH(QString, item);
        QFETCH(QString, opening);
        QFETCH(QString, second);
        F_TaulaCodis* window = open(item);
        QVERIFY(window->RecordsetLlista()->sql().endsWith(" ORDER BY " + opening));
        // For forms and terms the opening order is already by code, so this click on another
        // column is needed for the second click to have something to replace.
        clickHeader(window, 1);
        clickHeader(window, 0);
        const QString sql = window->RecordsetLlista()->sql();
        // A second click has to replace the clause; adding to the earlier one would leave two in
        // the statement.
        QCOMPARE(sql.count("ORDER BY"), 1);
        QVERIFY2(sql.endsWith(" ORDER BY " + second), qPrintable(sql));
        QVERIFY(window->graella()->allowAddNew()); // the rights applied again
        QVERIFY(window->graella()->isVisible());
    }

    void consultOnly_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("picked");
        QTest::newRow("postal codes") << "M_CP"
                                      << "F_Proveidor"
                                      << "TXT_CP_PRO"
                                      << "TXT_LOCALITAT_PRO"
                                      << "17001";
        QTest::newRow("payment forms") << "M_FormesPagament"
                                       << ""
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("terms") << "M_Venciments"
                               << "F_Client"
                               << "TXT_VENCIMENT_CLI"
                               << ""
                               << "30";
    }
    void consultOnly() {
        QFETCH(QString, item);
        QFETCH(QString, caller);
        QFETCH(QString, box);
        QFETCH(QString, town);
        QFETCH(QString, picked);
        // Set before the window opens, so that it starts with consult rights. Both are set for
        // every item, including payment forms.
        Permis_CP = "C";
        Permis_Venciments = "C";
        Caller* target = nullptr;
        if (!caller.isEmpty()) {
            // The town box is created for the customer too, where the terms do not use it. The
            // constructor copies the names into QStrings, so passing temporaries is enough.
            target = new Caller(caller.toLatin1().constData(),
                                {box.toLatin1().constData(), "TXT_LOCALITAT_PRO"});
            target->Mostrar();
        }
        QPointer<F_TaulaCodis> window = open(item);
        if (target)
            window->TriarPer(
                target->into(qPrintable(box), town.isEmpty() ? nullptr : qPrintable(town)));
        QVERIFY(!window->botoEsborrar()->isEnabled());
        QVERIFY(!window->graella()->allowAddNew());
        QVERIFY(!window->graella()->allowUpdate());
        // Besides the grid's own switches, the cells of existing rows must report themselves as
        // not editable.
        QVERIFY(!(cell(window, 0, 1).flags() & Qt::ItemIsEditable));
        if (!target)
            return;
        // Picking a code needs no right to change the table, so it must still work here.
        doubleClick(window, rowOf(window, picked));
        QTRY_VERIFY(!window);
        QCOMPARE(target->text(box.toLatin1().constData()), picked);
    }

    // The postal codes pick for the window that opened them while it is
    // loaded; a pick for nobody, or for a window closed meanwhile, writes
    // nothing and closes the table only while a customer, supplier or firm
    // window is loaded.
    void postalCodePicker_data() {
        QTest::addColumn<bool>("forTheSupplier");
        QTest::addColumn<bool>("supplierClosed");
        QTest::addColumn<bool>("customerLoaded");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("town");
        // The columns are: picking for the supplier, supplier closed, customer loaded, and whether
        // the table closes. This is the one row in which something is written.
        QTest::newRow("the supplier's shipping code") << true << false << false << true << "25002"
                                                      << "Lleida";
        // The supplier window is open but was not named as the target, so its boxes stay empty
        // while its presence alone lets the table close.
        QTest::newRow("for nobody, a caller loaded") << false << false << false << true << ""
                                                     << "";
        QTest::newRow("for a supplier closed meanwhile, a customer loaded")
            << true << true << true << true << ""
            << "";
        // Nothing remains to return to, so the double click leaves the table open.
        QTest::newRow("for a supplier closed meanwhile, no caller loaded")
            << true << true << false << false << ""
            << "";
        QTest::newRow("for nobody, no caller loaded") << false << true << false << false << ""
                                                      << "";
    }
    void postalCodePicker() {
        QFETCH(bool, forTheSupplier);
        QFETCH(bool, supplierClosed);
        QFETCH(bool, customerLoaded);
        QFETCH(bool, closes);
        QFETCH(QString, code);
        QFETCH(QString, town);
        // The supplier has two pairs of code and town boxes, so the test can tell whether the pick
        // went into the pair asked for.
        auto* supplier = new Caller("F_Proveidor", {"TXT_CP_PRO", "TXT_LOCALITAT_PRO",
                                                    "TXT_CP_ENV_PRO", "TXT_LOCALITAT_ENV_PRO"});
        supplier->Mostrar();
        if (customerLoaded)
            (new Caller("F_Client", {"TXT_CP_CLI"}))->Mostrar();
        QPointer<F_TaulaCodis> window = open("M_CP");
        if (forTheSupplier)
            window->TriarPer(supplier->into("TXT_CP_ENV_PRO", "TXT_LOCALITAT_ENV_PRO"));
        if (supplierClosed) {
            TancarFormulari(supplier);
            // The supplier must be fully unloaded before the double click, or the pick would still
            // find its target.
            QTRY_VERIFY(!FormulariCarregat("F_Proveidor"));
        }
        doubleClick(window, rowOf(window, "25002"));
        QTest::qWait(0);
        // Windows deleted with deleteLater go when this event is delivered, so it is sent by hand.
        // A retrying check would not do, because some rows expect the window to remain and need a
        // definite moment to look.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.isNull(), closes);
        // The supplier no longer exists in these rows, so its boxes must not be read.
        if (supplierClosed)
            return;
        QCOMPARE(supplier->text("TXT_CP_ENV_PRO"), code);
        QCOMPARE(supplier->text("TXT_LOCALITAT_ENV_PRO"), town);
        // The supplier's other code box must be untouched by a pick meant for the shipping one.
        QCOMPARE(supplier->text("TXT_CP_PRO"), QString());
    }

    // The terms pick the code alone, and stay open after a pick for nobody.
    void termPicker_data() {
        QTest::addColumn<bool>("forTheCustomer");
        QTest::addColumn<bool>("customerClosed");
        QTest::addColumn<bool>("closes");
        QTest::newRow("the customer's term") << true << false << true;
        // The customer is loaded here as well, yet the table stays open, where the postal codes
        // would have closed.
        QTest::newRow("for nobody") << false << false << false;
        QTest::newRow("for a customer closed meanwhile") << true << true << false;
    }
    void termPicker() {
        QFETCH(bool, forTheCustomer);
        QFETCH(bool, customerClosed);
        QFETCH(bool, closes);
        // The second box is there to prove that it is left alone.
        auto* customer = new Caller("F_Client", {"TXT_VENCIMENT_CLI", "NO_DESCRIPCIO_VEN"});
        customer->Mostrar();
        QPointer<F_TaulaCodis> window = open("M_Venciments");
        if (forTheCustomer)
            window->TriarPer(customer->into("TXT_VENCIMENT_CLI"));
        if (customerClosed) {
            TancarFormulari(customer);
            QTRY_VERIFY(!FormulariCarregat("F_Client"));
        }
        doubleClick(window, rowOf(window, "60"));
        QTest::qWait(0);
        // As with the postal codes, pending deletions are delivered before asking whether the
        // window is gone.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.isNull(), closes);
        if (customerClosed)
            return;
        // In the rows that get this far, the window closes exactly when a pick was written, so
        // closes also tells which text to expect.
        QCOMPARE(customer->text("TXT_VENCIMENT_CLI"), closes ? QString("60") : QString());
        QCOMPARE(customer->text("NO_DESCRIPCIO_VEN"), QString()); // the code only
    }

    void shownInTheUsersLanguage_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lastColumn");
        // Language 0 is Catalan, 1 Spanish and 2 English. The last column is checked along with
        // the title so that the grid's captions are covered too.
        QTest::newRow("postal codes, Catalan") << "M_CP" << 0 << "Codis Postals"
                                               << "Pais";
        QTest::newRow("postal codes, English") << "M_CP" << 2 << "Postal Codes"
                                               << "Country";
        QTest::newRow("payment forms, Spanish") << "M_FormesPagament" << 1 << "Formas de Pago"
                                                << "Recibo";
        QTest::newRow("terms, English") << "M_Venciments" << 2 << "Payment Terms"
                                        << "Payment Method";
        QTest::newRow("terms, Catalan") << "M_Venciments" << 0 << "Venciments"
                                        << "Forma Pagament";
    }
    void shownInTheUsersLanguage() {
        QFETCH(QString, item);
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, lastColumn);
        // Set before opening, so that the title and captions are built in this language.
        IdiomaActual = language;
        F_TaulaCodis* window = open(item);
        QCOMPARE(window->windowTitle(), title);
        platform::DataGrid* grid = window->graella();
        // Columns count from 0, so the last one is the column count less one, whichever table is
        // shown.
        QCOMPARE(grid->columnCaption(grid->model()->columnCount() - 1), lastColumn);
    }
};

// Provides main with a QApplication, which the widgets in these tests need before any of them is
// created.
QTEST_MAIN(TestFinestresCodisPartners)
#include "tst_finestrescodispartners.moc"
