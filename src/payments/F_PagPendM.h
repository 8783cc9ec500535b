#pragma once

// The pending-payments list: the documents of the current firm that carry
// their chain's payments and are not paid to the cent of their total, of the
// customer chosen in the payments search window or of every customer, with
// the invoiced and pending totals above the list. A double-click opens the
// row's order, delivery note or invoice in its own window.

#include "core_ui/FormulariLlista.h"
#include "payments/FinestraPendents.h"

class QLabel;

class F_PagPendM : public FormulariLlista, public FinestraPendents {
    Q_OBJECT
public:
    explicit F_PagPendM(QWidget* parent = nullptr);

    void MostrarTotalsPendents(const QString& facturat, const QString& pendent) override;

protected:
    // The customer filter from the search window, the work table filled for
    // it with the totals, then the list read.
    void Load() override;
    void Crear() override {}
    void Eliminar() override {}
    // Opens the row's document in its kind's window, under its lock: a
    // refused lock in the box "1010-...".
    void Obrir() override;
};
