#pragma once

// The search window: narrows the rows of an open list window to those whose
// chosen text field contains a typed text. It filters the list's own
// recordset in place; closing it removes the filter and reads the list again.

#include "core_ui/Formulari.h"
#include "platform/db.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;

class F_Cerca : public Formulari {
    Q_OBJECT
public:
    // llista: the list window searched; its list recordset, the one its grid
    // shows, is the one filtered.
    explicit F_Cerca(Formulari* llista);

    QComboBox* camps() const { return camps_; }
    QLineEdit* text() const { return text_; }
    QPushButton* botoCerca() const { return cerca_; }
    QPushButton* botoEndarrera() const { return endarrera_; }

    // Lists the searchable fields of the list's recordset by their columns' captions, none chosen.
    void omplirCamps();

protected:
    void Load() override;
    bool TancaAmbEscape() const override { return true; }
    // Removes the filter, reads the list again and enables its window.
    bool Unload() override;

private:
    // Shows the rows whose chosen field contains the typed text (Enter too), asks for a field
    // without one; a failure is shown in a box and the window stays as it was.
    void cercar();

    // The list and the recordset it had as the search opened; either may go
    // first. The close clears both.
    QPointer<Formulari> llista_;
    QPointer<platform::Recordset> recordset_;
    QComboBox* camps_;
    QLineEdit* text_;
    QPushButton* cerca_;
    QPushButton* endarrera_;
};

// True for the names (any letter case) of the list windows that "Cercar" serves.
bool EsLlistaCerca(const QString& name);

// The main window's "Cercar": opens the search window over the active window
// when it is one of those lists and its list has rows; no field is chosen.
// Over any other window, or an empty list, it does nothing.
void Cercar();

// A right-click on a list's grid (the main window's cercarLlista): opens the search
// window over that list, rows or none, with its first field chosen and the
// focus in the text box.
void CercarGraella(Formulari* llista);

// The fields the search offers: the recordset's text fields, in field order.
QStringList CampsCerca(const platform::Recordset& recordset);
// Accepts the rows whose field contains the text exactly as typed (every
// character stands for itself), without regard to letter case; a Null value
// never.
platform::Recordset::RowFilter FiltreCerca(int field, const QString& text);
