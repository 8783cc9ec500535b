#pragma once

#include "platform/twips.h"

// Building a window from its design: positions and sizes in twips, labels and
// text boxes by their documented names.

class QLabel;
class QLineEdit;
class QWidget;

constexpr int Pixels(int twips) {
    return platform::pixels(twips);
}

// Places the widget at a design position and size in twips.
void Situar(QWidget* control, int esquerra, int dalt, int amplada, int alcada);

// A label with its design caption (UTF-8), plain text.
QLabel* NovaEtiqueta(QWidget* finestra, const char* nom, const char* text, int esquerra, int dalt,
                     int amplada);
// A text box taking at most that many characters (0: no limit).
QLineEdit* NovaCaixa(QWidget* finestra, const char* nom, int maxim, int esquerra, int dalt,
                     int amplada);

// The light-yellow background of the boxes the user does not type into.
void FonsGroc(QWidget* control);
