#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace platform {

// A date edit with a calendar pop-up, showing dates in the program's short
// numeric form. A click in it chooses the section clicked (day, month or
// year) for what is typed next, and a whole date typed with its separators
// ("16/12/2026") fills it. It is one stop for Tab and Enter, which go on to
// the next control from any of its sections.
QDateEdit* newDateEdit(QWidget* parent);

// A date picker that may hold no date: a check box beside a date edit with a
// calendar pop-up. Unticked, the picker holds no date and its date edit is
// disabled; ticked, it holds the date shown. A new picker holds today.
class OptionalDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    // The date held; a null date when the picker holds none.
    QDate date() const;
    // Holds the date; a null or invalid date empties the picker, which keeps
    // showing its last date for when it is ticked again.
    void setDate(const QDate& date);
    void clear() { setDate({}); }
    bool hasDate() const;

    void setDisplayFormat(const QString& format);
    QCheckBox* checkBox() const { return check_; }
    QDateEdit* dateEdit() const { return edit_; }

signals:
    // The held date changed, by the user or by setDate; null when emptied.
    void dateChanged(const QDate& date);

private:
    void notify();

    QCheckBox* check_;
    QDateEdit* edit_;
    QDate last_;
};

} // namespace platform
