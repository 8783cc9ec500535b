#pragma once

#include "partners/FitxaPartner.h"

// The tax number of the supplier the supplier window shows: set by the
// supplier list before it opens the window, and by the window when the tax
// number is changed.
inline QString ProveidorActual;

// The supplier window: one supplier's data, saved whole when the tax number,
// a postal code or the term is left, before a picker opens and when it
// closes; other edits wait until then.
class F_Proveidor : public FitxaPartner {
    Q_OBJECT
public:
    explicit F_Proveidor(QWidget* parent = nullptr);
    ~F_Proveidor() override;

protected:
    ConsultaSql ConsultaFila() const override;
    void MostrarFila(const platform::Recordset& fila) override;
    void DesarFila(platform::Recordset& fila) override;
};
