#pragma once

#include "core/Formulari.h"

#include <memory>

// The firm the firm window opens; the firm list sets it before showing it.
inline QString EmpresaEditada;

// The firm window: one firm's name, address, contact data, the texts and logo
// of its printed documents, two accounts and its VAT, surcharge and active
// flags. Only the administrator edits it. It saves when it closes.
class F_Empresa : public Formulari {
    Q_OBJECT
public:
    explicit F_Empresa(QWidget* parent = nullptr);
    ~F_Empresa() override;

    platform::Recordset* RecordsetFitxa() override { return rs_.get(); }

protected:
    void Load() override;
    bool Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Desar_Empresa();
    void mostrar();
    // Leaving the postal code: the town follows the code, then the firm is saved.
    void DeixarCP();
    // B_CP_EMP: saves the firm and opens the postal-code picker for its code.
    void ObrirCP();

    std::unique_ptr<platform::Recordset> rs_;
    QString cpEntrada_; // the postal code as it stood when its box got the focus
};
