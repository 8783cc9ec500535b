/*
 * Checks a date picker that can also hold no date: its check box says whether there is one, and
 * its date edit is enabled to match. The tests drive it through its methods and through a real
 * mouse click, and watch the date, the signal and the enabled state of both parts.
 */
#include "platform/OptionalDateEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QtTest>

using platform::OptionalDateEdit;

class TestOptionalDateEdit : public QObject {
    Q_OBJECT

private slots:
    void startsWithToday() {
        OptionalDateEdit picker;
        QCOMPARE(picker.date(), QDate::currentDate());
        QVERIFY(picker.hasDate());
    }

    void holdsNoDateAndComesBack() {
        OptionalDateEdit picker;
        // Connected after construction, so the starting date is not counted.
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
        // One signal each for setting the date, clearing it and ticking the box again.
        QCOMPARE(changed.count(), 3);
        // The second signal is the one from clear, and it carries a null date.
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
        // Enabling the picker must restore the state its emptiness calls for, not simply switch
        // both parts on.
        picker->clear();
        picker->setEnabled(false);
        picker->setEnabled(true);
        // Enabled again, an empty picker's date edit stays off.
        QVERIFY(!picker->dateEdit()->isEnabled());
    }
};

QTEST_MAIN(TestOptionalDateEdit)
#include "tst_optionaldateedit.moc"
