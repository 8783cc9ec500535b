#pragma once

#include "core_ui/FormulariCercaDocument.h"

// The invoice search window, opened by Gestió > Factures: the filters of the
// invoice list, "Factures", which lists every matching invoice, and "Marges"
// for the margins report of the matching invoices. Invoices have no state, so
// there is no button for the open ones.
class F_FacturesS : public FormulariCercaDocument {
    Q_OBJECT
public:
    explicit F_FacturesS(QWidget* parent = nullptr);

protected:
    void ObrirLlista() override;
    void MostrarMarges() override;
};

// The invoice list report over the search window's filters as they stand (the
// defaults without one): per invoice its base, VAT, surcharge and total, shown
// in the preview window; nothing for no invoice. A failure reaches the caller.
void ImprimirLlistat_Factures(const FormulariCercaDocument* cerca);
