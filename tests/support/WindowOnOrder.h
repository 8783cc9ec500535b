#pragma once

#include "core/EditorsOberts.h"
#include "orders/rules/M_Comandes.h"

#include <QList>
#include <QVariant>

// The order window as the order rules reach it, loaded and showing one order
// of the firm "0000000001" while it lives; it keeps what the rules wrote.
class WindowOnOrder final : public EditorObert, public FinestraComanda {
public:
    WindowOnOrder(int number, bool surcharge);
    ~WindowOnOrder();
    WindowOnOrder(const WindowOnOrder&) = delete;
    WindowOnOrder& operator=(const WindowOnOrder&) = delete;

    QString TipusEditor() const override { return QString::fromLatin1(BloqueigComanda); }
    QString DocumentBloquejat() const override { return QString::number(number_); }

    int numeroComanda() const override { return number_; }
    QString empresaComanda() const override;
    bool recarrecComanda() const override { return surcharge_; }
    void fixarEstatComanda(bool complete) override { state = complete ? 1 : 0; }
    void fixarImportComanda(double value) override { total = value; }
    void rellegirPeuComanda() override;
    int NumeroEnVigor() const override { return number_; }
    void FixarCaixaPagament(bool ticked) override { paymentBox = ticked ? 1 : 0; }
    // Stores the payment box into the order's header, as the window's save does.
    void B_Actualitzacio() override;

    int state = -1;      // the "OK?" box; -1 while the rules left it alone
    QVariant total;      // the total box; Null while the rules left it alone
    QList<int> rowsSeen; // the footer rows each re-read of the footer found
    int paymentBox = -1; // the hidden payment-carrier box; -1 while the rules left it alone
    int saves = 0;       // header saves asked for

private:
    int number_;
    bool surcharge_;
};
