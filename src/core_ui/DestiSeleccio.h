#pragma once

// What a picker picks for. The window that opens a picker hands it where a
// pick goes; the picker hands each pick back there, and only while that window
// is loaded. A picker opened for nobody (from the menu) holds an empty one.

#include "core_ui/Formulari.h"

#include <QPointer>
#include <functional>
#include <utility>

template <class Triat> class DestiSeleccio {
public:
    using Prendre = std::function<void(const Triat& triat)>;

    DestiSeleccio() = default;
    DestiSeleccio(QWidget* finestra, Prendre prendre)
        : finestra_(finestra), prendre_(std::move(prendre)) {}

    // Opened for a window, whether or not that window is still loaded.
    bool PerFinestra() const { return static_cast<bool>(prendre_); }
    // That window while it is loaded; none otherwise.
    QWidget* Finestra() const {
        return finestra_ && FormularisCarregats().contains(finestra_.data()) ? finestra_.data()
                                                                             : nullptr;
    }
    // Hands the pick to the window; false, doing nothing, when there is none
    // or it has gone.
    bool Lliurar(const Triat& triat) const {
        if (!prendre_ || !Finestra())
            return false;
        prendre_(triat);
        return true;
    }

private:
    QPointer<QWidget> finestra_;
    Prendre prendre_;
};
