/*
 * Drives a DataCombo through key and mouse events over a three-row table of codes and names. The
 * combo shows the name column and is bound to the code column, so most tests compare two things
 * after an action: the text in sight and the bound value behind it. The rows reach the combo
 * through a Recordset, and a test changes the list by writing to the table and calling requery on
 * it. Table, Recordset and window are built anew for each test and taken down in the reverse
 * order, because the combo holds a plain pointer to the Recordset.
 */
#include "platform/twips.h"
#include "platform_ui/DataCombo.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "platform_ui/fieldcheck.h"
#include "support/Windows.h"

using platform::DataCombo;

namespace {

// A click handed to the control, or coming to its window first as a real
// click does.
void Click(QWidget* target, QPoint at, bool throughWindow) {
    // The direct branch turns the event loop once after the click, so that whatever the click
    // queued has run before the caller looks at the result.
    if (throughWindow)
        return ClickThroughWindow(target, at);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::qWait(0);
}

} // namespace
using platform::Recordset;

class TestDataCombo : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    platform::Connection db_{QStringLiteral("combo")};
    // Declared after db_ and before window_: members are destroyed in reverse order, so the combo
    // goes before its rows and the rows before their connection, even when cleanup has not run.
    std::unique_ptr<Recordset> rs_;
    std::unique_ptr<QWidget> window_;
    // Owned by window_ as its child, like next_; both pointers are valid only between init and
    // cleanup.
    DataCombo* combo_ = nullptr;
    QLineEdit* next_ = nullptr;

    // The list that follows typing belongs to the completer and is a different view from
    // listView(), which the arrow opens. Tests must ask the right one whether it is visible.
    QAbstractItemView* completionPopup() const { return combo_->completer()->popup(); }

