#pragma once

// The fields of a record window bound to the columns of its row, by the
// controls' names: text boxes (of one line or several), check boxes, date
// pickers, which may be empty or not (the date stored as ISO text), combos whose
// entries carry the stored value, and number boxes, which show their number in
// a display format and hold the number itself (CaixaNumero).

#include <QList>
#include <QVariant>

class QWidget;

namespace platform {
class Recordset;
}

struct CampFitxa {
    const char* control;
    const char* columna;
    bool nulSiBuit = false; // an empty box stores Null instead of an empty text
    // A number box's display format ("#,##0.00"); none: a box of text.
    const char* format = nullptr;
};

class QLineEdit;

// A box that holds a number: what the user types into it is read as a
// number once, as typed (an empty box holds 0; a text that is no number
// leaves the number it held), and the program puts numbers into it with
// PosarNumero. Its display text is never read back as its number: 0.125
// shown "0,13" still holds 0.125, whatever the notation shows it in.
void CaixaNumero(QLineEdit* caixa);
// Shows the number in the format and holds it; the shown number is the one a
// save compares with (NumeroCanviat) until NumerosDesats.
void MostrarNumero(QLineEdit* caixa, const QVariant& numero, const QString& format);
// The program's own number (a price worked out): shown in the format and held.
void PosarNumero(QLineEdit* caixa, double numero, const QString& format);
// The number the box holds; Null for an empty stored number not changed since.
QVariant NumeroCaixa(const QLineEdit* caixa);
// The box's text, as typed, becomes its number (a text put back into it).
void LlegirNumero(QLineEdit* caixa);
// The number differs from the one shown.
bool NumeroCanviat(const QLineEdit* caixa);
// Every number box of the window: what it holds now counts as shown.
void NumerosDesats(QWidget* finestra);

// Shows the current row: a text box its text (Null: empty), a check box ticked
// for a value other than 0, a combo the entry whose data equals the value.
void MostrarCamps(QWidget* finestra, const platform::Recordset& rs, const QList<CampFitxa>& camps);

// Writes each control into the current row where it differs from what the row
// holds: a text box its text, a check box -1 or 0, a combo its entry's data.
// The caller saves the row.
void EscriureCamps(QWidget* finestra, platform::Recordset& rs, const QList<CampFitxa>& camps);

// What the controls show, by column: taken when a window shows its row or has
// saved it.
using ValorsMostrats = QList<QVariant>;
ValorsMostrats ValorsCamps(QWidget* finestra, const QList<CampFitxa>& camps);

// Writes into the current row only the controls whose value the user or the
// window changed since mostrats was taken: a window never writes back state
// that it read earlier and did not change (a note closed meanwhile by the
// invoicing run on another workstation stays closed).
void EscriureCampsEditats(QWidget* finestra, platform::Recordset& rs, const QList<CampFitxa>& camps,
                          const ValorsMostrats& mostrats);

// Shows the current row in the controls whose value nobody changed since
// mostrats was taken, and in those sempre marks whatever they show, and takes
// their new values into mostrats; another control the user changed keeps what
// he typed, to be written by the next save.
void MostrarCampsNoEditats(QWidget* finestra, const platform::Recordset& rs,
                           const QList<CampFitxa>& camps, ValorsMostrats& mostrats,
                           const QList<bool>& sempre = {});

// What the control stands for as its column would store it.
QVariant ValorCamp(QWidget* finestra, const CampFitxa& camp);

// Writes the value into the current row of the column only where it changes
// what the row holds: Null differs from every value, others compare as text.
void EscriureValor(platform::Recordset& rs, const char* columna, const QVariant& valor);
