#pragma once

// What the customer and supplier windows share: their text fields laid out
// with their labels, the postal-code and term fields with their pickers, the
// payment day, and saving at the moments those fields are left.

#include "core_ui/CampsFitxa.h"
#include "core_ui/FormulariFitxa.h"

#include <QList>
#include <optional>

// A text box with its label to its left, bound to a column of the row.
struct CampPartner {
    const char* caixa;
    const char* columna; // none: not bound
    const char* etiqueta;
    const char* text;
    int maxim;
    int esquerra; // of the box, in twips
    int dalt;
    int amplada;
    bool nulSiBuit = false; // an empty box stores Null
};

// The bindings of the fields that have a column.
QList<CampFitxa> LligamsPartner(const QList<CampPartner>& camps);

// The width of the labels, which stand this far left of their boxes.
constexpr int kAmpladaEtiquetaPartner = 1800;
// The left edges of the boxes of the left and of the right column, in twips.
constexpr int kEsquerraPartner = 1980;
constexpr int kEsquerraDretaPartner = 7740;

class FitxaPartner : public FormulariFitxa {
    Q_OBJECT
public:
    using FormulariFitxa::FormulariFitxa;

protected:
    // Lays out the fields, each with its label, on the page, which is read
    // down its left column and then down its right one.
    static void CrearCamps(QWidget* pagina, const QList<CampPartner>& camps);

    // A postal code with its read-only town and its picker button. Leaving the
    // code fills the town with the code's first town, unless the code is the
    // one it held on getting the focus and a town is shown (a town picked
    // from the list stays); an empty code empties the town. Then the row is
    // saved. The button saves and opens the postal codes to pick the code and
    // its town.
    void CodiPostal(const char* caixaCodi, const char* caixaLocalitat, const char* boto);
    // The due-date term with its read-only description: leaving it shows the
    // term's description and saves. The button saves and opens the terms to
    // pick the code alone.
    void Venciment(const char* caixaCodi, const char* descripcio, const char* boto);
    void MostrarVenciment();
    // The payment day takes a whole number from 0 to 31 or nothing; anything
    // else keeps the focus in the field.
    void DiaPagament(const char* caixa);
    // The payment day to store: its number, or the value given for an empty
    // field; none for a day the field refuses, which is not written.
    std::optional<QVariant> ValorDiaPagament(const QVariant& siBuit) const;

private:
    QLineEdit* venciment_ = nullptr;
    QLineEdit* descripcioVenciment_ = nullptr;
    QLineEdit* diaPagament_ = nullptr;
};
