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

class QLineEdit;

// A row of a code table picked: its code and its description (column 1).
struct CodiTriat {
    QString codi;
    QString descripcio;
};

// The pick of a code written where the window shows it: the code into its
// box, the description into the box or label given (none: the code only),
// the search window closed, the code's whole text selected and the focus
// given to it.
void EscriureCodi(QLineEdit* codi, QWidget* descripcio, const CodiTriat& triat);
// The code-table pick of that window, written by EscriureCodi.
DestiSeleccio<CodiTriat> DestiCodi(QWidget* finestra, QLineEdit* codi,
                                   QWidget* descripcio = nullptr);
