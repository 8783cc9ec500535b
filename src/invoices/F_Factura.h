#pragma once

#include "invoices/rules/M_Factures.h"
#include "sales_lines/FinestraDocument.h"

// The invoice editor: the invoice it is opened on, opened after its
// edit lock ("F") was taken. Besides what every sales document shows, the gap
// button that proposes the first free number of the firm and the hidden
// payment-flag box; an invoice has no "OK?" box. An invoice made from
// delivery notes keeps its number, customer and VAT conditions and takes no
// new line; a line typed into any other invoice takes its units out of
// stock. An invoice with neither lines nor payments is deleted when the
// window closes; one with payments keeps its number.
class F_Factura : public FinestraDocument {
    Q_OBJECT
public:
    // numero: the invoice shown (FacturaActual).
    F_Factura(int numero, Obertura obertura, QWidget* parent = nullptr);

    // The state rules (HabilitarControls_Factura): the number, customer and VAT boxes and the gap
    // button only while the invoice has no lines and the right is "M"; with lines the customer
    // button stays unless the invoice was made from delivery notes, which also hides the entry
    // panel.
    void HabilitarControls() override;

protected:
    // An invoice made from delivery notes keeps its lines: a box says so.
    bool RefusarEsborrarLinia() override;
    bool PreguntarEsborrarLinia(int linia) override;
    void EsborrarLinia(int numero, const QString& empresa, int linia) override;
    void DespresEsborrarLinia() override;
    bool TePagaments(int numero) override;
    bool SenseNovaLinia() const override;

private:
    // B_Forats: the first gap of the firm's numbers into the number box,
    // selected; the change of number runs when the box is left.
    void ProposarForat();
};

// Opens the editor on the invoice for a window other than the invoice list
// (Editar_Document): an editor already open keeps the invoice it holds.
void Editar_Factura(int numero);
