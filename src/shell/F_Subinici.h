#pragma once

#include "core_ui/Formulari.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

// The log-in window: a user code and password checked against the users
// table; on success the log-in state is set, the menus unlocked by the user's
// rights and this workstation's stale document locks cleared.
class F_Subinici : public Formulari {
    Q_OBJECT
public:
    explicit F_Subinici(QWidget* parent = nullptr);
    ~F_Subinici() override;

    QLineEdit* T_USUARI;
    QLineEdit* T_CONSTRASENYA;
    QPushButton* B_Inici;

    // The check of the B_Inici button. The password is checked on a worker
    // thread: meanwhile the window stays drawn with its boxes closed and the
    // busy pointer, so a key typed while waiting lands nowhere.
    void Iniciar();
    bool Comprovant() const { return comprovacio_ != nullptr; }

protected:
    void Load() override;

private:
    struct UsuariLlegit;
    void TancarEntrada(bool tancada);
    void Entrar(const UsuariLlegit& usuari);

    QLabel* L_ID;
    QLabel* L_PWD;
    QThread* comprovacio_ = nullptr;
    QPointer<QWidget> focusAbans_;
};

// Shows the log-in window over the main window, translated.
void MostrarSubinici();
