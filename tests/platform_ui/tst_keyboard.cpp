// The Ctrl key of a menu item reaches the item wherever the keyboard is in
// the menu's window, a text box, combo or date box included; the other keys
// that edit text stay with the box that has the keyboard, even where another
// shortcut of the window has the same key.
#include "platform_ui/keyboard.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> window_;
    QAction* menuItem_ = nullptr;
    // A shortcut of the window that no menu item carries.
    QAction* windowKey_ = nullptr;

    QWidget* control(const QString& kind) const { return window_->findChild<QWidget*>(kind); }

private slots:
    void initTestCase() { platform::keyboard::editingKeysStayInEditors(); }
    void init() {
        window_ = std::make_unique<QMainWindow>();
        // As the main window holds its items.
        menuItem_ = window_->menuBar()->addMenu("Mestres")->addAction("Articles");
        menuItem_->setParent(window_.get());
        platform::keyboard::menuKeysWinEverywhere(window_.get());
        auto* central = new QWidget;
        windowKey_ = new QAction("Local", central);
        central->addAction(windowKey_);
        auto* layout = new QVBoxLayout(central);
        auto* box = new QLineEdit("armari");
        auto* locked = new QLineEdit("armari");
        locked->setReadOnly(true);
        auto* notes = new QTextEdit("armari");
        auto* combo = new QComboBox;
        combo->setEditable(true);
        combo->setEditText("armari");
        auto* date = new QDateEdit(QDate(2026, 12, 16));
        auto* button = new QPushButton("Sortir");
        const QList<std::pair<QWidget*, const char*>> named{
            {box, "box"},     {locked, "locked box"}, {notes, "notes"},
            {combo, "combo"}, {date, "date"},         {button, "button"}};
        for (auto [w, name] : named) {
            w->setObjectName(name);
            layout->addWidget(w);
        }
        window_->setCentralWidget(central);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void editingKeysStayInTheEditor_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("menu");
        for (const char* kind : {"box", "locked box", "notes", "combo", "date"})
            for (const char* key : {"Ctrl+A", "Ctrl+X", "Ctrl+Z"})
                QTest::addRow("%s, %s", kind, key) << kind << QKeySequence(key) << false;
        for (const char* key : {"Ctrl+A", "Ctrl+X", "Ctrl+Z"})
            QTest::addRow("button, %s", key) << "button" << QKeySequence(key) << true;
    }
    void editingKeysStayInTheEditor() {
        QFETCH(QString, kind);
        QFETCH(QKeySequence, key);
        QFETCH(bool, menu);
        windowKey_->setShortcut(key);
        QSignalSpy fired(windowKey_, &QAction::triggered);
        QWidget* w = control(kind);
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        QTest::keySequence(QApplication::focusWidget(), key);
        QCOMPARE(fired.count(), menu ? 1 : 0);
    }

    // A menu item's key reaches the item from every control, and the
    // control keeps what it holds; a disabled or hidden item leaves the key
    // to the control.
    void aMenuItemsKeyReachesItFromEveryControl_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("state");
        for (const char* kind : {"box", "locked box", "notes", "combo", "date", "button"})
            for (const char* key : {"Ctrl+A", "Ctrl+X", "Ctrl+Z"})
                QTest::addRow("%s, %s", kind, key) << kind << QKeySequence(key) << "enabled";
        for (const char* state : {"disabled", "hidden"})
            QTest::addRow("box, Ctrl+A, %s", state) << "box" << QKeySequence("Ctrl+A") << state;
    }
    void aMenuItemsKeyReachesItFromEveryControl() {
        QFETCH(QString, kind);
        QFETCH(QKeySequence, key);
        QFETCH(QString, state);
        menuItem_->setShortcut(key);
        menuItem_->setEnabled(state != "disabled");
        menuItem_->setVisible(state != "hidden");
        QSignalSpy fired(menuItem_, &QAction::triggered);
        QWidget* w = control(kind);
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        QTest::keySequence(QApplication::focusWidget(), key);
        QCOMPARE(fired.count(), state == "enabled" ? 1 : 0);
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            QCOMPARE(box->text(), QString("armari"));
            QCOMPARE(box->hasSelectedText(), state != "enabled");
        }
        if (auto* notes = qobject_cast<QTextEdit*>(w))
            QCOMPARE(notes->toPlainText(), QString("armari"));
        if (auto* combo = qobject_cast<QComboBox*>(w))
            QCOMPARE(combo->currentText(), QString("armari"));
    }

    // Cut, copy, paste and undo stay on a text box's own context menu.
    void theEditingCommandsStayOnTheContextMenu() {
        auto* box = qobject_cast<QLineEdit*>(control("box"));
        QVERIFY(box->contextMenuPolicy() == Qt::DefaultContextMenu);
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QStringList commands;
        for (const QAction* a : menu->actions())
            commands << a->text().remove('&').section('\t', 0, 0);
        for (const char* command : {"Undo", "Cut", "Copy", "Paste"})
            QVERIFY2(commands.contains(command), qPrintable(commands.join(' ')));
    }

    // What the keys do where no menu item has them is the editor's own: all
    // selected, then cut.
    void selectAllAndCutInATextBox() {
        windowKey_->setShortcut(QKeySequence("Ctrl+A"));
        auto* exit = new QAction("Sortir", window_->centralWidget());
        window_->centralWidget()->addAction(exit);
        exit->setShortcut(QKeySequence("Ctrl+X"));
        QSignalSpy fired(windowKey_, &QAction::triggered);
        QSignalSpy exited(exit, &QAction::triggered);
        auto* box = qobject_cast<QLineEdit*>(control("box"));
        box->setFocus();
        box->setCursorPosition(2);
        QTest::keySequence(box, QKeySequence("Ctrl+A"));
        QCOMPARE(box->selectedText(), QString("armari"));
        QTest::keySequence(box, QKeySequence("Ctrl+X"));
        QCOMPARE(box->text(), QString());
        QCOMPARE(fired.count() + exited.count(), 0);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
