#pragma once

#include "sales_lines/LlistaDocument.h"

// The invoice list: the current firm's invoices over the search window's
// filters. "Crear" and a double-click open an invoice in the editor under its
// edit lock; "Eliminar" deletes the current invoice under its lock, refused
// while the invoice is open anywhere or has payments, and opens its delivery
// notes again. Unlike the other sales documents, invoices have no state: no
// row is drawn apart, and one row at a time is current, whatever the search
// window's customer. "Factures" is the invoice-list report's button.
class F_FacturesM : public LlistaDocument {
    Q_OBJECT
public:
    explicit F_FacturesM(FormulariCercaDocument* cerca, QWidget* parent = nullptr);

protected:
    void Load() override;
    void Eliminar() override;
    QColor ColorFila(int) const override { return {}; }
    int CrearDocument() override;
    void MostrarEditor(int numero, Obertura obertura) override;
};
