#pragma once

#include "core_ui/FormulariCercaDocument.h"

// The quote search window, opened by Gestió > Pressupostos: the filters of
// the quote list, "Pressup." for every matching quote and the picture button
// for the open ones.
class F_PressupostosS : public FormulariCercaDocument {
    Q_OBJECT
public:
    explicit F_PressupostosS(QWidget* parent = nullptr);

protected:
    void ObrirLlista() override;
};
