#pragma once

#include "core_ui/FormulariLlista.h"

// The user list: every user, with the logged-in user's row in light green.
class F_UsuarisM : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_UsuarisM(QWidget* parent = nullptr);

protected:
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;
    QColor ColorFila(int fila) const override;
};
