#pragma once

#include "core_ui/DestiSeleccio.h"
#include "core_ui/FormulariLlista.h"

class QLineEdit;

// The birthday modes of the customer list, set in ContextSeleccio: after the
// log-in, and by the list's own birthday button.
inline const QString AniversarisInici = QStringLiteral("F_SUBINICI;ANIVERSARIS");
inline const QString AniversarisLlista = QStringLiteral("F_CLIENTSM;ANIVERSARIS");

// A customer picked from the list: its tax number.
struct ClientTriat {
    QString nif;
};

// The customer list: every customer, or the customers with a birthday within
// AvisAniversarisDies days, narrowed by a piece of the name. "Crear" and a
// double-click open the customer window; "Emails" puts the addresses of the
// selected customers (all when none is selected) on the clipboard. Opened by a
// sales document's customer button, a double-click picks the customer into
// that document instead.
class F_ClientsM : public FormulariLlista {
    Q_OBJECT
public:
    explicit F_ClientsM(QWidget* parent = nullptr);

    // The birthday layout: the date of birth instead of the town.
    static bool ModeAniversaris();
    // The sales document the list picks its next customer for, whether the
    // list was open already or not; the pick ends a birthday mode.
    void TriarPer(DestiSeleccio<ClientTriat> desti);

protected:
    void Load() override;
    bool Unload() override;
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;
    bool ColumnaVisible(int columna) const override;

private:
    // B_Filtre and B_FILTRE_ANIVERSARIS: the plain or the birthday list over
    // the name filter; either ends a pick.
    void Filtrar(const QString& context);
    void Emails();
    // A pick into the document the list picks for; false when it picks for
    // none.
    bool Triar();

    QLineEdit* filtre_;
    DestiSeleccio<ClientTriat> desti_;
};
