#pragma once

#include "core/Consultes.h"
#include "core_ui/Formulari.h"

class QLineEdit;

namespace platform {
class DataCombo;
class OptionalDateEdit;
} // namespace platform

// The purchase note search window: number, date, supplier, amount, article
// and description filters. "Albarans" opens the list over them; the window
// is disabled while the list is open, so the filters cannot change under it.
class F_AlbCompresS : public Formulari {
    Q_OBJECT
public:
    explicit F_AlbCompresS(QWidget* parent = nullptr);

    // The filters as they stand; the supplier's tax number only when the
    // combo's text names the row chosen.
    FiltresDocument filtres() const;
    bool ambProveidor() const;

protected:
    void Load() override;
    bool TancaAmbEscape() const override { return true; }

private:
    void NetejarFiltres_AlbCompres();
    void albarans();

    QLineEdit* numeroDesde_;
    QLineEdit* numeroFins_;
    platform::OptionalDateEdit* dataDesde_;
    platform::OptionalDateEdit* dataFins_;
    platform::DataCombo* proveidor_;
    QLineEdit* importDesde_;
    QLineEdit* importFins_;
    QLineEdit* article_;
    QLineEdit* descripcio_;
};
