#pragma once

#include "platform/twips.h"

#include <QStyle>

// Building a window from its design: positions and sizes in twips, labels and
// text boxes by their documented names.

class QLabel;
class QPushButton;
class QLineEdit;
class QWidget;

constexpr int Pixels(int twips) {
    return platform::pixels(twips);
}

// Makes the font the windows are drawn for the program's font: positions and
// widths in twips were laid out for an 8-point sans-serif face, with whose
// widths Liberation Sans (the widths of Arial) agrees.
void AplicarFontDisseny();

// Places the widget at a design position and size in twips.
void Situar(QWidget* control, int esquerra, int dalt, int amplada, int alcada);

// A label with its design caption (UTF-8), plain text.
QLabel* NovaEtiqueta(QWidget* finestra, const char* nom, const char* text, int esquerra, int dalt,
                     int amplada);
// The label of a document header's box: its caption right-aligned and level
// with the box, so that it ends where the box begins.
QLabel* EtiquetaCaixa(QWidget* finestra, const char* nom, const char* text, int esquerra, int dalt,
                      int amplada);
// A text box taking at most that many characters (0: no limit).
QLineEdit* NovaCaixa(QWidget* finestra, const char* nom, int maxim, int esquerra, int dalt,
                     int amplada);

// A picker button "...", in bold unless asked otherwise, beside the box it fills.
QPushButton* NouBotoSelector(QWidget* finestra, const char* nom, int esquerra, int dalt,
                             bool negreta = true);

// A button that shows one of the style's pictures instead of a caption.
QPushButton* NouBotoImatge(QWidget* finestra, const char* nom, QStyle::StandardPixmap imatge,
                           int esquerra, int dalt, int amplada, int alcada);

// A password box: every character typed is shown as "*".
void CaixaDeClau(QLineEdit* caixa);

// The light-yellow background of the boxes the user does not type into
// (&HC0FFFF of the design), their text as readable as in the others.
void FonsGroc(QWidget* control);
