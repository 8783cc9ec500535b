#pragma once

#include "sales_lines/LlistaDocument.h"

#include <functional>

// The delivery-note list: the current firm's notes over the search window's
// filters, closed and invoiced ones light green. "Crear" and a double-click
// open a note in the editor under its edit lock; "Eliminar" deletes the
// current note under its lock, refused while the note is open anywhere or
// has payments. "Facturar" is there only while the search window names a
// customer and the user may both keep notes and invoice; disabled, it says
// why.
class F_AlbaransM : public LlistaDocument {
    Q_OBJECT
public:
    explicit F_AlbaransM(FormulariCercaDocument* cerca, QWidget* parent = nullptr);

    // The notes "Facturar" invoices: the list's query with the invoicing
    // columns, narrowed to the rows selected in the grid, by their numbers;
    // none selected: every note the list shows.
    ConsultaSql SeleccioFacturacio();

    // "Facturar" says why it is disabled in the new language.
    void IdiomaCanviat() override;

protected:
    void Eliminar() override;
    int CrearDocument() override;
    void MostrarEditor(int numero, Obertura obertura) override;
};

// Opens the invoicing dialog over the list's selection (SeleccioFacturacio);
// the invoices subsystem, which sits above this one, gives it at start-up.
using OrdreFacturacio = std::function<void(const ConsultaSql& seleccio)>;
void FixarObrirFacturacio(OrdreFacturacio obrir);
