#pragma once

#include "core_ui/FormulariCercaDocument.h"

// Set by the search window's two list buttons: the list shows the open
// orders only. Keeps its last value until one of them is pressed again.
inline bool NomesPendentsComandes = false;

// The order search window, opened by Gestió > Comandes: the filters of the
// order list, "Comandes" for every matching order and the picture button for
// the open ones.
class F_ComandesS : public FormulariCercaDocument {
    Q_OBJECT
public:
    explicit F_ComandesS(QWidget* parent = nullptr);

protected:
    void ObrirLlista(bool nomesPendents) override;
};
