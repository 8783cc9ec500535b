#include "core_ui/EntradaBloquejada.h"
#include "platform_ui/dialogs.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

class TestEntradaBloquejada : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window_;
    QLineEdit* edit_ = nullptr;
    QPushButton* button_ = nullptr;
    QAction* action_ = nullptr;

private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        edit_ = new QLineEdit;
        button_ = new QPushButton("B");
        layout->addWidget(edit_);
        layout->addWidget(button_);
        action_ = new QAction(window_.get());
        action_->setShortcut(QKeySequence("Ctrl+K"));
        window_->addAction(action_);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        edit_->setFocus();
    }
    void cleanup() {
        DesbloquejarEntrada();
        window_.reset();
    }

    void keyboardAndMouseSwallowedWhileBlocked() {
        QSignalSpy clicks(button_, &QPushButton::clicked);
        QSignalSpy shortcut(action_, &QAction::triggered);
        BloquejarEntrada();
        QVERIFY(EntradaBloquejada());
        QTest::keyClicks(edit_, "abc");
        QTest::mouseClick(button_, Qt::LeftButton);
        QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QString());
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(shortcut.count(), 0);

        DesbloquejarEntrada();
        QVERIFY(!EntradaBloquejada());
        QTest::keyClicks(edit_, "abc");
        QTest::mouseClick(button_, Qt::LeftButton);
        QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QString("abc"));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(shortcut.count(), 1);
    }

    // The program's own events are not the user's input.
    void programEventsPass() {
        BloquejarEntrada();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QCoreApplication::sendEvent(edit_, &key);
        QCOMPARE(edit_->text(), QString("x"));
        button_->click();
        QVERIFY(EntradaBloquejada());
    }

    void guardReleasesOnEveryPath() {
        {
            BlocEntrada bloc;
            QVERIFY(EntradaBloquejada());
        }
        QVERIFY(!EntradaBloquejada());
        try {
            BlocEntrada bloc;
            throw std::runtime_error("failure");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!EntradaBloquejada());
        QTest::keyClicks(edit_, "ok");
        QCOMPARE(edit_->text(), QString("ok"));
    }

    void innerGuardLeavesTheOuterBlock() {
        BlocEntrada outer;
        { BlocEntrada inner; }
        QVERIFY(EntradaBloquejada());
        QTest::keyClicks(edit_, "abc");
        QCOMPARE(edit_->text(), QString());
    }

    void aBoxReleasesTheBlock() {
        ScriptedDialogs boxes;
        BlocEntrada bloc;
        platform::dialogs::show("text", "Pelvanor");
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!EntradaBloquejada());
        QTest::keyClicks(edit_, "abc");
        QCOMPARE(edit_->text(), QString("abc"));
    }
};

QTEST_MAIN(TestEntradaBloquejada)
#include "tst_entradabloquejada.moc"
