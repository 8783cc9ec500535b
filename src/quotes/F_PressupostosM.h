#pragma once

#include "sales_lines/LlistaDocument.h"

// The quote list: the current firm's quotes over the search window's
// filters, closed ones light green. "Crear" creates a quote and a
// double-click opens one in the editor, each under the quote's edit lock;
// "Eliminar" deletes the current quote under its lock, refused while the
// quote is open anywhere.
class F_PressupostosM : public LlistaDocument {
    Q_OBJECT
public:
    explicit F_PressupostosM(FormulariCercaDocument* cerca, QWidget* parent = nullptr);

protected:
    void Eliminar() override;
    int CrearDocument() override;
    void MostrarEditor(int numero, Obertura obertura) override;
};
