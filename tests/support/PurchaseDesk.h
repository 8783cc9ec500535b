#pragma once

#include "support/TwoWorkstations.h"

#include <QString>

// The desk of the purchase note window tests: two workstations on one main
// database, the logged-in user with every right "M", the Catalan locale, the
// firm "0000000001" ("Firma U", charging VAT and surcharge), the suppliers
// P1 "Ferros" (charged VAT) and P2 "Fustes" (not charged), and the main
// window shown. Its end closes every window and puts the locale back.
class PurchaseDesk {
public:
    PurchaseDesk();
    ~PurchaseDesk();
    PurchaseDesk(const PurchaseDesk&) = delete;
    PurchaseDesk& operator=(const PurchaseDesk&) = delete;

    TwoWorkstations& equips() { return equips_; }

    static const QString kFirm;

private:
    TwoWorkstations equips_;
};
