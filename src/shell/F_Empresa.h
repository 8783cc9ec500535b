#pragma once

#include "core_ui/FormulariFitxa.h"

// The firm window: one firm's name, address, contact data, the texts and logo
// of its printed documents, two accounts and its VAT, surcharge and active
// flags. Only the administrator edits it. It saves when its postal code is left,
// before the postal-code picker opens and when it closes.
class F_Empresa : public FormulariFitxa {
    Q_OBJECT
public:
    // nif: the firm shown.
    explicit F_Empresa(QString nif, QWidget* parent = nullptr);
    ~F_Empresa() override;

protected:
    ConsultaSql ConsultaFila() const override;
    void MostrarFila(const platform::Recordset& fila) override;
    void DesarFila(platform::Recordset& fila) override;
    // Leaving the postal code: the town follows the code, then the firm is saved.
    void CampDeixat(QWidget* camp) override;

private:
    const QString nif_;
};
