#pragma once

#include "core_ui/FormulariLlista.h"
#include "sales_lines/FinestraDocument.h"

#include <QPointer>

class QLineEdit;

// The pending-order picker of the delivery-note editor: the lines of the
// note's customer's open orders with units still to serve, filtered by pieces
// of the article code and description. A double-click hands the line to the
// note's entry panel when the order is the note's stored customer's and the
// payment flags of the order and the note allow it, and closes the picker;
// the note editor stays usable meanwhile.
class F_ComandesMCS : public FormulariLlista {
    Q_OBJECT
public:
    // albara: the delivery-note editor that opens the picker and takes the
    // line; none, no line is listed.
    explicit F_ComandesMCS(FinestraDocument* albara, QWidget* parent = nullptr);

    // Lists the customer's pending lines over the two pieces (B_Filtre).
    void Filtrar();
    // The delivery-note editor the picker serves its next pick to, whether it
    // was open already or not; none, a pick writes nothing. Handed another
    // note than the one it lists for, or the same one under another
    // customer, it lists again with the filters of its list.
    void ServirPer(FinestraDocument* albara);

protected:
    void Activate() override;
    void Crear() override {}
    void Eliminar() override {}
    void Obrir() override;

private:
    // The note a list is read for: its number and customer.
    struct NotaLlistada {
        int numero = 0;
        QString client;
        bool operator==(const NotaLlistada&) const = default;
    };
    static NotaLlistada Nota(const FinestraDocument* albara);
    // Lists the note's customer's lines over the filters of the list.
    void Llegir();
    FinestraDocument* Servir();
    // Whether the order is the note's stored customer's; a refusal shows why.
    bool DelClient(int comanda, FinestraDocument& albara) const;
    // Whether the order's line may be served into the note, by the payment
    // flags; a refusal shows why.
    bool PotServir(int comanda, FinestraDocument& albara) const;

    QLineEdit* codi_;
    QLineEdit* descripcio_;
    QPointer<FinestraDocument> albara_;
    NotaLlistada llistada_;
    QString codiLlistat_;
    QString descripcioLlistada_;
};
