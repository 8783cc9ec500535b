#pragma once

#include "core_ui/FormulariLlista.h"
#include "sales_lines/FinestraDocumentBase.h"

class F_AlbMagS;

// The transfer-note list: the current firm's notes over the search window's
// filters, by number; notes marked OK drawn light green. "Crear" makes a note
// and opens it, a double-click opens the row's note, both under the note's
// lock; "Eliminar" deletes the row's note with its lines.
class F_AlbMagM : public FormulariLlista {
    Q_OBJECT
public:
    // cerca: the search window that opens the list, whose filters it lists
    // over; none, the default filters.
    explicit F_AlbMagM(const F_AlbMagS* cerca, QWidget* parent = nullptr);

    // Creates and deletes for the transfer notes' letter.
    bool PotModificar() const override;

protected:
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;
    QColor ColorFila(int fila) const override;

private:
    // Opens the editor on the note under its lock (ObrirDocumentBloquejat);
    // a refused lock is shown as "1010-..." and opens nothing. False when the
    // editor does not show the note.
    bool ObrirAlbara(int numero, Obertura obertura);
};
