#pragma once

// The payments search window (Gestió > "Cartera"): a date range, a customer,
// a payment form and an amount range, "Netejar" to restore the defaults, and
// the buttons that open the payments list (B_Pagaments), the pending-payments
// list (B_PENDENTS) and the flag check (B_CHECK_PAG) over them. The window is
// disabled while a list it opened is open, so the criteria cannot change
// under it; they are reset by "Netejar" and by every new opening.

#include "core_ui/Formulari.h"
#include "payments/ExportarPagaments.h"
#include "payments/rules/SeleccioPagaments.h"

class QLineEdit;
class QPushButton;

namespace platform {
class DataCombo;
class OptionalDateEdit;
} // namespace platform

class F_PagamentsS : public Formulari {
    Q_OBJECT
public:
    explicit F_PagamentsS(QWidget* parent = nullptr);

    // The criteria as the controls hold them now.
    FiltresPagament Filtres() const;
    // The criteria as the box texts show them, for the payments list's export.
    CriterisPagaments Criteris() const;
    // Trims the customer box's text in place, and the payment form's with
    // ambFormaPagament, as the list buttons do before their list opens: a
    // box of blanks then sets no condition.
    void RetallarTextos(bool ambFormaPagament);

    platform::OptionalDateEdit* dataEntre() const { return dataEntre_; }
    platform::OptionalDateEdit* dataY() const { return dataY_; }
    platform::DataCombo* comboClients() const { return client_; }
    platform::DataCombo* comboFormesPagament() const { return formaPagament_; }
    QLineEdit* importEntre() const { return importEntre_; }
    QLineEdit* importY() const { return importY_; }
    QPushButton* botoPagaments() const { return pagaments_; }
    QPushButton* botoComprovar() const { return comprovar_; }
    QPushButton* botoPendents() const { return pendents_; }

protected:
    void Load() override;
    bool TancaAmbEscape() const override { return true; }

private:
    void NetejarFiltres_Pagaments();

    platform::OptionalDateEdit* dataEntre_;
    platform::OptionalDateEdit* dataY_;
    platform::DataCombo* client_;
    platform::DataCombo* formaPagament_;
    QLineEdit* importEntre_;
    QLineEdit* importY_;
    QPushButton* pagaments_;
    QPushButton* comprovar_;
    QPushButton* pendents_;
};
