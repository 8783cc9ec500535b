#pragma once

#include "support/TwoWorkstations.h"

#include <QString>

// The desk of the purchase note window tests: two workstations on one main
// database, the logged-in user with every right "M", the Catalan locale, the
// firm "0000000001" ("Firma U", charging VAT and surcharge), the suppliers
// P1 "Ferros" (charged VAT) and P2 "Fustes" (not charged), and the main
// window shown. Its end closes every window and puts the locale back.
class F_AlbCompra;

class PurchaseDesk {
public:
    PurchaseDesk();
    ~PurchaseDesk();
    PurchaseDesk(const PurchaseDesk&) = delete;
    PurchaseDesk& operator=(const PurchaseDesk&) = delete;

    TwoWorkstations& equips() { return equips_; }

    static const QString kFirm;

    // A new note of the firm for the supplier P1 "Ferros", its VAT and
    // surcharge boxes as asked; its number.
    static QString AddNote(bool vat = true, bool surcharge = false);
    // Opens the note as the purchase list does: the opening context
    // "F_ALBCOMPRESM;EDIT", the note's lock, the window shown on the number
    // and active.
    static F_AlbCompra* OpenNote(const QString& number);

private:
    TwoWorkstations equips_;
};
