#pragma once

// The fields of a record window bound to the columns of its row, by the
// controls' names: text boxes (of one line or several), check boxes, date
// pickers, which may be empty or not (the date stored as ISO text), and combos whose
// entries carry the stored value.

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
};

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

// Writes the value into the current row of the column only where it changes
// what the row holds: Null differs from every value, others compare as text.
void EscriureValor(platform::Recordset& rs, const char* columna, const QVariant& valor);
