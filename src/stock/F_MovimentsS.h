#pragma once

#include "core_ui/Formulari.h"
#include "stock/rules/M_Moviments.h"

class QLineEdit;

namespace platform {
class OptionalDateEdit;
}

// The movement search window: pieces of the article code and description
// ("%" for any) and a date range, by default from one calendar month ago to
// today. "Moviments" opens the list over them; the window is disabled while
// the list is open, so the filters cannot change under it.
class F_MovimentsS : public Formulari {
    Q_OBJECT
public:
    explicit F_MovimentsS(QWidget* parent = nullptr);

    FiltresMoviments filtres() const;

protected:
    void Load() override;
    bool TancaAmbEscape() const override { return true; }

private:
    void NetejarFiltres_Moviments();
    void moviments();

    QLineEdit* article_;
    QLineEdit* descripcio_;
    platform::OptionalDateEdit* desde_;
    platform::OptionalDateEdit* fins_;
};
