#pragma once

#include "core_ui/FormulariLlista.h"

class QLineEdit;

// The article picker of the documents' line-entry panels: the active articles
// whose code and description hold the pieces typed. A double-click writes the
// article's code into the code box of the window that the selection context
// names, when that window is loaded, and closes the picker; the caller stays
// usable meanwhile.
class F_ArticlesMCS : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_ArticlesMCS(QWidget* parent = nullptr);

    // Lists the active articles over the two pieces (B_Filtre).
    void Filtrar();

protected:
    void Activate() override;
    void Crear() override {}
    void Eliminar() override {}
    void Obrir() override;

private:
    QLineEdit* codi_;
    QLineEdit* descripcio_;
};
