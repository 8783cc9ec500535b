#pragma once

// The status window: a small window of its own, above every other, in which a
// long command (the documents' e-mail) shows the step it is at. The user can
// neither click nor close it; its caller writes the text in the current
// language and unloads it at the end.

#include "core_ui/Formulari.h"

class QLabel;

class F_Status : public Formulari {
    Q_OBJECT
public:
    F_Status();

    QLabel* etiqueta() const { return status_; }

protected:
    void Load() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* status_;
};

// Shows the status window when it is not loaded and writes the step's text in
// L_STATUS, painted at once.
void MostrarStatus(const QString& text);
// Unloads the status window when it is loaded.
void TancarStatus();
