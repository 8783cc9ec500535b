#pragma once

#include "core_ui/FormulariLlista.h"
#include "purchases/F_AlbCompresS.h"
#include "sales_lines/FinestraDocumentBase.h"

#include <QPointer>
#include <functional>

// The purchase note list: the current firm's notes over the search window's
// filters, by date and number; closed notes drawn light green. "Crear" and
// "Eliminar" for the delivery-note right "M" only.
class F_AlbCompresM : public FormulariLlista {
    Q_OBJECT
public:
    // cerca: the search window that opens the list, whose filters it lists
    // over; none, the default filters.
    explicit F_AlbCompresM(F_AlbCompresS* cerca, QWidget* parent = nullptr);

    // Creates and deletes for the purchase notes' letter.
    bool PotModificar() const override;

protected:
    void Load() override;
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;
    QColor ColorFila(int fila) const override;

private:
    // Opens the note window on the note under its lock (ObrirDocumentBloquejat);
    // when that fails or the window does not show the note, siFalla runs and
    // the failure is reported.
    void ObrirNota(const QString& numero, Obertura obertura, const std::function<void()>& siFalla);

    QPointer<F_AlbCompresS> cerca_;
};
