#pragma once

#include "core/FormulariLlista.h"

// The quote list: the current firm's quotes over the search window's
// filters, closed ones light green. "Crear" creates a quote and a
// double-click opens one in the editor, each under the quote's edit lock;
// "Eliminar" deletes the current quote under its lock, refused while the
// quote is open anywhere. Several rows can be selected only when the search
// window names a customer.
class F_PressupostosM : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_PressupostosM(QWidget* parent = nullptr);

protected:
    void Load() override;
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;
    QColor ColorFila(int fila) const override;

private:
    // Shows the editor on the quote, whose lock is held. When the editor does
    // not open, the lock goes, and so does a quote just created.
    void ObrirEditor(int numero, const QString& context, bool nou);
};
