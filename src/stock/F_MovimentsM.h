#pragma once

#include "core_ui/FormulariLlista.h"
#include "stock/F_MovimentsS.h"

#include <QPointer>

class QLineEdit;

// The movement list: the current firm's movements over the search window's
// filters and an article-code filter of its own; read-only for everybody.
class F_MovimentsM : public FormulariLlista {
    Q_OBJECT
public:
    // cerca: the search window that opens the list, whose filters it lists
    // over; none, no filter.
    explicit F_MovimentsM(F_MovimentsS* cerca, QWidget* parent = nullptr);

    // Lists anew over both windows' filters (B_Filtre).
    void Filtrar();

protected:
    void Crear() override {}
    void Eliminar() override {}
    void Obrir() override {}

private:
    QLineEdit* codi_;
    QPointer<F_MovimentsS> cerca_;
};
