#pragma once

// What the customer and supplier windows share: their text fields laid out
// with their labels, the postal-code and term fields with their pickers, the
// payment day, and saving at the moments those fields are left and when the
// window closes.

#include "core/CampsFitxa.h"
#include "core/Formulari.h"

#include <QHash>
#include <QList>
#include <optional>

class QLineEdit;
class QPushButton;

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

class FitxaPartner : public Formulari {
    Q_OBJECT
public:
    FitxaPartner(const QString& nom, QString finestra, QWidget* parent = nullptr);

    QLineEdit* caixa(const char* nom) const;

protected:
    // Saves the row; the error routine reports a failure.
    virtual void Desar() = 0;

    // Lays out the fields, each with its label, on the page.
    static void CrearCamps(QWidget* pagina, const QList<CampPartner>& camps);
    static QPushButton* BotoSelector(QWidget* pagina, const char* nom, int esquerra, int dalt);
    // Writes the value into the row only where it changes what the row holds.
    static void Posar(platform::Recordset& rs, const char* columna, const QVariant& valor);
    static bool TeFila(const platform::Recordset* rs);

    // A postal code with its read-only town and its picker button. Leaving the
    // code fills the town with the code's first town, unless the code is the
    // one it held on getting the focus and a town is shown (a town picked
    // from the list stays); an empty code empties the town. Then the row is
    // saved. The button saves and opens the postal codes for that target.
    void CodiPostal(const char* caixaCodi, const char* caixaLocalitat, const char* boto,
                    const char* desti);
    // The due-date term with its read-only description: leaving it shows the
    // term's description and saves. The button saves and opens the terms.
    void Venciment(const char* caixaCodi, const char* descripcio, const char* boto,
                   const char* desti);
    void MostrarVenciment();
    // The payment day takes a whole number from 0 to 31 or nothing; anything
    // else keeps the focus in the field.
    void DiaPagament(const char* caixa);
    // The payment day to store: its number, or the value given for an empty
    // field; none for a day the field refuses, which is not written.
    std::optional<QVariant> ValorDiaPagament(const QVariant& siBuit) const;

    // The tax number's box is left with a text other than the key: refused
    // (a critical box with that title; the focus stays) when it is empty, when
    // another row has it (only where `existeix` is given) or while `enUs`
    // finds the key named elsewhere, whose rows would keep the former one;
    // else the key takes it and the row is saved. A failed save gives the key
    // back and is shown.
    struct CanviNif {
        QString* clau;
        const char* titol;
        bool (*existeix)(const QString&);
        bool (*enUs)(const QString&);
        const char* enUsCa;
        const char* enUsEs;
        const char* enUsEn;
    };
    bool CanviarNif(const CanviNif& canvi, const QString& nif);

    // Each watched box's text when it last got the focus.
    QString TextEntrada(const QLineEdit* caixa) const { return textEntrada_.value(caixa); }
    void Vigilar(QLineEdit* caixa);

    bool eventFilter(QObject* watched, QEvent* event) override;

    const QString finestra_; // the name in capitals the rights and targets use

private:
    void ObrirSelector(const char* desti, bool codisPostals);

    QLineEdit* venciment_ = nullptr;
    QLineEdit* descripcioVenciment_ = nullptr;
    QLineEdit* diaPagament_ = nullptr;
    QHash<const QLineEdit*, QString> textEntrada_;
};
