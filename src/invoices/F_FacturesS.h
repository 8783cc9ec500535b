#pragma once

#include "core/FormulariCercaDocument.h"

// The invoice search window, opened by Gestió > Factures: the filters of the
// invoice list and "Factures", which lists every matching invoice. Invoices
// have no state, so there is no button for the open ones.
class F_FacturesS : public FormulariCercaDocument {
    Q_OBJECT
public:
    explicit F_FacturesS(QWidget* parent = nullptr);

protected:
    void ObrirLlista(bool nomesPendents) override;
};
