#include "platform/notation.h"
#include "platform_ui/OptionalDateEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using platform::OptionalDateEdit;
namespace notation = platform::notation;

namespace {

// A point on that section of the date edit's text (0 the first), as the user
// clicks it.
QPoint SectionPoint(QDateEdit* edit, int section) {
    auto* line = edit->findChild<QLineEdit*>();
    const QString text = line->text();
    int start = 0;
    for (int s = 0; s < section; ++s) {
        while (start < text.size() && text.at(start).isDigit())
            ++start;
        ++start; // the separator
    }
    const int cursor = line->cursorPosition();
    line->setCursorPosition(start + 1);
    const QPoint at = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    line->setCursorPosition(cursor);
    return at;
}

} // namespace

class TestOptionalDateEdit : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { notation::setRegionalSettings(QLocale(QLocale::Catalan, QLocale::Spain)); }

    // A click in a date box puts the keyboard on the section clicked: what is
    // typed then replaces it, and a whole date typed from the day fills the
    // box, in the notation's order.
    void typingAfterAClick_data() {
        QTest::addColumn<QLocale>("settings");
        QTest::addColumn<bool>("optional");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QLocale catalan(QLocale::Catalan, QLocale::Spain);
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        const QLocale american(QLocale::English, QLocale::UnitedStates);
        for (const bool optional : {false, true}) {
            const QByteArray kind = optional ? "optional " : "";
            QTest::newRow(kind + "ca whole date")
                << catalan << optional << 0 << "16/12/2026" << QDate(2026, 12, 16);
            QTest::newRow(kind + "en whole date")
                << english << optional << 0 << "16/12/2026" << QDate(2026, 12, 16);
            QTest::newRow(kind + "us whole date")
                << american << optional << 0 << "12/16/2026" << QDate(2026, 12, 16);
            QTest::newRow(kind + "ca one-digit parts")
                << catalan << optional << 0 << "1/3/2026" << QDate(2026, 3, 1);
            QTest::newRow(kind + "ca month")
                << catalan << optional << 1 << "3" << QDate(2025, 3, 20);
            QTest::newRow(kind + "en year")
                << english << optional << 2 << "2027" << QDate(2027, 7, 20);
            QTest::newRow(kind + "us day")
                << american << optional << 1 << "09" << QDate(2025, 7, 9);
        }
    }
    void typingAfterAClick() {
        QFETCH(QLocale, settings);
        QFETCH(bool, optional);
        QFETCH(int, section);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        notation::setRegionalSettings(settings);
        QWidget window;
        OptionalDateEdit* picker = optional ? new OptionalDateEdit(&window) : nullptr;
        QDateEdit* edit = picker ? picker->dateEdit() : platform::newDateEdit(&window);
        auto* other = new QLineEdit(&window);
        edit->setGeometry(10, 10, 160, 24);
        if (picker)
            picker->setGeometry(10, 10, 180, 24);
        other->setGeometry(10, 50, 160, 24);
        edit->setDate(QDate(2025, 7, 20));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        auto* line = edit->findChild<QLineEdit*>();
        QTest::mouseClick(line, Qt::LeftButton, {}, SectionPoint(edit, section));
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(edit->date(), date);
        if (picker)
            QCOMPARE(picker->date(), date);
    }

    void startsWithToday() {
        OptionalDateEdit picker;
        QCOMPARE(picker.date(), QDate::currentDate());
        QVERIFY(picker.hasDate());
    }

    void holdsNoDateAndComesBack() {
        OptionalDateEdit picker;
        QSignalSpy changed(&picker, &OptionalDateEdit::dateChanged);
        picker.setDate(QDate(2024, 2, 29));
        QCOMPARE(picker.date(), QDate(2024, 2, 29));
        picker.clear();
        QVERIFY(!picker.hasDate());
        QVERIFY(picker.date().isNull());
        QVERIFY(!picker.dateEdit()->isEnabled());
        // Ticked again by the user, it holds the date it showed.
        picker.show();
        QTest::mouseClick(picker.checkBox(), Qt::LeftButton, {},
                          picker.checkBox()->rect().center());
        QCOMPARE(picker.date(), QDate(2024, 2, 29));
        QVERIFY(picker.dateEdit()->isEnabled());
        QCOMPARE(changed.count(), 3);
        QVERIFY(changed.at(1).at(0).toDate().isNull());
    }

    void disablingThePickerDisablesBoth() {
        QWidget window;
        auto* picker = new OptionalDateEdit(&window);
        window.show();
        picker->setEnabled(false);
        QVERIFY(!picker->checkBox()->isEnabled());
        QVERIFY(!picker->dateEdit()->isEnabled());
        picker->setEnabled(true);
        QVERIFY(picker->dateEdit()->isEnabled());
        picker->clear();
        picker->setEnabled(false);
        picker->setEnabled(true);
        // Enabled again, an empty picker's date edit stays off.
        QVERIFY(!picker->dateEdit()->isEnabled());
    }
};

QTEST_MAIN(TestOptionalDateEdit)
#include "tst_optionaldateedit.moc"
