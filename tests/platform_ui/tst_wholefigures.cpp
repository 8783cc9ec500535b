// A figure too wide for its box is shown whole: drawn smaller, or from its
// first digit where even the smallest size is too wide; a box of text
// (aligned left) and a figure that fits keep their font.
#include "platform_ui/wholefigures.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The character a click at that side of the box's text area would put the
// cursor before: 0 at the left when the first digit is in sight, the text's
// length at the right when the last one is.
int leftmostShown(QLineEdit* box) {
    return box->cursorPositionAt(QPoint(4, box->height() / 2));
}
int rightmostShown(QLineEdit* box) {
    return box->cursorPositionAt(QPoint(box->width() - 5, box->height() / 2));
}

} // namespace

class TestWholeFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window_;
    QLineEdit* figure_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLineEdit* other_ = nullptr;

    // The box drawn as the window draws it.
    static void draw(QLineEdit* box) {
        box->update();
        QTest::qWait(0);
        (void)box->grab();
    }

private slots:
    void initTestCase() { platform::showFiguresWhole(); }
    void init() {
        window_ = std::make_unique<QWidget>();
        // The size of a total box of the editors: 1335 twips.
        figure_ = new QLineEdit(window_.get());
        figure_->setAlignment(Qt::AlignRight);
        figure_->setGeometry(10, 10, 89, 21);
        text_ = new QLineEdit(window_.get());
        text_->setGeometry(10, 40, 89, 21);
        other_ = new QLineEdit(window_.get());
        other_->setGeometry(10, 70, 89, 21);
        window_->resize(120, 100);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        other_->setFocus();
        QTRY_VERIFY(other_->hasFocus());
    }
    void cleanup() { window_.reset(); }

    void aFigureIsShownWhole_data() {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("a figure that fits") << "1.234,50" << false;
        QTest::newRow("three thousand million") << "3.000.000.155,40" << true;
        QTest::newRow("negative") << "-29.999.999.970,00" << true;
        QTest::newRow("beyond the smallest size")
            << "999.999.999.999.999.999.999.999.999.999.999,99" << true;
    }
    void aFigureIsShownWhole() {
        QFETCH(QString, figure);
        QFETCH(bool, smaller);
        const QFont own = figure_->font();
        figure_->setText(figure);
        draw(figure_);
        QCOMPARE(QFontInfo(figure_->font()).pixelSize() < QFontInfo(own).pixelSize(), smaller);
        QCOMPARE(leftmostShown(figure_), 0);
        if (QFontMetrics(figure_->font()).horizontalAdvance(figure) < figure_->width() - 8)
            QCOMPARE(rightmostShown(figure_), figure.size());
        QCOMPARE(figure_->text(), figure);

        // Typed into, the box follows its cursor; left, the figure shows from
        // its start again.
        figure_->setFocus();
        QTRY_VERIFY(figure_->hasFocus());
        figure_->end(false);
        draw(figure_);
        QCOMPARE(rightmostShown(figure_), figure.size());
        other_->setFocus();
        QTRY_VERIFY(other_->hasFocus());
        draw(figure_);
        QCOMPARE(leftmostShown(figure_), 0);

        // A short figure again: the box's own font.
        figure_->setText("7");
        draw(figure_);
        QCOMPARE(figure_->font(), own);
        QVERIFY(!figure_->testAttribute(Qt::WA_SetFont));
    }

    // A box of text keeps its font and shows what follows its cursor.
    void aTextBoxIsLeftAsItIs() {
        const QFont own = text_->font();
        text_->setText("3.000.000.155,40 3.000.000.155,40");
        draw(text_);
        QCOMPARE(text_->font(), own);
    }

    // A font set on the box is its own: the figure is drawn smaller in it,
    // and it comes back when the figure fits.
    void aFontSetOnTheBoxComesBack() {
        QFont bold = figure_->font();
        bold.setBold(true);
        figure_->setFont(bold);
        figure_->setText("3.000.000.155,40");
        draw(figure_);
        QVERIFY(figure_->font().bold());
        QVERIFY(QFontInfo(figure_->font()).pixelSize() < QFontInfo(bold).pixelSize());
        figure_->setText("12,00");
        draw(figure_);
        QCOMPARE(figure_->font(), bold);
    }
};

QTEST_MAIN(TestWholeFigures)
#include "tst_wholefigures.moc"
