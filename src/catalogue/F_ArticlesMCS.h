#pragma once

#include "core_ui/DestiSeleccio.h"
#include "core_ui/FormulariLlista.h"

class QLineEdit;

// The article picker of the documents' line-entry panels: the active articles
// whose code and description hold the pieces typed. A double-click hands the
// article's code to the window the picker picks for, while that window is
// loaded, closes the search window and the picker and brings that window to
// the front; picking for
// nobody, or for a window closed meanwhile, it writes nothing and stays open.
// The caller stays usable meanwhile.
class F_ArticlesMCS : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_ArticlesMCS(QWidget* parent = nullptr);

    // Lists the active articles over the two pieces (B_Filtre).
    void Filtrar();
    // The window the picker picks its next article for, whether it was open
    // already or not.
    void TriarPer(DestiSeleccio<QString> desti);

protected:
    void Activate() override;
    void Crear() override {}
    void Eliminar() override {}
    void Obrir() override;

private:
    QLineEdit* codi_;
    QLineEdit* descripcio_;
    DestiSeleccio<QString> desti_;
};
