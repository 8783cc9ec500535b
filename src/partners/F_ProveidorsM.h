#pragma once

#include "core_ui/DestiSeleccio.h"
#include "core_ui/FormulariLlista.h"

// A supplier picked from the list: its tax number and name.
struct ProveidorTriat {
    QString nif;
    QString raoSocial;
};

// The supplier list: every supplier by name. "Crear" and a double-click open
// the supplier window; opened for a window (the article window's or a
// purchase note's supplier button), a double-click picks the supplier into
// that window and closes the list.
class F_ProveidorsM : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_ProveidorsM(QWidget* parent = nullptr);

    // The window the list picks its next supplier for, whether the list was
    // open already or not; none from the menu.
    void TriarPer(DestiSeleccio<ProveidorTriat> desti);

protected:
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;

private:
    DestiSeleccio<ProveidorTriat> desti_;
};
