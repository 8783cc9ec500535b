#pragma once

// The pending-payments list: the documents of the current firm that carry
// their chain's payments and are not paid to the cent of their total, of the
// customer chosen in the payments search window or of every customer, with
// the invoiced and pending totals above the list. A double-click opens the
// row's order, delivery note or invoice in its own window. A commit that
// changes a document (an invoice deleted, a payment written) fills it anew.

#include "core/EditorsOberts.h"
#include "core_ui/FormulariLlista.h"

class QLabel;

class F_PagPendM : public FormulariLlista, public LlistaOberta {
    Q_OBJECT
public:
    // client: ClientPendents, the customer whose documents the list shows;
    // "" for every customer.
    explicit F_PagPendM(QString client, QWidget* parent = nullptr);

    const QString& Client() const { return client_; }
    // Fills the work table anew for the list's customer and writes the
    // totals; the list is re-read by the caller.
    void Reomplir();
    // Fills the work table and the totals anew and reads the list again on
    // the row it was on.
    void DocumentsCanviats() override;

protected:
    // The work table filled with the totals, then the list read.
    void Load() override;
    bool Unload() override;
    void Crear() override {}
    void Eliminar() override {}
    // Opens the row's document in its kind's window, under its lock: a
    // refused lock in the box "1010-...".
    void Obrir() override;

private:
    const QString client_;
};
