/*
 * Joins a date box to a tick box that says whether there is a date at all: unticked, the date is
 * null. Ticking, editing and setDate all end in notify, which announces the date only when it
 * differs from the last one.
 */
#include "platform/OptionalDateEdit.h"

#include "platform/format.h"
#include "platform/notation.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace platform {

QDateEdit* newDateEdit(QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(shortDateFormat());
    edit->setLocale(notation::locale());
    notation::onChange(edit, [edit](const QLocale&) {
        edit->setLocale(notation::locale());
        edit->setDisplayFormat(shortDateFormat());
    });
    return edit;
}

OptionalDateEdit::OptionalDateEdit(QWidget* parent)
    : QWidget(parent), check_(new QCheckBox(this)), edit_(newDateEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(check_);
    layout->addWidget(edit_, 1);
    edit_->setDate(QDate::currentDate());
    check_->setChecked(true);
    setFocusProxy(edit_);
    last_ = date();
    connect(check_, &QCheckBox::toggled, this, [this](bool ticked) {
        edit_->setEnabled(ticked);
        notify();
    });
    connect(edit_, &QDateEdit::dateChanged, this, [this] { notify(); });
}

QDate OptionalDateEdit::date() const {
    return check_->isChecked() ? edit_->date() : QDate();
}

bool OptionalDateEdit::hasDate() const {
    return check_->isChecked();
}

void OptionalDateEdit::setDate(const QDate& date) {
    // With the signals blocked the toggled handler does not run, so the box is enabled by hand
    // below and notify called once.
    const QSignalBlocker blockCheck(check_);
    const QSignalBlocker blockEdit(edit_);
    // A null date only unticks: the box keeps its date, which ticking again brings back.
    if (date.isValid())
        edit_->setDate(date);
    check_->setChecked(date.isValid());
    edit_->setEnabled(date.isValid());
    notify();
}

void OptionalDateEdit::setDisplayFormat(const QString& format) {
    edit_->setDisplayFormat(format);
}

void OptionalDateEdit::notify() {
    const QDate now = date();
    if (now == last_)
        return;
    // Stored before the signal, so that a slot calling setDate is compared with the new date.
    last_ = now;
    emit dateChanged(now);
}

} // namespace platform
