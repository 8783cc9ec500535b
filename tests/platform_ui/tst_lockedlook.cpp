#include "platform_ui/lockedlook.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The contrast of two colours as readers of a screen take it, 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The darkest colour drawn inside the box: its text.
QColor Darkest(QWidget* box) {
    const QImage image = box->grab().toImage();
    QColor darkest = Qt::white;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    return darkest;
}

} // namespace

class TestLockedLook : public QObject {
    Q_OBJECT

private slots:
    // A locked box reads as well as a box the user types into, enabled or
    // not; only a disabled box that is not locked is greyed.
    void textColour_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("readable");
        QTest::newRow("locked") << true << true << true;
        QTest::newRow("locked and disabled") << true << false << true;
        QTest::newRow("typed into") << false << true << true;
        QTest::newRow("disabled") << false << false << false;
    }
    void textColour() {
        QFETCH(bool, locked);
        QFETCH(bool, enabled);
        QFETCH(bool, readable);
        for (QWidget* box : QList<QWidget*>{new QLineEdit, new QPlainTextEdit}) {
            std::unique_ptr<QWidget> owner(box);
            QFont font = box->font();
            font.setPointSize(16);
            font.setBold(true);
            box->setFont(font);
            if (auto* line = qobject_cast<QLineEdit*>(box))
                line->setText("MMMM 12.345,67");
            else
                qobject_cast<QPlainTextEdit*>(box)->setPlainText("MMMM 12.345,67");
            box->resize(300, 60);
            if (locked)
                platform::showLocked(box);
            else
                platform::showTyped(box);
            box->setEnabled(enabled);
            const QColor text = Darkest(box);
            const QColor background = locked ? platform::lockedYellow() : QColor(Qt::white);
            const QColor normal = QApplication::palette().color(QPalette::Active, QPalette::Text);
            QCOMPARE(box->grab().toImage().pixelColor(box->width() - 6, box->height() - 6),
                     background);
            if (readable) {
                QVERIFY2(Contrast(text, background) >= 7,
                         qPrintable(QString::number(Contrast(text, background))));
                QVERIFY(std::abs(text.lightness() - normal.lightness()) <= 20);
            } else {
                QVERIFY2(Contrast(text, background) < 4.5,
                         qPrintable(QString::number(Contrast(text, background))));
            }
        }
    }
};

QTEST_MAIN(TestLockedLook)
#include "tst_lockedlook.moc"
