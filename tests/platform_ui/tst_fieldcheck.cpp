// The check of a field that runs when the focus leaves it: once whatever takes
// the focus away, a click on any kind of control (handed to the control as
// the test library does, or coming to its window first as a real click does),
// a key, a shortcut or the closing of the window; a refusal keeps the focus in
// the field with its text selected and what asked to leave does nothing.
#include "platform_ui/fieldcheck.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// How a click reaches the control.
enum class Path { Control, Window };

void Click(QWidget* target, QPoint at, Path path) {
    if (path == Path::Window)
        return ClickThroughWindow(target, at);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::qWait(0);
}

} // namespace

class TestFieldCheck : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> main_;
    std::unique_ptr<QWidget> other_; // a window of its own
    QMdiSubWindow* frame_ = nullptr;
    QMdiSubWindow* second_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLineEdit* next_ = nullptr;
    QPushButton* button_ = nullptr;
    QCheckBox* check_ = nullptr;
    QComboBox* combo_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLabel* label_ = nullptr;
    QLineEdit* elsewhere_ = nullptr;
    QPushButton* onTop_ = nullptr; // in the window of its own
    QAction* menu_ = nullptr;
    int checks_ = 0;
    bool allow_ = true;
    int pressed_ = 0;
    int pressedOnTop_ = 0;

    // The control of that name and where a click on it lands.
    std::pair<QWidget*, QPoint> target(const QString& name) const {
        if (name == "tab")
            return {tabs_->tabBar(), tabs_->tabBar()->tabRect(1).center()};
        if (name == "grid")
            return {grid_->viewport(), grid_->visualItemRect(grid_->item(2, 0)).center()};
        if (name == "menu")
            return {main_->menuBar(), main_->menuBar()->actionGeometry(menu_).center()};
        const QHash<QString, QWidget*> controls{
            {"box", next_},    {"button", button_},    {"check", check_},     {"combo", combo_},
            {"label", label_}, {"window", elsewhere_}, {"own window", onTop_}};
        QWidget* w = controls.value(name);
        // A check box acts on a click on its box or its text.
        return {w, w == check_ ? QPoint(8, w->height() / 2) : w->rect().center()};
    }

    // Whether the click on that control did what it does.
    bool acted(const QString& name) const {
        if (name == "tab")
            return tabs_->currentIndex() == 1;
        if (name == "grid")
            return grid_->currentRow() == 2;
        if (name == "button")
            return pressed_ == 1;
        if (name == "check")
            return check_->isChecked();
        if (name == "menu")
            return QApplication::activePopupWidget() != nullptr;
        if (name == "combo")
            return QApplication::activePopupWidget() != nullptr || combo_->hasFocus();
        if (name == "own window")
            return pressedOnTop_ == 1;
        return target(name).first->hasFocus();
    }

    void typeInField(const QString& text) {
        field_->setFocus();
        QTest::qWait(0);
        field_->selectAll();
        QTest::keyClicks(field_, text);
        checks_ = 0;
    }

    void addControl(QWidget* control, const char* name, QRect place) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(place);
    }

