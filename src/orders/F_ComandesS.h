#pragma once

#include "core_ui/FormulariCercaDocument.h"

// The order search window, opened by Gestió > Comandes: the filters of the
// order list, "Comandes" for every matching order and the picture button for
// the open ones.
class F_ComandesS : public FormulariCercaDocument {
    Q_OBJECT
public:
    explicit F_ComandesS(QWidget* parent = nullptr);

protected:
    void ObrirLlista() override;
};
