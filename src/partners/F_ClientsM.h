#pragma once

#include "core_ui/DestiSeleccio.h"
#include "core_ui/FormulariLlista.h"

class QLineEdit;

// A customer picked from the list: its tax number.
struct ClientTriat {
    QString nif;
};

// The customer list: every customer, or the customers with a birthday within
// AvisAniversarisDies days, narrowed by a piece of the name. "Crear" and a
// double-click open the customer window; "Emails" puts the addresses of the
// selected customers (all when none is selected) on the clipboard. Opened by a
// sales document's customer button, a double-click picks the customer into
// that document instead while the document is loaded.
class F_ClientsM : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_ClientsM(QWidget* parent = nullptr);

    // The birthday layout: the date of birth instead of the town.
    bool ModeAniversaris() const { return aniversaris_; }
    // The birthday list over the name filter, as the log-in shows it; it ends
    // a pick, as the list's own birthday button does.
    void MostrarAniversaris() { Filtrar(true); }
    // The sales document the list picks its next customer for, whether the
    // list was open already or not; the pick ends a birthday mode.
    void TriarPer(DestiSeleccio<ClientTriat> desti);

protected:
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;
    bool ColumnaVisible(int columna) const override;

private:
    // B_Filtre and B_FILTRE_ANIVERSARIS: the plain or the birthday list over
    // the name filter; either ends a pick.
    void Filtrar(bool aniversaris);
    void Emails();
    // A pick into the document the list picks for; false when it picks for
    // none or that document is no longer loaded.
    bool Triar();

    QLineEdit* filtre_;
    DestiSeleccio<ClientTriat> desti_;
    bool aniversaris_ = false;
};
