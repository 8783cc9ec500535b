// A one-line box takes no control character, however it comes: text pasted
// through the clipboard into a text box, the text of a combo or a box whose
// typing a check watches loses those at its ends, a tab or line break within
// becomes a space and any other goes; the change counts as the user's, and
// undo takes the paste back.
#include "platform_ui/fieldcheck.h"
#include "platform_ui/keyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

void Paste(QWidget* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestCaixesUnaLinia : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window_;
    QLineEdit* box_ = nullptr;
    QComboBox* combo_ = nullptr;

private slots:
    void initTestCase() { platform::keyboard::oneLineBoxesTakeNoControls(); }
    void init() {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        box_ = new QLineEdit("B");
        combo_ = new QComboBox;
        combo_->setEditable(true);
        layout->addWidget(box_);
        layout->addWidget(combo_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void theTextKept_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("moved");
        QTest::newRow("plain") << "A B" << 2 << "A B" << 2;
        QTest::newRow("a NUL") << QString::fromUtf8("A\0B", 3) << 3 << "AB" << 2;
        QTest::newRow("controls at the ends") << "\t\001A7\r\n" << 4 << "A7" << 2;
        QTest::newRow("a tab within") << "B12\t3" << 0 << "B12 3" << 0;
        QTest::newRow("a line break of two characters")
            << "Carrer Major\r\n12" << 14 << "Carrer Major 12" << 13;
        QTest::newRow("an escape and a delete") << "A\033B\177C" << 5 << "ABC" << 3;
        QTest::newRow("only controls") << "\n\n" << 1 << "" << 0;
    }
    void theTextKept() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, kept);
        QFETCH(int, moved);
        QCOMPARE(platform::keyboard::oneLineText(text, &position), kept);
        QCOMPARE(position, moved);
    }

    void aPasteTakesNoControls_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        for (const char* box : {"text box", "combo"}) {
            QTest::addRow("%s, a NUL", box) << box << QString::fromUtf8("A\0B", 3) << "AB";
            QTest::addRow("%s, a cell copied with its line end", box) << box << "B1234\n"
                                                                      << "B1234";
            QTest::addRow("%s, two lines", box) << box << "Major\n12"
                                                << "Major 12";
        }
    }
    void aPasteTakesNoControls() {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QLineEdit* line = box == "combo" ? combo_->lineEdit() : box_;
        line->setText("X");
        line->setFocus();
        line->selectAll();
        Paste(line, pasted);
        QCOMPARE(line->text(), shown);
        QCOMPARE(line->cursorPosition(), int(shown.size()));
        QVERIFY(line->isModified());
        if (box == "combo")
            QCOMPARE(combo_->currentText(), shown);
        // Typing goes on where the paste ended.
        QTest::keyClick(line, Qt::Key_9);
        QCOMPARE(line->text(), shown + "9");
    }

    // Undo takes the paste back to the text before it, never to the text as
    // it came; redo brings back what the box showed.
    void undoTakesThePasteBack() {
        box_->setText("C1");
        box_->setFocus();
        box_->setCursorPosition(2);
        Paste(box_, QString::fromUtf8("\0002", 2));
        QCOMPARE(box_->text(), QString("C12"));
        QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box_->text(), QString("C1"));
        QTest::keyClick(box_, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(box_->text(), QString("C12"));
    }

    // A box whose check works on the user's typing sees the paste as typed.
    void aWatchedBoxSeesThePasteAsTyped() {
        platform::fieldcheck::keepWritten(box_);
        box_->setText("A1");
        box_->setFocus();
        box_->selectAll();
        Paste(box_, QString::fromUtf8("A\0009", 3));
        QCOMPARE(box_->text(), QString("A9"));
        QVERIFY(platform::fieldcheck::edited(box_));
        QCOMPARE(platform::fieldcheck::kept(box_), QString("A1"));
    }
};

QTEST_MAIN(TestCaixesUnaLinia)
#include "tst_caixesunalinia.moc"
