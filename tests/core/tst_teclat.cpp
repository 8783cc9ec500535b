/*
 * Sends key events to Qt widgets and checks how Enter and the decimal point act once the keyboard
 * conventions are installed on a window, a grid or a box. A typical test builds its widgets, calls
 * IntroComTab_Formulari, IntroComTab or CanviarPuntPerComa, activates the window, sets the focus
 * and only then presses keys. The outcome is read from the focus widget, the current cell or the
 * text. Two tests install nothing: one shows that plain Qt behaviour stays as it was, the other
 * calls PremerTab directly.
 */
#include "core/Funcions_Comuns.h"
#include "core_ui/FuncionsFinestres.h"
#include "shell/F_Principal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A window with a line, a multi-line box and a second line, in that tab order.
struct Finestra {
    // Owns the three controls below through Qt's parent link. Members are initialised in
    // declaration order, so this one has to stay first: the others take it as their parent.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Qt's default tab order follows the order in which the children are created. The order of
    // these three declarations therefore decides where Enter goes next; the layout has no part in
    // it.
    QLineEdit* first = new QLineEdit(window.get());
    QPlainTextEdit* notes = new QPlainTextEdit(window.get());
    QLineEdit* last = new QLineEdit(window.get());

    Finestra(const QString& name, const QString& notesName) {
        window->setObjectName(name);
        first->setObjectName("TXT_PRIMER");
        notes->setObjectName(notesName);
        last->setObjectName("TXT_DARRER");
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(first);
        layout->addWidget(notes);
        layout->addWidget(last);
    }
};

