#pragma once

#include "core_ui/FormulariLlista.h"

// The supplier list: every supplier by name. "Crear" and a double-click open
// the supplier window; opened by the article window's or a purchase note's
// supplier button, a double-click picks the supplier into that window and
// closes the list.
class F_ProveidorsM : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_ProveidorsM(QWidget* parent = nullptr);

protected:
    bool Unload() override;
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;

private:
    void TriarArticle();
    void TriarAlbCompra();
};
