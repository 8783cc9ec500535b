#pragma once

#include "delivery_notes/rules/M_Albarans.h"
#include "sales_lines/FinestraDocument.h"

// The delivery-note editor: the note it is opened on, opened after its
// edit lock ("AC") was taken. Besides what every sales document shows, the
// invoice that holds the note and the hidden payment-flag box. A note with
// neither lines nor payments is deleted when the window closes; a note with
// payments keeps its number.
class F_Albara : public FinestraDocument {
    Q_OBJECT
public:
    // numero: the delivery note shown (AlbaraActual).
    F_Albara(int numero, Obertura obertura, QWidget* parent = nullptr);

    // The state rules (HabilitarControls_Albara): the number, customer, date and VAT boxes only
    // while the note has no lines, the customer button while no line comes from an order and the
    // note is open, and a closed note takes no new line and no move.
    void HabilitarControls() override;
    void NetejarNovaLinia() override;

protected:
    void Activate() override;
    bool RefusarEsborrarLinia() override;
    bool PreguntarEsborrarLinia(int linia) override;
    void EsborrarLinia(int numero, const QString& empresa, int linia) override;
    void DespresEsborrarLinia() override;
    bool TePagaments(int numero) override;
};

// Opens the editor on the note for a window other than the note list (the
// payments lists, the customer's payments tab): the note's lock is taken and
// the editor shown. An editor already open keeps the note it holds, says so when
// it holds another, and comes to the front; no lock is taken then.
void Editar_Albara(int numero);
