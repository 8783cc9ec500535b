// Engines: SQLite and PostgreSQL
#include "platform/twips.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/keyboard.h"
#include "setup/Installer.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using platform::DataGrid;
using platform::Recordset;
using Column = platform::RecordsetModel::Column;
using Kind = platform::RecordsetModel::Kind;
namespace dialogs = platform::dialogs;

// Collects the region a widget draws.
class PaintedRegion : public QObject {
public:
    // Owns neither pointer. The widget must outlive this object, whose destructor takes the filter
    // off it, and the region must live as long as the filter is installed.
    PaintedRegion(QWidget* widget, QRegion* drawn) : widget_(widget), drawn_(drawn) {
        widget_->installEventFilter(this);
    }
    ~PaintedRegion() override { widget_->removeEventFilter(this); }
    // Adds up the regions, in the widget's own coordinates, until the caller empties the region to
    // start a new measurement. Returning false lets the paint go on as usual, so watching does not
    // change what is drawn.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            *drawn_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* widget_;
    QRegion* drawn_;
};

// Tests a DataGrid over a table T that init fills with two rows. In the grid's model A is row 0, B
// is row 1 and the empty line for a new row is row 2; the columns are 0 code, 1 name, 2 price and
// 3 check box. Most tests type into cells and then read T directly, to tell an edit still pending
// in the grid from a row already written.
class TestDataGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;
    platform::Connection db_{QStringLiteral("grid")};
    // The grid points at this Recordset, so it is declared before grid_ and is destroyed after it.
    std::unique_ptr<Recordset> rs_;
    std::unique_ptr<DataGrid> grid_;

    // Asks the database and not the grid or rs_, so an edit that is still pending does not show in
    // the answer.
    QVariant stored(const QString& sql) { return db_.scalar(sql); }

    // Gives the codes in order as one string, "A,B" after init, so a single comparison shows both
    // that a row arrived and that no other did.
    QString storedCodes() {
        QStringList codes;
        for (const QVariantList& row : db_.selectRows("SELECT CODI FROM T ORDER BY CODI"))
            codes << row.at(0).toString();
        return codes.join(',');
    }

    // Types as a user does and leaves the cell with Tab, which hands the text to the row without
    // necessarily writing the row. Making the cell current can itself have an effect: when it lies
    // in another row, the row left behind is written first.
    void typeInto(int row, int column, const QString& text) {
        grid_->setCurrentIndex(grid_->model()->index(row, column));
        // Tab leaves the next cell's editor open; otherwise the first key
        // opens the cell editor, which takes the others.
        if (QApplication::focusWidget() == grid_.get()) {
            // For "gamma" the grid gets "g", which opens the editor, and the editor, now holding
            // the focus, gets "amma". In a grid that takes no input no editor opens and all the
            // keys end at the grid.
            QTest::keyClicks(grid_.get(), text.left(1));
            QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        } else {
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

private slots:
    // Fixes the decimal comma and the day-first date that the tests type and expect, whatever the
    // machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        db_.open(folder_->mainDatabase());
        // NOCASE on the key makes "a" and "A" the same code, which the test of a refused row
        // relies on. The statement goes through StatementFor with the connection, because this
        // test runs on more than one engine.
        db_.execute(setup::StatementFor(db_, "CREATE TABLE T (CODI TEXT COLLATE NOCASE PRIMARY "
                                             "KEY NOT NULL CHECK (CODI <> ''), NOM TEXT, PREU "
                                             "DOUBLE PRECISION, ACTIU SMALLINT DEFAULT 0)"));
        db_.execute("INSERT INTO T VALUES ('A', 'alfa', 1.5, -1), ('B', 'beta', NULL, 0)");
        rs_ = std::make_unique<Recordset>(db_, "SELECT * FROM T ORDER BY CODI");
        // The query only says what to read; this names the table that edits are written to.
        rs_->setUpdateTable("T");
        rs_->open();
        grid_ = std::make_unique<DataGrid>();
        grid_->setObjectName("G_T");
        grid_->setRecordset(rs_.get());
        // The order here gives the column numbers used in all the tests, and the kind decides how
        // a cell is shown and what it accepts.
        grid_->setColumns({{"CODI", "Codi"},
                           {"NOM", "Nom"},
                           {"PREU", "Preu", Kind::Number},
                           {"ACTIU", "Actiu", Kind::YesNo}});
        grid_->setAllowAddNew(true);
        grid_->setAllowUpdate(true);
        grid_->show();
        QVERIFY(QTest::qWaitForWindowActive(grid_.get()));
    }
    void cleanup() {
        // Grid, rows, connection, folder: each is let go before the thing it depends on, the
        // database file last of all.
        grid_.reset();
        rs_.reset();
        db_.close();
        folder_.reset();
    }

    void showsTheRowsAndANewRowLine() {
        QAbstractItemModel* m = grid_->model();
        // Two stored rows and the line for a new one; the asterisk in the row heading below marks
        // that line.
        QCOMPARE(m->rowCount(), 3);
        // Stored as 1.5, shown with the comma of the locale set in initTestCase.
        QCOMPARE(m->data(m->index(0, 2)).toString(), QString("1,5"));
        // Row A stores -1 and row B stores 0, the two values a check box stands for.
        QCOMPARE(m->data(m->index(0, 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m->data(m->index(1, 3), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(m->headerData(2, Qt::Vertical).toString(), QString("*"));
        QCOMPARE(grid_->columnName(1), QString("G_T.1"));
        // The translation captions a column through the model.
        m->setHeaderData(1, Qt::Horizontal, "Name");
        QCOMPARE(grid_->columnCaption(1), QString("Name"));
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Codi"));
    }

    // A grid with no row has no cell to mark: while it has the keyboard a
    // frame shows where keys go; rows or the keyboard elsewhere take it away.
    void anEmptyGridWithTheKeyboardShowsAFrame() {
        Recordset none(db_, "SELECT * FROM T WHERE CODI = 'Z' ORDER BY CODI");
        none.open();
        // The line for a new row would itself be a cell to mark, so the grid is only empty without
        // it.
        grid_->setAllowAddNew(false);
        grid_->setRecordset(&none);
        // The frame is a child widget of the viewport, found by its object name, so its place and
        // visibility can be tested without looking at pixels.
        auto* mark = grid_->viewport()->findChild<QWidget*>("emptyGridMark");
        QVERIFY(mark);
        grid_->setFocus();
        QVERIFY(grid_->hasFocus());
        QVERIFY(mark->isVisible());
        QCOMPARE(mark->geometry(), grid_->viewport()->rect());
        grid_->setRecordset(rs_.get());
        QVERIFY(!mark->isVisible());
        grid_->setRecordset(&none);
        QVERIFY(mark->isVisible());
        grid_->clearFocus();
        QVERIFY(!mark->isVisible());
        // The empty Recordset ends with this function, so the grid must stop pointing at it.
        grid_->setRecordset(rs_.get());
    }

    void aNewRowIsWrittenWhenTheRowIsLeft() {
        typeInto(2, 0, "C");
        typeInto(2, 1, "gamma");
        // Tab left the price's editor open.
        QTest::keyClicks(QApplication::focusWidget(), "2,25");
        // Three cells are filled in, the last still in its editor, and the table has its first two
        // rows only: moving between cells of a row writes nothing.
        QCOMPARE(stored("SELECT COUNT(*) FROM T").toInt(), 2); // still pending
        // Moving to another row closes the editor and writes the new row.
        grid_->setCurrentIndex(grid_->model()->index(0, 0));
        // The price typed as 2,25 comes back as 2.25, so it was stored as a number and not as the
        // text typed.
        QCOMPARE(stored("SELECT NOM || '/' || PREU FROM T WHERE CODI = 'C'").toString(),
                 QString("gamma/2.25"));
        // A, B and C and again an empty line. The insertion must not pull the cursor after it, so
        // the current row is still 0.
        QCOMPARE(grid_->model()->rowCount(), 4);
        QCOMPARE(grid_->currentIndex().row(), 0);
    }

    void pendingEditsAreWrittenOnRequest() {
        typeInto(1, 1, "BETA");
        // Leaves row B, which writes BETA; only the new row is still pending when the write is
        // asked for.
        grid_->setCurrentIndex(grid_->model()->index(2, 0));
        QTest::keyClicks(grid_.get(), "D");
        QTest::keyClicks(QApplication::focusWidget(), "E"); // the cell editor is still open
        // The open editor's text has to be taken into the row before the row is written, or the
        // code DE would be missing or cut short.
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT NOM FROM T WHERE CODI = 'B'").toString(), QString("BETA"));
        QCOMPARE(stored("SELECT COUNT(*) FROM T WHERE CODI = 'DE'").toInt(), 1);
    }

    // The keys that edit text act in the cell, whether its editor is open or
    // the cell is only current, never on the window's menu item of the same
    // key; a grid that takes no input leaves them to the menu.
    void editingKeysActInTheCell_data() {
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // after "ma" is typed
        QTest::newRow("select all in the editor") << true << QStringList{"Ctrl+A"} << "beta"
                                                  << "ma";
        QTest::newRow("select all on the cell") << false << QStringList{"Ctrl+A"} << "beta"
                                                << "ma";
        QTest::newRow("cut in the editor") << true << QStringList{"Ctrl+A", "Ctrl+X"} << ""
                                           << "ma";
        QTest::newRow("cut on the cell") << false << QStringList{"Ctrl+X"} << ""
                                         << "ma";
        // After the undo, End drops any selection, so "ma" is added to "beta" instead of replacing
        // it. In the other cases the text is selected or gone and only "ma" is left.
        QTest::newRow("undo in the editor")
            << true << QStringList{"Ctrl+A", "Ctrl+X", "Ctrl+Z", "End"} << "beta"
            << "betama";
    }
    void editingKeysActInTheCell() {
        QFETCH(bool, editorOpen);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        platform::keyboard::editingKeysStayInEditors();
        QAction menu;
        // An action added to the grid has its shortcut active while the grid has the keyboard, as
        // a menu item of the window would.
        grid_->addAction(&menu);
        QSignalSpy fired(&menu, &QAction::triggered);
        grid_->setCurrentIndex(grid_->model()->index(1, 1));
        grid_->setFocus();
        if (editorOpen) {
            QTest::keyClick(grid_.get(), Qt::Key_F2);
            // Puts the cursor at the end with nothing selected, so that Ctrl+A has work to do and
            // cannot pass because the editor opened with its text selected.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        }
        for (const QString& key : keys) {
            // The action takes on each key just before it is sent, so menu and cell compete for
            // every key of the sequence.
            menu.setShortcut(QKeySequence(key));
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(key));
        }
        QCOMPARE(fired.count(), 0);
        // Also when the test began on a cell that was only current, the key must have opened the
        // editor and left the keyboard in it.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), text);
        QTest::keyClicks(editor, "ma");
        QVERIFY(grid_->writePending());
        // The fetched local variable hides the method of the same name, hence this->.
        QCOMPARE(this->stored("SELECT NOM FROM T WHERE CODI = 'B'").toString(), stored);
    }
    void aGridThatTakesNoInputLeavesTheKeysToTheMenu() {
        platform::keyboard::editingKeysStayInEditors();
        grid_->setAllowUpdate(false);
        grid_->setAllowAddNew(false);
        QAction menu;
        menu.setShortcut(QKeySequence("Ctrl+A"));
        grid_->addAction(&menu);
        QSignalSpy fired(&menu, &QAction::triggered);
        grid_->setCurrentIndex(grid_->model()->index(1, 1));
        grid_->setFocus();
        QTest::keySequence(grid_.get(), QKeySequence("Ctrl+A"));
        // The counterpart of the test above: it shows that the shortcut does reach the action when
        // the grid has no use for the key.
        QCOMPARE(fired.count(), 1);
    }

    void checkBoxCellsStoreMinusOneAndZero() {
        QAbstractItemModel* m = grid_->model();
        // A check box has no text editor, so the change goes to the model under the check state
        // role, and like typed text it waits for writePending.
        QVERIFY(m->setData(m->index(1, 3), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT ACTIU FROM T WHERE CODI = 'B'").toInt(), -1);
        QVERIFY(m->setData(m->index(0, 3), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT ACTIU FROM T WHERE CODI = 'A'").toInt(), 0);
    }

    void aRefusedRowIsReportedAndDropped() {
        // Records the message boxes the grid opens, so the test can read them and no real box
        // waits for a click.
        ScriptedDialogs boxes;
        typeInto(2, 0, "a"); // "A" exists, letter case ignored
        // The Tab in typeInto stayed within the row, so the clash of keys only shows here, when
        // the row is written.
        QVERIFY(!grid_->writePending());
        QCOMPARE(boxes.count(), 1);
        // Only the number and the dash are compared; the wording after them is left free.
        QVERIFY(boxes.last().text.startsWith("-2147467259 - "));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        // The refused row is not kept for correction: the line for a new row is blank again. A row
        // refused by keepRowAt behaves otherwise.
        QCOMPARE(grid_->model()->data(grid_->model()->index(2, 0)).toString(), QString());
        QCOMPARE(stored("SELECT COUNT(*) FROM T").toInt(), 2);
    }

    void escapeDropsTheRowsEdit() {
        typeInto(0, 1, "changed");
        // Tab has already handed "changed" to the row. Escape goes to the grid itself and not to a
        // cell editor, so it drops the edit of the whole row.
        QTest::keyClick(grid_.get(), Qt::Key_Escape);
        // True with nothing left to write: the result tells whether the grid is free of trouble,
        // not whether a row was stored.
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT NOM FROM T WHERE CODI = 'A'").toString(), QString("alfa"));
        QCOMPARE(grid_->model()->data(grid_->model()->index(0, 1)).toString(), QString("alfa"));
    }

    // A number cell refuses a text that is no number whatever asks to leave
    // it: its editor stays open on the text, selected, and nothing of the
    // row is stored; typed over with a number, the row is stored, and
    // Escape gives the cell its stored value back.
    void aTextThatIsNoNumberKeepsItsCell_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("leave");
        // A general number parser may take "inf" and "1e20", and "1,2,3" starts like a number with
        // a decimal comma; each must be refused as a whole, like "abc".
        for (const char* text : {"abc", "inf", "1e20", "1,2,3"})
            for (const char* leave : {"Tab", "Enter", "click", "write"})
                QTest::addRow("%s, %s", text, leave) << QString(text) << QString(leave);
    }
    void aTextThatIsNoNumberKeepsItsCell() {
        QFETCH(QString, text);
        QFETCH(QString, leave);
        // Makes Enter move on like Tab in this grid, so both keys ask to leave the cell.
        platform::keyboard::enterAsTabInGrid(grid_.get());
        // A valid code puts the row in a state where it could be written, so that the price alone
        // is what holds it back.
        typeInto(2, 0, "C");
        grid_->setCurrentIndex(grid_->model()->index(2, 2));
        // Typed by hand and not with typeInto, whose closing Tab would already be one of the ways
        // of leaving under test.
        QTest::keyClicks(grid_.get(), text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        if (leave == "Tab")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (leave == "Enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (leave == "click")
            QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {},
                              grid_->visualRect(grid_->model()->index(0, 1)).center());
        else
            QVERIFY(!grid_->writePending());
        // The editor may come back a little after the refusal, so the test waits for it instead of
        // looking once.
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QCOMPARE(cell->text(), text);
        // All of the text is selected, so the "2,5" typed below replaces it; appended to "abc" it
        // would be refused again.
        QCOMPARE(cell->selectedText(), text);
        QCOMPARE(grid_->currentIndex(), grid_->model()->index(2, 2));
        QVERIFY(grid_->hasPendingEdit());
        // The code C is in the grid but not in the table: one bad cell holds back the whole row.
        QCOMPARE(storedCodes(), QString("A,B"));
        QTest::keyClicks(cell, "2,5");
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT PREU FROM T WHERE CODI = 'C'").toDouble(), 2.5);

        // The same on a row already stored. The Tab in typeInto is refused and the editor stays
        // open, so the Escape that follows reaches the editor, and the cell returns to 1,5.
        typeInto(0, 2, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!grid_->hasPendingEdit());
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT PREU FROM T WHERE CODI = 'A'").toDouble(), 1.5);
    }

    // Tab from the last cell typed into of the new-row line writes the row,
    // the check boxes after it aside, and goes on to a fresh row's first
    // cell: the next code typed begins the next row.
    void theNewRowEndsAtItsLastTypedCell() {
        // Tab after the price finds only the check box left in the line, so it ends the row: C is
        // written without a further call.
        typeInto(2, 0, "C");
        typeInto(2, 1, "gamma");
        typeInto(2, 2, "2");
        QCOMPARE(storedCodes(), QString("A,B,C"));
        // With C stored as row 2, the empty line is now row 3.
        QCOMPARE(grid_->currentIndex(), grid_->model()->index(3, 0));
        typeInto(3, 0, "D");
        QVERIFY(grid_->writePending());
        QCOMPARE(storedCodes(), QString("A,B,C,D"));
        QCOMPARE(stored("SELECT NOM FROM T WHERE CODI = 'C'").toString(), QString("gamma"));
    }

    // The keyboard leaves the grid at its ends for the window's controls
    // before and after it, as a click there would, rather than go round the
    // grid for ever; what was typed stays in its row.
    void theKeyboardLeavesTheGridAtItsEnds_data() {
        QTest::addColumn<bool>("addNew");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reached");
        QTest::newRow("new-row line untouched") << true << 2 << 2 << true << ""
                                                << "after";
        QTest::newRow("last row's last cell") << false << 1 << 3 << true << ""
                                              << "after";
        // Column 3 is hidden for this case, which makes the price the last cell in sight, so Tab
        // from it is at the end of the grid.
        QTest::newRow("last row, typed into") << false << 1 << 2 << true << "7"
                                              << "after";
        QTest::newRow("first cell, backwards") << true << 0 << 0 << false << ""
                                               << "before";
        QTest::newRow("first cell, typed into") << true << 0 << 0 << false << "Z"
                                                << "before";
        // From the last cell of row A there is still row B to go to, so the keyboard stays in the
        // grid.
        QTest::newRow("a cell within") << true << 0 << 3 << true << ""
                                       << "grid";
    }
    void theKeyboardLeavesTheGridAtItsEnds() {
        QFETCH(bool, addNew);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, forward);
        QFETCH(QString, typed);
        QFETCH(QString, reached);
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* after = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid_.get());
        layout->addWidget(after);
        QWidget::setTabOrder(before, grid_.get());
        QWidget::setTabOrder(grid_.get(), after);
        // Adding the grid to the layout made it a child of this window, which would delete it on
        // leaving while grid_ still owns it. The guard is declared after the window, so it runs
        // before the window is destroyed, also when a failed check returns early.
        const auto giveBack = qScopeGuard([this] { grid_->setParent(nullptr); });
        grid_->setAllowAddNew(addNew);
        // Only the case that types into the price needs this; the one that types into the code
        // must keep its columns as they are.
        if (!typed.isEmpty() && column == 2)
            grid_->setColumnHidden(3, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid_->setFocus();
        grid_->setCurrentIndex(grid_->model()->index(row, column));
        if (!typed.isEmpty())
            QTest::keyClicks(grid_.get(), typed);
        // Sent to whatever has the keyboard: the open editor after typing, otherwise the grid.
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QWidget* focus = QApplication::focusWidget();
        // Within the grid the focus may be on the grid itself or on an editor inside it, and both
        // count.
        if (reached == "grid")
            QVERIFY(focus == grid_.get() || grid_->isAncestorOf(focus));
        else
            QCOMPARE(focus, reached == "after" ? after : before);
        if (!typed.isEmpty()) {
            // Leaving for another control is not leaving the row: the text is kept as a pending
            // edit and the table still holds A and B.
            QCOMPARE(grid_->model()->index(row, column).data().toString(), typed);
            QVERIFY(grid_->hasPendingEdit());
        }
        QCOMPARE(storedCodes(), QString("A,B"));
    }

    // A check before the write that keeps the row: nothing is written, what
    // was typed stays, and the cursor goes to the cell named, its editor
    // open.
    void beforeUpdateCanKeepARow() {
        // Returning true lets the row be written. With an empty code it names column 0 as the cell
        // to go to and returns false; keepRowAt is what makes the refusal keep the row instead of
        // dropping it.
        grid_->setBeforeUpdate([this](int row, int) {
            if (!grid_->model()->index(row, 0).data().toString().isEmpty())
                return true;
            grid_->keepRowAt(0);
            return false;
        });
        // Begins in the name column, so the code is still empty when the write is asked for.
        grid_->setCurrentIndex(grid_->model()->index(2, 1));
        QTest::keyClicks(grid_.get(), "g");
        QTest::keyClicks(QApplication::focusWidget(), "amma");
        QVERIFY(!grid_->writePending());
        QVERIFY(grid_->hasPendingEdit());
        QCOMPARE(storedCodes(), QString("A,B"));
        // Waited for, since the move to the named cell and the opening of its editor may come
        // after writePending has returned.
        QTRY_COMPARE(grid_->currentIndex(), grid_->model()->index(2, 0));
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(grid_->model()->index(2, 1).data().toString(), QString("gamma"));
        // The keys go straight to the editor that was opened, so the second write finds a code and
        // passes the check.
        QTest::keyClicks(QApplication::focusWidget(), "C");
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT NOM FROM T WHERE CODI = 'C'").toString(), QString("gamma"));
    }

    // A date column shows the stored ISO text in the short numeric form and
    // stores what is typed in that form as ISO text; no date is not stored.
    void dateCellsShowTheShortFormAndStoreIsoText() {
        db_.execute("CREATE TABLE D (CODI VARCHAR(5) PRIMARY KEY NOT NULL, DATA VARCHAR(10))");
        db_.execute("INSERT INTO D (CODI, DATA) VALUES ('A', '2026-03-07'), ('B', NULL)");
        Recordset dates(db_, "SELECT CODI, DATA FROM D ORDER BY CODI");
        dates.setUpdateTable("D");
        dates.open();
        grid_->setRecordset(&dates);
        grid_->setColumns({{"CODI", "Codi"}, {"DATA", "Data", Kind::Date}});
        // Reads what the grid displays, in contrast to stored(), which reads the ISO text in the
        // table.
        const auto shown = [this](int row) {
            return grid_->model()->data(grid_->model()->index(row, 1)).toString();
        };
        QCOMPARE(shown(0), QString("07/03/2026"));
        QCOMPARE(shown(1), QString());
        // Day first: this is the 8th of April, stored as 2026-04-08. A day above 12 would not show
        // day and month being swapped.
        typeInto(0, 1, "08/04/2026");
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT DATA FROM D WHERE CODI = 'A'").toString(), QString("2026-04-08"));
        // It has the right form but no such day exists, so it is refused like a text that is no
        // number, and its editor stays open on it.
        typeInto(0, 1, "31/02/2026");
        QVERIFY(!grid_->writePending());
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(),
                 QString("31/02/2026"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(grid_->writePending());
        // Still the date written before: the refused one left no trace.
        QCOMPARE(stored("SELECT DATA FROM D WHERE CODI = 'A'").toString(), QString("2026-04-08"));
        // Lets go of the local Recordset before it is destroyed.
        grid_->setRecordset(nullptr);
    }

    void readOnlyGridTakesNoInput() {
        grid_->setAllowAddNew(false);
        grid_->setAllowUpdate(false);
        // With additions off, the line for a new row is gone and only A and B are left.
        QCOMPARE(grid_->model()->rowCount(), 2);
        typeInto(0, 1, "x");
        // The check box is tried through the model as well, since setData does not pass through an
        // editor that the grid could decline to open.
        QVERIFY(
            !grid_->model()->setData(grid_->model()->index(1, 3), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(grid_->writePending());
        QCOMPARE(stored("SELECT NOM FROM T WHERE CODI = 'A'").toString(), QString("alfa"));
    }

    void followsTheRecordset() {
        rs_->moveLast();
        // The last record is B, row 1; the line for a new row is no record.
        QCOMPARE(grid_->currentIndex().row(), 1);
        grid_->setCurrentIndex(grid_->model()->index(0, 1));
        // The Recordset counts from 1 and the grid from 0, so row 0 is position 1 and position 2
        // below is row 1.
        QCOMPARE(rs_->absolutePosition(), 1);
        // Reading the rows again must not break the link between the two.
        rs_->requery();
        rs_->setAbsolutePosition(2);
        QCOMPARE(grid_->currentIndex().row(), 1);
    }

    void deleteKeyAsksFirst() {
        ScriptedDialogs boxes;
        // The question is put together when it is asked. It reads the current record of rs_, which
        // the grid has moved to the row about to be deleted.
        grid_->setDeleteQuestion([this] { return "Esborrar " + rs_->value("CODI").toString(); });
        grid_->setCurrentIndex(grid_->model()->index(1, 0));
        QTest::keyClick(grid_.get(), Qt::Key_Delete); // not allowed: nothing asked
        QCOMPARE(boxes.count(), 0);
        grid_->setAllowDelete(true);
        // The answer is set before the key, because the box is asked and answered while the key is
        // being handled.
        boxes.answer(dialogs::Cancel);
        QTest::keyClick(grid_.get(), Qt::Key_Delete);
        QCOMPARE(stored("SELECT COUNT(*) FROM T").toInt(), 2);
        boxes.answer(dialogs::Ok);
        QTest::keyClick(grid_.get(), Qt::Key_Delete);
        // One box for Cancel and one for Ok; the key pressed while deleting was not allowed added
        // none.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("Esborrar B"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(stored("SELECT COUNT(*) FROM T").toInt(), 1);
        // Row A and the line for a new row.
        QCOMPARE(grid_->model()->rowCount(), 2);
    }

    void beforeUpdateCanDropANewRow() {
        int inserted = 0;
        connect(grid_.get(), &DataGrid::rowInserted, this, [&] { ++inserted; });
        // Refuses without calling keepRowAt, so the new row is dropped and the same line is empty
        // again for the next code.
        grid_->setBeforeUpdate(
            [this](int row, int) { return grid_->model()->index(row, 0).data() != "NO"; });
        typeInto(2, 0, "NO");
        QVERIFY(!grid_->writePending());
        typeInto(2, 0, "SI");
        QVERIFY(grid_->writePending());
        // The signal comes for a row that was stored, not for the one that was dropped.
        QCOMPARE(inserted, 1);
        QCOMPARE(storedCodes(), QString("A,B,SI"));
    }

    // A grid opened in a window in sight, as a list window opens: drawn once
    // with the widths and hidden columns set before it is shown; the rows of
    // a long list read on afterwards are drawn where they fall in sight, and
    // below the last row in sight they draw nothing again.
    void aGridIsDrawnOnceAsItComesIntoSight_data() {
        QTest::addColumn<bool>("tall");
        QTest::newRow("rows read in fall in sight") << true;
        QTest::newRow("rows read in fall below sight") << false;
    }
    void aGridIsDrawnOnceAsItComesIntoSight() {
        QFETCH(bool, tall);
        // Adds the codes L1001 to L1300. Being equally long, they sort as text in the order of
        // their numbers, after A and B, which makes 302 rows.
        db_.execute("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 300) "
                    "INSERT INTO T (CODI, NOM, PREU) SELECT 'L' || (1000 + I), 'line', I FROM N");
        const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
        QWidget window;
        // Room for 320 rows shows all 302 with space to spare; 300 pixels show only the first of
        // them.
        window.resize(600, tall ? 320 * rowHeight : 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Recordset list(db_, "SELECT CODI, NOM, PREU FROM T ORDER BY CODI");
        list.setReadOnDemand(true);
        list.open();
        const int first = list.rowsRead();
        // If opening had read the whole list, nothing would be left to arrive later and the test
        // would prove nothing.
        QVERIFY(first < 302);
        // A child added to a window already shown stays hidden until its own show(), so everything
        // set up to that call comes before the first drawing.
        auto* grid = new DataGrid(&window);
        grid->setGeometry(window.rect());
        grid->setRecordset(&list);
        grid->setColumns({{"CODI", "Codi"}, {"NOM", "Nom"}, {"PREU", "Preu", Kind::Number}});
        grid->setColumnWidthTwips(0, 600);
        grid->setColumnWidthTwips(1, 2400);
        grid->setColumnHidden(2, true);
        QRegion drawn;
        PaintedRegion painted(grid->viewport(), &drawn);
        // The rest of the rows come after the first drawing: the read the
        // list has queued for them is taken back and done below.
        QCoreApplication::removePostedEvents(&list, QEvent::MetaCall);
        grid->show();
        // Delivers the events already posted, the first drawing among them, without waiting for
        // new ones.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!drawn.isEmpty());
        QCOMPARE(grid->model()->rowCount(), first);
        // Forgets the first drawing, so that from here on the region holds only what the added
        // rows cause.
        drawn = QRegion();
        list.readMore(302);
        QCOMPARE(grid->model()->rowCount(), 302);
        QTest::qWait(50);
        // The first of the rows read later: in the tall window it must have been drawn, in the low
        // one it lies below the edge.
        const QRect firstIn = grid->visualRect(grid->model()->index(first, 0));
        if (tall)
            QVERIFY(drawn.contains(firstIn));
        else
            QVERIFY2(drawn.isEmpty(), "the cells in sight were drawn again");
        QCOMPARE(grid->columnWidth(1), platform::pixels(2400));
        QVERIFY(grid->isColumnHidden(2));
        // A width set in sight is drawn, and the scroll bar reaches every row.
        drawn = QRegion();
        // Doubling column 0 pushes column 1 to the right, so the check below looks at column 1,
        // which has to be drawn at its new place.
        grid->setColumnWidthTwips(0, 1200);
        QTRY_VERIFY(drawn.contains(grid->visualRect(grid->model()->index(0, 1))));
        grid->scrollToBottom();
        // In the tall window the rows end above the bottom edge and rowAt gives -1; in the low one
        // the last row, 301 counted from 0, must touch it.
        QCOMPARE(grid->rowAt(grid->viewport()->height() - 1), tall ? -1 : 301);
        // The list is destroyed before the window and so before the grid within it; the grid has
        // to let go of it first.
        grid->setRecordset(nullptr);
    }

    // The rows after a list's first screen are read in slices as large as a
    // slice's time allows, and the grid is drawn once per slice at most: the
    // scroll bar never drawn twice at one length, the last time reaching every
    // row. On an idle machine the list is read, and its bar drawn, once.
    void aListReadInOneSliceDrawsItsScrollBarOnce() {
        // Codes L10001 to L13000, which with A and B make 3002 rows.
        db_.execute(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 3000) "
            "INSERT INTO T (CODI, NOM) SELECT 'L' || (10000 + I), 'line' FROM N");
        QWidget window;
        window.resize(600, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Recordset list(db_, "SELECT CODI, NOM FROM T ORDER BY CODI");
        list.setReadOnDemand(true);
        list.open();
        QVERIFY(list.rowsRead() < 3002);
        auto* grid = new DataGrid(&window);
        grid->setGeometry(window.rect());
        grid->setRecordset(&list);
        grid->setColumns({{"CODI", "Codi"}, {"NOM", "Nom"}});
        QScrollBar* bar = grid->verticalScrollBar();
        // Holds the bar's maximum at each of its paints, so its size is the number of drawings and
        // its values show how far the bar reached in each.
        QVector<int> drawnReaching;
        class Drawn : public QObject {
        public:
            Drawn(QScrollBar* bar, QVector<int>* reaching) : bar_(bar), reaching_(reaching) {}
            bool eventFilter(QObject*, QEvent* event) override {
                // The maximum is read before the bar handles the event, since a filter runs first;
                // it is the length about to be drawn.
                if (event->type() == QEvent::Paint)
                    *reaching_ << bar_->maximum();
                return false;
            }

        private:
            QScrollBar* bar_;
            QVector<int>* reaching_;
        } drawn(bar, &drawnReaching);
        bar->installEventFilter(&drawn);
        // The rows arrive in as many turns of the event loop as the reading
        // took slices: one on an idle machine, a few on a loaded one.
        int turns = 0;
        bool inTurn = false;
        // Counts turns of the event loop and not signals. The first signal of a turn sets inTurn
        // and adds one; later ones find it set and return, until the timer clears it when the loop
        // comes round. Three signals in a row thus count as one turn.
        connect(&list, &Recordset::rowsAppended, &window, [&] {
            if (std::exchange(inTurn, true))
                return;
            ++turns;
            QTimer::singleShot(0, &window, [&] { inTurn = false; });
        });
        grid->show();
        QTRY_COMPARE(grid->model()->rowCount(), 3002);
        // Leaves time for a drawing still queued after the last rows, which would otherwise escape
        // the count.
        QTest::qWait(50);
        bar->removeEventFilter(&drawn);
        QVERIFY(turns >= 1);
        QVERIFY2(
            drawnReaching.size() <= turns,
            qPrintable(QString("drawn %1 times in %2 turns").arg(drawnReaching.size()).arg(turns)));
        QVERIFY(std::is_sorted(drawnReaching.begin(), drawnReaching.end()));
        // Sorted and without equal neighbours means strictly growing: lengths such as 40, 900,
        // 2990 pass, while 40, 900, 900 would be a drawing that showed nothing new.
        QVERIFY(std::adjacent_find(drawnReaching.begin(), drawnReaching.end()) ==
                drawnReaching.end());
        QCOMPARE(drawnReaching.last(), bar->maximum());
        grid->scrollToBottom();
        // Row 3001 is the last of the 3002, so the final length of the bar does reach the end.
        QCOMPARE(grid->rowAt(grid->viewport()->height() - 1), 3001);
        grid->setRecordset(nullptr);
    }

    void headerClickNamesTheColumn() {
        QSignalSpy spy(grid_.get(), &DataGrid::headerClicked);
        const QHeaderView* header = grid_->horizontalHeader();
        // The section's position is relative to the header's viewport, so the click goes there;
        // five pixels in, it falls inside column 1 and not on the border with column 0.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), 1);
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
