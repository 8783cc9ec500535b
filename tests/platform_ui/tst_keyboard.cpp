// The keys that edit text stay with the text box, combo or date box that has
// the keyboard, even where a menu item of the window has the same shortcut;
// elsewhere the menu item takes them.
#include "platform_ui/keyboard.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> window_;
    QAction* menuItem_ = nullptr;

    QWidget* control(const QString& kind) const { return window_->findChild<QWidget*>(kind); }

private slots:
    void initTestCase() { platform::keyboard::editingKeysStayInEditors(); }
    void init() {
        window_ = std::make_unique<QMainWindow>();
        menuItem_ = window_->menuBar()->addMenu("Mestres")->addAction("Articles");
        auto* central = new QWidget;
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
        menuItem_->setShortcut(key);
        QSignalSpy fired(menuItem_, &QAction::triggered);
        QWidget* w = control(kind);
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        QTest::keySequence(QApplication::focusWidget(), key);
        QCOMPARE(fired.count(), menu ? 1 : 0);
    }

    // What the keys do there is the editor's own: all selected, then cut.
    void selectAllAndCutInATextBox() {
        menuItem_->setShortcut(QKeySequence("Ctrl+A"));
        auto* exit = window_->menuBar()->addMenu("Fi")->addAction("Sortir");
        exit->setShortcut(QKeySequence("Ctrl+X"));
        QSignalSpy fired(menuItem_, &QAction::triggered);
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
