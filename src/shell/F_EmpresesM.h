#pragma once

#include "core_ui/FormulariLlista.h"

// The firm list: every firm by name, with the current firm's row in light
// green.
class F_EmpresesM : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_EmpresesM(QWidget* parent = nullptr);

protected:
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;
    QColor ColorFila(int fila) const override;
};
