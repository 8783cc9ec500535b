#pragma once

#include "partners/FitxaPartner.h"

// The supplier window: one supplier's data, saved whole when the tax number,
// a postal code or the term is left, before a picker opens and when it
// closes; other edits wait until then.
class F_Proveidor : public FitxaPartner {
    Q_OBJECT
public:
    // nif: the tax number of the supplier shown, the one the window goes on
    // with once a change of it typed in the window is taken.
    explicit F_Proveidor(const QString& nif, QWidget* parent = nullptr);
    ~F_Proveidor() override;

protected:
    ConsultaSql ConsultaFila() const override;
    void MostrarFila(const platform::Recordset& fila) override;
    void DesarFila(platform::Recordset& fila) override;
    void DesarCanvis(const platform::RowWrite& canvis) override;

private:
    QString nif_;
};
