#pragma once

// Value, date and keyboard helpers that every window and module calls.

#include <QDate>
#include <QString>
#include <QVariant>

class QWidget;

namespace platform {
class Recordset;
}

// Rounds half away from zero to the given number of decimals (2 for money, 5
// for derived percentages). A value that lies a hair below a half in double
// precision rounds as it reads in decimal: 1.005 to 2 decimals gives 1.01.
double Arrodonir(double value, double decimals);

// The default when the value is Null or its text is empty, else the value
// unchanged; without a default, the integer 0.
QVariant ValorNoNul(const QVariant& value);
QVariant ValorNoNul(const QVariant& value, const QVariant& byDefault);

// The date as the databases store it, "YYYY-MM-DD"; bind it as a parameter.
QString DataSQL(const QDate& date);

// Waits the given seconds, measured on the time of day in whole seconds (so
// between seconds - 1 and seconds), while the windows keep handling their
// events. Midnight does not stop the wait.
void Esperar(int seconds);
// How long Esperar waits when called at that time of day (seconds since
// midnight): the time until the rounded time of day reaches the rounded start
// plus the seconds.
double DuradaEspera(double timeOfDay, int seconds);

// True when a window of that name (compared in capitals) is loaded.
bool FormulariCarregat(const QString& name);

// Places the window in the middle of the width and of the upper seven eighths
// of the height of the screen, or, for a child window, of the main window's
// area; nothing is clamped.
void CentrarFormulari(QWidget* window);

// Right after a list was re-read: moves to the row at that 0-based position
// (the position saved before the re-read, minus one), to the last row when the
// list became shorter; a position of 0 or less stays on the first row. Never
// fails.
void AnarAPosicio(platform::Recordset& recordset, int position);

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