// QApplication::focusWidget() is null while no window of the application is active, so callers
// verify this result before relying on focus. It is false when the window is not active within
// Qt's default wait.
bool Mostrar(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class TestTeclat : public QObject {
    Q_OBJECT

private slots:
    // Enter stays in the multi-line box for particular pairs of window name and box name. The rows
    // change one half of a pair at a time: TXT_DESCRIPCIO_PL keeps Enter in F_Detall_Linia, but
    // not in F_Detall_LiniaC or F_Client, and the same name in small letters does not count.
    void enterMovesOnLikeTab_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("keepsEnter");
        QTest::newRow("Enter") << "F_Article"
                               << "TXT_NOTES" << int(Qt::NoModifier) << false;
        QTest::newRow("keypad Enter") << "F_Article"
                                      << "TXT_NOTES" << int(Qt::KeypadModifier) << false;
        QTest::newRow("Ctrl+Enter") << "F_Article"
                                    << "TXT_NOTES" << int(Qt::ControlModifier) << false;
        QTest::newRow("line editor's description")
            << "F_Detall_Linia"
            << "TXT_DESCRIPCIO_PL" << int(Qt::NoModifier) << true;
        QTest::newRow("customer's notes") << "F_Client"
                                          << "TXT_NOTES_CLID" << int(Qt::NoModifier) << true;
        QTest::newRow("purchase line editor's description")
            << "F_Detall_LiniaC"
            << "TXT_DESCRIPCIO_PL" << int(Qt::NoModifier) << false;
        QTest::newRow("description in another window")
            << "F_Client"
            << "TXT_DESCRIPCIO_PL" << int(Qt::NoModifier) << false;
        QTest::newRow("control name in other letters")
            << "F_Detall_Linia"
            << "txt_descripcio_pl" << int(Qt::NoModifier) << false;
    }
    void enterMovesOnLikeTab() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(int, modifiers);
        QFETCH(bool, keepsEnter);
        Finestra f(window, box);
        f.notes->setPlainText("linia");
        f.last->setText("fins aquí");
        IntroComTab_Formulari(f.window.get());
        QVERIFY(Mostrar(f.window.get()));

        f.first->setFocus();
        // From the single-line box Enter moves on in every row, so a name that keeps Enter affects
        // the multi-line box alone.
        QTest::keyClick(f.first, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), f.notes);

        // setPlainText leaves the cursor at the start. Without this move a kept Enter would give
        // "\nlinia" instead of the expected "linia\n".
        f.notes->moveCursor(QTextCursor::End);
        QTest::keyClick(f.notes, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        if (keepsEnter) {
            QCOMPARE(QApplication::focusWidget(), f.notes);
            QCOMPARE(f.notes->toPlainText(), QString("linia\n"));
        } else {
            QCOMPARE(QApplication::focusWidget(), f.last);
            QCOMPARE(f.notes->toPlainText(), QString("linia"));
            // Arriving by Enter also selects the text of the box reached, so typing replaces it.
            QCOMPARE(f.last->selectedText(), QString("fins aquí"));
        }
    }

    void enterMovesOnInAChildOfTheMainWindow() {
        F_Principal main;
        main.show();
        Finestra f("F_Article", "TXT_NOTES");
        IntroComTab_Formulari(f.window.get());
        // addSubWindow wraps the widget in a QMdiSubWindow, so it is no longer a top-level window.
        // Enter must then go round its own three controls and not wander into the rest of the main
        // window.
        main.area()->addSubWindow(f.window.get())->show();
        QVERIFY(Mostrar(&main));
        f.notes->setFocus();
        QTest::keyClick(f.notes, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.last);
        QTest::keyClick(f.last, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.first); // round within the child window
        // Takes the widget out of its QMdiSubWindow without deleting it, which leaves the
        // unique_ptr in f as its one owner.
        main.area()->removeSubWindow(f.window.get());
    }

    // The open list must handle Enter itself, as the choice of an item, and not pass it on as a
    // move to the next control.
    void aComboListKeepsItsEnter() {
        Finestra f("F_Article", "TXT_NOTES");
        auto* combo = new QComboBox(f.window.get());
        combo->addItems({"Un", "Dos", "Tres"});
        f.window->layout()->addWidget(combo);
        IntroComTab_Formulari(f.window.get());
        QVERIFY(Mostrar(f.window.get()));
        combo->setFocus();
        combo->showPopup();
        QWidget* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // The combo starts at index 0, its first item. Down goes to index 1 and Enter accepts it,
        // leaving the focus on the combo.
        QCOMPARE(combo->currentIndex(), 1);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(QApplication::focusWidget(), combo);
    }

    // With 300 characters in the target, the selection starts at 0 and covers 255, leaving the
    // final 45 unselected.
    void enterSelectsAtMost255Characters() {
        Finestra f("F_Article", "TXT_NOTES");
        f.last->setText(QString(300, 'x'));
        IntroComTab_Formulari(f.window.get());
        QVERIFY(Mostrar(f.window.get()));
        f.notes->setFocus();
        QTest::keyClick(f.notes, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.last);
        QCOMPARE(f.last->selectionStart(), 0);
        QCOMPARE(f.last->selectedText().size(), 255);
    }

    void windowsWithoutTheConventionKeepEnter() {
        Finestra f("F_Article", "TXT_NOTES");
        QVERIFY(Mostrar(f.window.get()));
        f.notes->setFocus();
        QTest::keyClick(f.notes, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.notes);
        QCOMPARE(f.notes->toPlainText(), QString("\n"));
    }

    // PremerTab takes no target, so the focus has to be set first. A QPlainTextEdit by default
    // types a tab character when Tab is pressed; the box staying empty shows that the focus moved
    // instead.
    void premerTabMovesTheFocus() {
        Finestra f("F_Article", "TXT_NOTES");
        QVERIFY(Mostrar(f.window.get()));
        f.notes->setFocus();
        PremerTab();
        QCOMPARE(QApplication::focusWidget(), f.last);
        QVERIFY(f.notes->toPlainText().isEmpty());
    }

    // The grid must act alike whether the convention is installed on it directly or on the window
    // around it.
    void enterMovesToTheNextCell_data() {
        QTest::addColumn<bool>("windowRule");
        QTest::newRow("grid") << false;
        QTest::newRow("grid of a window with Enter as Tab") << true;
    }
    void enterMovesToTheNextCell() {
        QFETCH(bool, windowRule);
        QWidget window;
        window.setObjectName("F_MarquesM");
        auto* grid = new QTableWidget(2, 3, &window);
        grid->setObjectName("G_MarquesM");
        (new QVBoxLayout(&window))->addWidget(grid);
        if (windowRule)
            IntroComTab_Formulari(&window);
        else
            IntroComTab(grid);
        QVERIFY(Mostrar(&window));
        grid->setFocus();
        grid->setCurrentCell(0, 0);

        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentColumn(), 1);

        // Typing into a cell: Enter keeps the text and moves on.
        grid->setItem(0, 1, new QTableWidgetItem);
        // An untouched cell of a QTableWidget has no item, so the one set just above is needed:
        // item(0, 1) would otherwise be null and there would be nothing to edit.
        grid->editItem(grid->item(0, 1));
        // Opening the editor moves the focus into it. The check that follows makes sure the keys
        // go to that editor and not to the grid.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, "Marca");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->item(0, 1)->text(), QString("Marca"));
        QCOMPARE(grid->currentRow(), 0);
        // One Enter both stores the text and moves a single column, from 1 to 2; handling the key
        // twice would overshoot.
        QCOMPARE(grid->currentColumn(), 2);
    }

    // Differs from the form convention, where Ctrl+Enter moves on like a plain Enter.
    void ctrlEnterInAGridIsLeftAlone() {
        QWidget window;
        auto* grid = new QTableWidget(2, 3, &window);
        (new QVBoxLayout(&window))->addWidget(grid);
        IntroComTab(grid);
        QVERIFY(Mostrar(&window));
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(grid->currentColumn(), 0);
    }

    void pointTypesAComma_data() {
        QTest::addColumn<bool>("convention");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("point key") << true << int(Qt::NoModifier) << "12,5";
        QTest::newRow("keypad decimal key") << true << int(Qt::KeypadModifier) << "12,5";
        QTest::newRow("box without the convention") << false << int(Qt::NoModifier) << "12.5";
    }
    void pointTypesAComma() {
        QFETCH(bool, convention);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        QWidget window;
        auto* box = new QLineEdit(&window);
        box->setObjectName("TXT_PREU");
        (new QVBoxLayout(&window))->addWidget(box);
        if (convention)
            CanviarPuntPerComa(box);
        QVERIFY(Mostrar(&window));
        box->setFocus();
        QTest::keyClicks(box, "12");
        QTest::keyClick(box, Qt::Key_Period, Qt::KeyboardModifiers(modifiers));
        QTest::keyClicks(box, "5");
        QCOMPARE(box->text(), expected);
    }

    // The typed comma takes the place of the selected "99". Adding it at the cursor would leave
    // "99,".
    void pointReplacesTheSelection() {
        QWidget window;
        auto* box = new QLineEdit("99", &window);
        (new QVBoxLayout(&window))->addWidget(box);
        CanviarPuntPerComa(box);
        QVERIFY(Mostrar(&window));
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Period);
        QCOMPARE(box->text(), QString(","));
    }
};

QTEST_MAIN(TestTeclat)
#include "tst_teclat.moc"