private slots:
    void init() {
        // dir_ lasts for the whole run, so the file of the test before is still there and CREATE
        // TABLE would fail on it.
        QFile::remove(dir_.filePath("c.db"));
        db_.open(dir_.filePath("c.db"), platform::Connection::Mode::CreateIfMissing);
        db_.execute("CREATE TABLE FAMILIES (CODI_FAM TEXT PRIMARY KEY, DESCRIPCIO_FAM TEXT)");
        db_.execute("INSERT INTO FAMILIES VALUES ('F1', 'Ferreteria'), ('F2', 'Fusta'), "
                    "('P1', 'Pintura')");
        // Ordered by name, the rows are Ferreteria at 0, Fusta at 1 and Pintura at 2; tests that
        // pick by row number count on this.
        rs_ = std::make_unique<Recordset>(
            db_, "SELECT DESCRIPCIO_FAM, CODI_FAM FROM FAMILIES ORDER BY DESCRIPCIO_FAM");
        rs_->open();
        window_ = std::make_unique<QWidget>();
        combo_ = new DataCombo(window_.get());
        combo_->setObjectName("CMB_FAMILIA");
        combo_->setRecordset(rs_.get());
        combo_->setListField("DESCRIPCIO_FAM");
        combo_->setBoundField("CODI_FAM");
        // Created after the combo, so it follows it in the tab order; this is where Tab and the
        // leaving tests take the keyboard.
        next_ = new QLineEdit(window_.get());
        next_->move(0, 40);
        window_->show();
        // A widget only gets the keyboard in an active window, so the focus is set after this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        combo_->setFocus();
    }
    void cleanup() {
        // The window goes first because its combo still points at rs_, and rs_ reads through db_.
        window_.reset();
        rs_.reset();
        db_.close();
    }

    void startsWithNoChoice() {
        QCOMPARE(combo_->currentText(), QString());
        // Nothing chosen gives a null value, which differs from the empty string a caller may set
        // with setBoundValue.
        QVERIFY(combo_->boundValue().isNull());
        QCOMPARE(combo_->count(), 3);
        // The drop-down lists every column of the rows.
        QCOMPARE(combo_->listView()->model()->columnCount(), 2);
    }

    void typingLooksAheadAndChooses_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("bound");
        // "fu" passes over Ferreteria, which shares only the "f", and stops at Fusta, whose code
        // is F2.
        QTest::newRow("Enter picks the first match")
            << "fu" << int(Qt::Key_Return) << "Fusta" << QVariant("F2");
        QTest::newRow("Tab picks it too, any case")
            << "PIN" << int(Qt::Key_Tab) << "Pintura" << QVariant("P1");
    }
    void typingLooksAheadAndChooses() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QVariant, bound);
        // Connected before the first key, so the single signal expected below covers typing,
        // look-ahead and choice together: moving to a match in the list must not count as choosing
        // it.
        QSignalSpy chosen(combo_, &DataCombo::boundValueChanged);
        QTest::keyClicks(combo_->lineEdit(), typed);
        // The drop-down opens on the row that starts with what was typed.
        QTRY_VERIFY(completionPopup()->isVisible());
        QCOMPARE(completionPopup()->currentIndex().data().toString(), text);
        QCOMPARE(completionPopup()->model()->columnCount(), 2);
        // The key goes to the popup, which takes the keyboard while it is open, and not to the
        // line edit.
        QTest::keyClick(completionPopup(), Qt::Key(key));
        QTRY_VERIFY(!completionPopup()->isVisible());
        QCOMPARE(combo_->currentText(), text);
        QCOMPARE(combo_->boundValue(), bound);
        QCOMPARE(chosen.count(), 1);
        // Tab has two effects, the choice and the move to the next field; the popup must not
        // swallow the second.
        if (key == Qt::Key_Tab)
            QTRY_VERIFY(next_->hasFocus());
    }

    void clickInTheListChooses() {
        combo_->showPopup();
        QTableView* list = combo_->listView();
        QTRY_VERIFY(list->isVisible());
        // Row 2 is Pintura in name order. visualRect answers in viewport coordinates, so the click
        // is sent to the viewport and not to the view.
        const QRect row = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo_->currentText(), QString("Pintura"));
        QCOMPARE(combo_->boundValue(), QVariant("P1"));
    }

    // One click on the arrow opens the list, whether the click comes to the
    // combo or to its window first (a real click), and whether the field the
    // keyboard leaves has a check of its own or not.
    void oneClickOnTheArrowOpens_data() {
        QTest::addColumn<bool>("throughWindow");
        QTest::addColumn<bool>("checkedField");
        for (bool window : {false, true})
            for (bool checked : {false, true})
                QTest::addRow("%s, %s", window ? "window" : "control",
                              checked ? "checked field" : "plain field")
                    << window << checked;
    }
    void oneClickOnTheArrowOpens() {
        QFETCH(bool, throughWindow);
        QFETCH(bool, checkedField);
        int checks = 0;
        // The check counts its runs and returns true each time, since the count is at least 1
        // after the increment; it never refuses the leave.
        if (checkedField)
            platform::fieldcheck::onLeave(next_, [&checks] { return ++checks > 0; });
        next_->setFocus();
        QTRY_VERIFY(next_->hasFocus());
        // The arrow's place is asked of the style, so the click lands on it whatever the style
        // draws. The option is filled in by hand, and editable must be set because a style may lay
        // out an editable box differently.
        QStyleOptionComboBox option;
        option.initFrom(combo_);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow = combo_->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxArrow, combo_);
        Click(combo_, arrow.center(), throughWindow);
        QTRY_VERIFY(combo_->listView()->isVisible());
        // The check of the field left runs exactly once, even when the click passes through the
        // window before it reaches the combo.
        QCOMPARE(checks, checkedField ? 1 : 0);
        QTest::keyClick(combo_->listView(), Qt::Key_Escape);
        QTRY_VERIFY(!combo_->listView()->isVisible());
    }

    // The focus moved away by code and back, the combo's own list opened
    // meanwhile: its leave check waits until the combo is left, and the list
    // stays open.
    void itsOwnListOpenedAsTheFocusComesBackRunsNoCheck() {
        int checks = 0;
        platform::fieldcheck::onLeave(combo_, [&checks] { return ++checks > 0; });
        QTRY_VERIFY(combo_->hasFocus());
        // No event is processed between these calls, so a check queued by the first change of
        // focus would run only when the combo has the keyboard again and its list is open.
        next_->setFocus();
        combo_->setFocus();
        combo_->showPopup();
        // Gives a queued check time to run; without the wait the count would be 0 whether or not
        // one was pending.
        QTest::qWait(20);
        QVERIFY(combo_->listView()->isVisible());
        QCOMPARE(checks, 0);
        QTest::keyClick(combo_->listView(), Qt::Key_Escape);
        next_->setFocus();
        // The check was put off, not lost: a real leave still runs it once.
        QTRY_COMPARE(checks, 1);
    }

    void textThatMatchesNoRowKeepsTheChoice() {
        combo_->setBoundValue("F1");
        QCOMPARE(combo_->currentText(), QString("Ferreteria"));
        combo_->lineEdit()->selectAll();
        QTest::keyClicks(combo_->lineEdit(), "Zinc");
        // Escape closes a list that typing may have opened, so that no row is picked from it and
        // the result comes from leaving the field alone.
        if (completionPopup()->isVisible())
            QTest::keyClick(completionPopup(), Qt::Key_Escape);
        next_->setFocus();
        QTRY_VERIFY(next_->hasFocus());
        QCOMPARE(combo_->currentText(), QString("Zinc"));
        QCOMPARE(combo_->boundValue(), QVariant("F1"));
        // Emptied, it still remembers its row; only setBoundValue forgets it.
        combo_->setEditText(QString());
        QCOMPARE(combo_->boundValue(), QVariant("F1"));
        // Setting an empty string clears both the text and the remembered row, and the value then
        // reads back as that empty string, not as F1.
        combo_->setBoundValue(QString());
        QCOMPARE(combo_->currentText(), QString());
        QCOMPARE(combo_->boundValue(), QVariant(QString()));
    }

    void typedNameOfARowChoosesItOnLeaving() {
        combo_->lineEdit()->selectAll();
        // Typed in lower case on purpose: the match with "Pintura" on leaving ignores case.
        QTest::keyClicks(combo_->lineEdit(), "pintura");
        if (completionPopup()->isVisible())
            QTest::keyClick(completionPopup(), Qt::Key_Escape);
        next_->setFocus();
        QTRY_COMPARE(combo_->boundValue(), QVariant("P1"));
    }

    void reReadListShowsTheRememberedRow() {
        combo_->setBoundValue("F2");
        // Adobs sorts first and moves Fusta from row 1 to row 2. A combo that kept the row number
        // would now show Ferreteria, so the row has to be found again by its code.
        db_.execute("INSERT INTO FAMILIES VALUES ('A1', 'Adobs')");
        rs_->requery();
        QCOMPARE(combo_->count(), 4);
        QCOMPARE(combo_->currentText(), QString("Fusta"));
        QCOMPARE(combo_->boundValue(), QVariant("F2"));
    }

    // Another window reads the shared list again under this one.
    void reReadListKeepsTheText_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a text that matches no row") << "Zinc";
        QTest::newRow("emptied") << "";
        // Trimmed, this text would name F2; the reread must neither tidy it nor move the choice
        // away from F1.
        QTest::newRow("a row's name with blanks") << " Fusta ";
    }
    void reReadListKeepsTheText() {
        QFETCH(QString, typed);
        combo_->setBoundValue("F1");
        combo_->setEditText(typed);
        db_.execute("INSERT INTO FAMILIES VALUES ('A1', 'Adobs')");
        rs_->requery();
        QCOMPARE(combo_->count(), 4);
        QCOMPARE(combo_->currentText(), typed);
        QCOMPARE(combo_->boundValue(), QVariant("F1"));
    }

    // Each column of the drop-down, the one that opens from the arrow and
    // the one that follows typing, shows its values and its heading whole:
    // as wide as its design asks, wider where a value or a heading needs it.
    void columnsShowTheirValuesWhole_data() {
        QTest::addColumn<bool>("headings");
        QTest::addColumn<bool>("typing");
        QTest::newRow("drop-down") << false << false;
        QTest::newRow("drop-down with headings") << true << false;
        QTest::newRow("list that follows typing") << false << true;
    }
    void columnsShowTheirValuesWhole() {
        QFETCH(bool, headings);
        QFETCH(bool, typing);
        db_.execute("INSERT INTO FAMILIES VALUES ('0000000001', "
                    "'Fusteria i Ebenisteria Germans Puigdomènech SL')");
        rs_->requery();
        platform::RecordsetModel::Column name;
        name.field = "DESCRIPCIO_FAM";
        name.caption = "Descripció";
        platform::RecordsetModel::Column code;
        code.field = "CODI_FAM";
        code.caption = "Codi de la família, tal com es desa";
        combo_->setColumns({name, code});
        // A twip is 1/1440 inch, so 300 of them are about a fifth of an inch: too narrow for the
        // ten-digit code, which forces the second column to grow beyond its design width.
        combo_->setColumnWidthsTwips({1500, 300});
        if (headings)
            combo_->showHeadings();
        QTableView* view = combo_->listView();
        if (typing) {
            // Only the long name added above starts with "fuste"; Fusta differs at the fifth
            // letter.
            QTest::keyClicks(combo_->lineEdit(), "fuste");
            QTRY_VERIFY(completionPopup()->isVisible());
            view = qobject_cast<QTableView*>(completionPopup());
            QVERIFY(view);
        } else {
            combo_->showPopup();
            QTRY_VERIFY(view->isVisible());
        }
        const QFontMetrics metrics(view->font());
        int widths = 0;
        for (int column = 0; column < 2; ++column) {
            QVERIFY(view->columnWidth(column) >= platform::pixels(column == 0 ? 1500 : 300));
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QString text = view->model()->index(row, column).data().toString();
                // Strictly wider than the text, because a cell also needs room for its margins; at
                // equal width the text would be cut.
                QVERIFY2(view->columnWidth(column) > metrics.horizontalAdvance(text),
                         qPrintable(text));
            }
            if (headings)
                QVERIFY(view->columnWidth(column) >
                        metrics.horizontalAdvance(
                            view->model()->headerData(column, Qt::Horizontal).toString()));
            widths += view->columnWidth(column);
        }
        // The drop-down is wide enough for both.
        QVERIFY(view->viewport()->width() >= widths);
        if (!typing)
            combo_->hidePopup();
    }

    // Both lists, the one that drops down from the arrow and the one that
    // follows typing, show whole rows, as many as they hold up to the
    // number a list shows at once; Escape closes each, the combo keeping
    // the keyboard and its choice.
    void listsShowWholeRowsAndCloseOnEscape_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("typing");
        for (int rows : {1, 3, 12})
            for (bool typing : {false, true})
                QTest::addRow("%d rows, %s", rows, typing ? "typing" : "drop-down")
                    << rows << typing;
    }
    void listsShowWholeRowsAndCloseOnEscape() {
        QFETCH(int, rows);
        QFETCH(bool, typing);
        db_.execute("DELETE FROM FAMILIES");
        // The numbers are padded to two digits, G00 to G11 at the most, so G00 exists for every
        // row count and "gam" matches every row.
        for (int i = 0; i < rows; ++i)
            db_.execute("INSERT INTO FAMILIES VALUES (?, ?)",
                        {QString("G%1").arg(i, 2, 10, QChar('0')),
                         QString("Gamma Majorista %1").arg(i, 2, 10, QChar('0'))});
        rs_->requery();
        combo_->setBoundValue("G00");
        QTableView* view = combo_->listView();
        if (typing) {
            QTest::keyClicks(combo_->lineEdit(), "gam");
            QTRY_VERIFY(completionPopup()->isVisible());
            view = qobject_cast<QTableView*>(completionPopup());
        } else {
            QTest::keyClick(combo_, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(view->isVisible());
        }
        // The combo and its completer each have their own limit, so the one that rules the open
        // list is asked.
        const int shown = std::min(rows, typing ? combo_->completer()->maxVisibleItems()
                                                : combo_->maxVisibleItems());
        for (int row = 0; row < shown; ++row)
            QVERIFY2(view->viewport()->rect().contains(
                         view->visualRect(view->model()->index(row, 0)).adjusted(0, 0, -1, -1)),
                     qPrintable(QString("row %1 cut short").arg(row)));
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
        QVERIFY(combo_->hasFocus());
        QCOMPARE(combo_->boundValue(), QVariant("G00"));
    }

    void newListShowsTheRememberedRow() {
        combo_->setBoundValue("P1");
        Recordset other(db_, "SELECT DESCRIPCIO_FAM, CODI_FAM FROM FAMILIES");
        other.open();
        // This query has no ORDER BY, so the remembered row is looked for by its code and not by
        // its place.
        combo_->setRecordset(&other);
        QCOMPARE(combo_->currentText(), QString("Pintura"));
        // The other Recordset ends with this function, so the combo is given its own back first.
        combo_->setRecordset(rs_.get());
    }
};

QTEST_MAIN(TestDataCombo)
#include "tst_datacombo.moc"