private slots:
    void init() {
        main_ = std::make_unique<QMainWindow>();
        main_->resize(1000, 700);
        QMenu* file = main_->menuBar()->addMenu("Fitxer");
        file->addAction("Sortir");
        menu_ = file->menuAction();
        auto* area = new QMdiArea;
        main_->setCentralWidget(area);
        auto* form = new QWidget;
        field_ = new QLineEdit(form);
        addControl(field_, "field", {10, 10, 120, 25});
        next_ = new QLineEdit(form);
        addControl(next_, "next", {10, 50, 120, 25});
        button_ = new QPushButton("&Go", form);
        addControl(button_, "button", {10, 90, 120, 25});
        connect(button_, &QPushButton::clicked, this, [this] { ++pressed_; });
        check_ = new QCheckBox("Check", form);
        addControl(check_, "check", {10, 130, 120, 25});
        combo_ = new QComboBox(form);
        combo_->addItems({"one", "two"});
        addControl(combo_, "combo", {10, 170, 120, 25});
        label_ = new QLabel("Label", form);
        addControl(label_, "label", {10, 210, 120, 25});
        grid_ = new QTableWidget(3, 2, form);
        for (int row = 0; row < 3; ++row)
            grid_->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        grid_->setCurrentCell(0, 0);
        addControl(grid_, "grid", {10, 250, 260, 140});
        tabs_ = new QTabWidget(form);
        tabs_->addTab(new QLabel("one"), "One");
        tabs_->addTab(new QLabel("two"), "Two");
        addControl(tabs_, "tabs", {300, 10, 260, 150});
        form->resize(600, 420);
        frame_ = area->addSubWindow(form);
        frame_->setGeometry(0, 0, 620, 460);
        auto* second = new QWidget;
        elsewhere_ = new QLineEdit(second);
        addControl(elsewhere_, "elsewhere", {10, 10, 120, 25});
        second_ = area->addSubWindow(second);
        second_->setGeometry(640, 0, 300, 200);
        main_->show();
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
        other_ = std::make_unique<QWidget>();
        other_->setGeometry(1100, 0, 300, 100);
        onTop_ = new QPushButton("On top", other_.get());
        onTop_->setGeometry(10, 10, 120, 25);
        connect(onTop_, &QPushButton::clicked, this, [this] { ++pressedOnTop_; });
        other_->show();
        QVERIFY(QTest::qWaitForWindowExposed(other_.get()));
        main_->activateWindow();
        area->setActiveSubWindow(frame_);
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
        checks_ = 0;
        allow_ = true;
        pressed_ = 0;
        pressedOnTop_ = 0;
        platform::fieldcheck::onLeave(field_, [this] {
            ++checks_;
            return allow_;
        });
        typeInField("typed");
    }
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        other_.reset();
        main_.reset();
    }

    void click_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("path");
        for (const char* control :
             {"box", "button", "check", "combo", "grid", "tab", "menu", "window", "own window"})
            for (const auto& [path, name] : {std::pair{Path::Control, "to the control"},
                                             std::pair{Path::Window, "to the window"}})
                QTest::addRow("%s, %s", control, name) << control << int(path);
    }
    // A click on another control runs the check once before it acts.
    void click() {
        QFETCH(QString, control);
        QFETCH(int, path);
        const auto [widget, at] = target(control);
        Click(widget, at, Path(path));
        QCOMPARE(checks_, 1);
        QVERIFY(acted(control));
    }

    void refusedClick_data() { click_data(); }
    // A refused click does nothing: the focus stays in the field, its text
    // selected, and the control does not act.
    void refusedClick() {
        QFETCH(QString, control);
        QFETCH(int, path);
        allow_ = false;
        const auto [widget, at] = target(control);
        Click(widget, at, Path(path));
        QCOMPARE(checks_, 1);
        QVERIFY(!acted(control));
        QCOMPARE(QApplication::focusWidget(), field_);
        QCOMPARE(field_->selectedText(), QStringLiteral("typed"));
        QCOMPARE(frame_->mdiArea()->activeSubWindow(), frame_);
        // The field is still the one to leave: the next click checks again.
        allow_ = true;
        Click(widget, at, Path(path));
        QCOMPARE(checks_, 2);
        QVERIFY(acted(control));
    }

    // A click on what does nothing with it leaves the field where it is.
    void clickOnLabel() {
        const auto [widget, at] = target("label");
        Click(widget, at, Path::Control);
        Click(widget, at, Path::Window);
        QCOMPARE(checks_, 0);
        QCOMPARE(QApplication::focusWidget(), field_);
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    }
    // A key moves the focus on; the check runs once and a refusal brings the
    // focus back.
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTest::keyClick(field_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(0);
        QCOMPARE(checks_, 1);
        QVERIFY(!field_->hasFocus());
        typeInField("again");
        allow_ = false;
        QTest::keyClick(field_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(0);
        QCOMPARE(checks_, 1);
        QCOMPARE(QApplication::focusWidget(), field_);
        QCOMPARE(field_->selectedText(), QStringLiteral("again"));
    }

    // A check that rewrites the box Tab went to (a save, a price worked out
    // anew) leaves that box's whole text selected, as Tab left it: what is
    // typed next replaces it. What the user typed there meanwhile is left
    // alone.
    void theBoxTabEntersStaysSelectedThroughTheCheck() {
        QWidget::setTabOrder(field_, next_);
        next_->setText("0,00000");
        platform::fieldcheck::onLeave(field_, [this] {
            next_->setText("33,33333");
            return true;
        });
        QTest::keyClick(field_, Qt::Key_Tab);
        QTest::qWait(0);
        QCOMPARE(QApplication::focusWidget(), next_);
        QCOMPARE(next_->selectedText(), QString("33,33333"));
        QTest::keyClicks(next_, "12");
        QCOMPARE(next_->text(), QString("12"));
    }

    // A shortcut is checked before it acts: refused, the button it presses is
    // not pressed.
    void shortcut() {
        allow_ = false;
        QTest::keyClick(field_, Qt::Key_G, Qt::AltModifier);
        QTest::qWait(200);
        QCOMPARE(checks_, 1);
        QCOMPARE(pressed_, 0);
        QCOMPARE(QApplication::focusWidget(), field_);
        allow_ = true;
        QTest::keyClick(field_, Qt::Key_G, Qt::AltModifier);
        QTest::qWait(200);
        QCOMPARE(checks_, 2);
        QCOMPARE(pressed_, 1);
    }

    // Closing the window leaves the field first, once, whatever the check
    // answers: the window's own closing decides what a refusal does.
    void closing_data() {
        QTest::addColumn<bool>("allow");
        QTest::newRow("taken") << true;
        QTest::newRow("refused") << false;
    }
    void closing() {
        QFETCH(bool, allow);
        allow_ = allow;
        QVERIFY(frame_->close());
        QCOMPARE(checks_, 1);
        QVERIFY(!frame_->isVisible());
    }

    // Code moving the focus from inside the check starts no second check.
    void checkThatMovesTheFocus() {
        platform::fieldcheck::onLeave(next_, [this] {
            ++checks_;
            return true;
        });
        platform::fieldcheck::onLeave(field_, [this] {
            ++checks_;
            next_->setFocus();
            return true;
        });
        const auto [widget, at] = target("button");
        Click(widget, at, Path::Control);
        QCOMPARE(checks_, 1);
        QCOMPARE(pressed_, 1);
    }
};

QTEST_MAIN(TestFieldCheck)
#include "tst_fieldcheck.moc"
