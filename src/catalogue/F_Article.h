#pragma once

#include "core_ui/FormulariFitxa.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
struct ProveidorTriat;

namespace platform {
class OptionalDateEdit;
}

// The article window: one article's codes with their descriptions, its four
// prices kept consistent by the price rule as each is left, last cost, stock
// fields, dates and active flag. It saves the row before a picker opens, after
// an accepted code change and when it closes; other edits wait until then.
class F_Article : public FormulariFitxa {
    Q_OBJECT
public:
    // codi: the code of the article shown, the one the window goes on with
    // once a change of it typed in the window is taken.
    explicit F_Article(const QString& codi, QWidget* parent = nullptr);
    ~F_Article() override;

protected:
    void Load() override;
    ConsultaSql ConsultaFila() const override;
    void MostrarFila(const platform::Recordset& fila) override;
    void DesarFila(platform::Recordset& fila) override;
    void DesarCanvis(const platform::RowWrite& canvis) override;
    // A code field left changed shows its description; a price field left
    // with another number re-prices the others.
    void CampDeixat(QWidget* camp) override;

private:
    void RecalcularPreus_Article(const QString& camp);
    void PrendreProveidor(const ProveidorTriat& triat);
    void omplirDescripcio(QLineEdit* codi);

    QString codiArticle_;
    QLineEdit* codi_;
    QCheckBox* stock_;
    QCheckBox* actiu_;
    QDateEdit* alta_;
    platform::OptionalDateEdit* baixa_;
};
