#pragma once

#include "core_ui/Formulari.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The log-in window: a user code and password checked against the users
// table; on success the log-in state is set, the menus unlocked by the user's
// rights and this workstation's stale document locks cleared.
class F_Subinici : public Formulari {
    Q_OBJECT
public:
    explicit F_Subinici(QWidget* parent = nullptr);

    QLineEdit* T_USUARI;
    QLineEdit* T_CONSTRASENYA;
    QPushButton* B_Inici;

    // The check of the B_Inici button.
    void Iniciar();

protected:
    void Load() override;

private:
    QLabel* L_ID;
    QLabel* L_PWD;
};

// Shows the log-in window over the main window, translated.
void MostrarSubinici();
