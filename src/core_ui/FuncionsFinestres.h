#pragma once

// The helpers every window calls: whether a window is loaded, placing it,
// keyboard conventions and the mouse pointer.

#include <QString>

class QWidget;

// True when a window of that name (compared in capitals) is loaded.
bool FormulariCarregat(const QString& name);
// Closes the search window (F_Cerca) when it is open; false when it refused.
bool TancarCerca();

// Places the window in the middle of the width and of the upper seven eighths
// of the height of the screen, or, for a child window, of the main window's
// area; nothing is clamped.
void CentrarFormulari(QWidget* window);

// Keyboard conventions, each set once on its widget (a window's constructor):
// In the window, Enter and Ctrl+Enter move on like Tab and select the text of
// the text box they land on; the line editor's description and the customer's
// notes keep Enter for their new lines.
void IntroComTab_Formulari(QWidget* window);
// In the grid, Enter moves to the next cell.
void IntroComTab(QWidget* grid);
// In the numeric box, the point key and the keypad's decimal key type the
// decimal separator of the notation in force: a comma where it is a comma.
void CanviarPuntPerComa(QWidget* box);
// Moves the focus to the next control in tab order, as the Tab key does.
void PremerTab();

// The normal mouse pointer again, however many times the hourglass was set.
void PunterNormal();

// The hourglass while it lives; the normal pointer after, however the routine
// ends.
class PunterEspera {
public:
    PunterEspera();
    ~PunterEspera();
    PunterEspera(const PunterEspera&) = delete;
    PunterEspera& operator=(const PunterEspera&) = delete;
};
