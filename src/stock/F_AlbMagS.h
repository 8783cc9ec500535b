#pragma once

#include "core_ui/Formulari.h"
#include "stock/rules/LlistaAlbMag.h"

class QLineEdit;

namespace platform {
class OptionalDateEdit;
}

// The transfer-note search window: a number range, a date range (by default
// from one calendar month ago to today), pieces of the origin and destination
// warehouse codes with their pickers, and pieces of a line's article code and
// description ("%" for any). "Albarans" opens the list over them; the window
// is disabled while the list is open, so the filters cannot change under it.
class F_AlbMagS : public Formulari {
    Q_OBJECT
public:
    explicit F_AlbMagS(QWidget* parent = nullptr);

    FiltresAlbMag filtres() const;

protected:
    void Load() override;
    bool TancaAmbEscape() const override { return true; }

private:
    void NetejarFiltres_AlbMag();
    // The warehouses opened to pick a code into that box.
    void triarMagatzem(QLineEdit* magatzem);
    void albarans();

    QLineEdit* desde_;
    QLineEdit* fins_;
    platform::OptionalDateEdit* dataDesde_;
    platform::OptionalDateEdit* dataFins_;
    QLineEdit* origen_;
    QLineEdit* desti_;
    QLineEdit* article_;
    QLineEdit* descripcio_;
};
