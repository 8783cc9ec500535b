#pragma once

#include "core_ui/FormulariLlista.h"

class QLineEdit;

// The stock list: the current firm's units per article and warehouse, filtered
// by article code. Only the administrator corrects the units in the grid
// (straight into the row, no movement); the delete button is never shown.
class F_StocksM : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_StocksM(QWidget* parent = nullptr);

    // Lists the rows whose article code holds the filter box's text (B_Filtre).
    void Filtrar();

protected:
    bool Unload() override;
    void Crear() override {}
    void Eliminar() override;
    void Obrir() override {}

private:
    QLineEdit* codi_;
};
