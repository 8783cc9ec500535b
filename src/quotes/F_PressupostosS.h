#pragma once

#include "core_ui/FormulariCercaDocument.h"

// Set by the search window's two list buttons: the list shows the open
// quotes only. Keeps its last value until one of them is pressed again.
inline bool NomesPendentsPressupostos = false;

// The quote search window, opened by Gestió > Pressupostos: the filters of
// the quote list, "Pressup." for every matching quote and the picture button
// for the open ones.
class F_PressupostosS : public FormulariCercaDocument {
    Q_OBJECT
public:
    explicit F_PressupostosS(QWidget* parent = nullptr);

    // The filters as they stand, with the open-only flag.
    FiltresDocument filtres() const;

protected:
    void ObrirLlista(bool nomesPendents) override;
};
