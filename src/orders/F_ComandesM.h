#pragma once

#include "sales_lines/LlistaDocument.h"

// The order list: the current firm's orders over the search window's
// filters, complete ones light green. "Crear" creates an order and a
// double-click opens one in the editor, each under the order's edit lock;
// "Eliminar" deletes the current order under its lock, refused while the
// order is open anywhere or has payments.
class F_ComandesM : public LlistaDocument {
    Q_OBJECT
public:
    explicit F_ComandesM(FormulariCercaDocument* cerca, QWidget* parent = nullptr);

protected:
    int CrearDocument() override;
    void MostrarEditor(int numero, Obertura obertura) override;
    void Eliminar() override;
};
