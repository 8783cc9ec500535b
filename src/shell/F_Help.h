#pragma once

// The help window: the product logo and two links to the program's maker, its
// web page and its e-mail address, opened through the desktop.

#include "core_ui/Formulari.h"

class QLineEdit;

class F_Help : public Formulari {
    Q_OBJECT
public:
    explicit F_Help(QWidget* parent = nullptr);

    QLineEdit* web() const { return web_; }
    QLineEdit* email() const { return email_; }

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* web_;
    QLineEdit* email_;
};
