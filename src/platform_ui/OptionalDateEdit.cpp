#include "platform_ui/OptionalDateEdit.h"

#include "platform/format.h"
#include "platform/notation.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace platform {

namespace {

// A click in the box puts the keyboard on the section clicked, its digits
// selected, so that what is typed next replaces them; without it the digits
// were put among the section's own and refused. And a whole date typed with
// its separators fills the box: a separator typed right after a section
// filled by its digits, which moved on by itself, is not taken for a move to
// the section after.
class DateTyping : public QObject {
public:
    explicit DateTyping(QDateEdit* edit) : QObject(edit), edit_(edit) {
        line_ = edit->findChild<QLineEdit*>();
        line_->installEventFilter(this);
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == line_ && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            !line_->hasSelectedText() && edit_->currentSection() != QDateTimeEdit::NoSection)
            edit_->setSelectedSection(edit_->currentSection());
        if (watched == edit_ && event->type() == QEvent::KeyPress)
            return keyPressed(static_cast<QKeyEvent*>(event)->text());
        return false;
    }

private:
    // True for a separator that only repeats the move the digits made.
    bool keyPressed(const QString& text) {
        const bool moved = digitsFrom_ >= 0 && edit_->currentSectionIndex() != digitsFrom_;
        const QChar c = text.isEmpty() ? QChar() : text.at(0);
        digitsFrom_ = c.isDigit() ? edit_->currentSectionIndex() : -1;
        return moved && c.isPrint() && !c.isLetterOrNumber() && !c.isSpace();
    }

    QDateEdit* edit_;
    QLineEdit* line_;
    int digitsFrom_ = -1; // the section the last key, a digit, was typed in
};

// Tab and Enter leave the box from whichever section the keyboard is in:
// the date is one stop. Its sections are chosen by a click, the arrow keys or
// the separator typed after a part's digits, which the box handles itself.
class DateBox : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override {
        return typing_ ? QDateEdit::focusNextPrevChild(next) : QWidget::focusNextPrevChild(next);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        typing_ = !tab;
        QDateEdit::keyPressEvent(event);
        typing_ = false;
    }

private:
    bool typing_ = false;
};

} // namespace

QDateEdit* newDateEdit(QWidget* parent) {
    auto* edit = new DateBox(parent);
    new DateTyping(edit);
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
    const QSignalBlocker blockCheck(check_);
    const QSignalBlocker blockEdit(edit_);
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
    last_ = now;
    emit dateChanged(now);
}

} // namespace platform
