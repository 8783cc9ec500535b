#pragma once

#include "orders/rules/M_Comandes.h"
#include "sales_lines/FinestraDocument.h"

// The order editor: the order it is opened on, opened under the
// order's edit lock ("P") taken by its opener. Lines with served units show
// light green; the "OK?" box marks the order complete; an order without lines
// and without payments is deleted when the window closes, and an order with
// payments keeps its number.
class F_Comanda : public FinestraDocument {
    Q_OBJECT
public:
    // numero: the order shown (ComandaActual).
    F_Comanda(int numero, Obertura obertura, QWidget* parent = nullptr);

    // The state rules (HabilitarControls_Comanda): the number, customer and VAT boxes only while
    // the order has no lines and the right is "M"; the customer button also for an order with lines
    // of which nothing is served and that is not complete; a complete order takes no new line and
    // no move.
    void HabilitarControls() override;

protected:
    void Load() override;
    bool PreguntarEsborrarLinia(int linia) override;
    void EsborrarLinia(int numero, const QString& empresa, int linia) override;
    void DespresEsborrarLinia() override;
    bool TePagaments(int numero) override;
    bool LiniaMarcada(int fila) const override;

private:
    void SituarPanell();
};

// Opens the editor on the order for a window other than the order list (the
// payments lists, the customer's payments tab), for editing: the order's
// lock is taken and the editor shown; an order open elsewhere
// gives the lock box ("1010-Document en ús!") and no editor. An editor
// already open keeps the order it holds, says so when it holds another,
// and comes to the front.
void Editar_Comanda(int numero);
