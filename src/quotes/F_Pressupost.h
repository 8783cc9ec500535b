#pragma once

#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/FinestraDocument.h"

// The quote editor: the quote it is opened on, opened by the
// quote list after it has taken the quote's edit lock ("PR"). Lines accepted
// into an order or delivery note show light green; the "OK?" box closes the
// quote; a quote without lines is deleted when the window closes.
class F_Pressupost : public FinestraDocument {
    Q_OBJECT
public:
    // numero: the quote shown (PressupostActual).
    F_Pressupost(int numero, Obertura obertura, QWidget* parent = nullptr);

    // The state rules (HabilitarControls_Pressupost): the number, customer and VAT boxes only while
    // the quote has no lines, the customer button while no line is accepted and the quote is open,
    // and a closed quote takes no new line and no move.
    void HabilitarControls() override;

protected:
    double RecalcularPeu_Document(int numero, const QString& empresa) override;
    bool PreguntarEsborrarLinia(int linia) override;
    void EsborrarLinia(int numero, const QString& empresa, int linia) override;
    // In a line delete's transaction: the quote's state from its lines.
    void DespresEsborrarLinia() override;
    bool LiniaMarcada(int fila) const override;
    // A line the entry panel adds is not accepted.
};
