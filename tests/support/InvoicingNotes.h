#pragma once

// Delivery notes ready for the invoicing run, written straight into the main
// database for the firm kChainFirm: notes 12, 15 and 14 of customer C1
// ("Costa SL", VAT and surcharge charged) with 2, 0 and 3 lines, dated 10,
// 11 and 12 May 2026, and note 30 of customer C2 ("Pons SA", no surcharge)
// with one line; every note open and carrying its payments. A setup adds to
// them what one case needs.

#include "core/Consultes.h"
#include "support/PaymentChains.h"

#include <QString>
#include <QVariant>

enum class InvoicingSetup {
    None,
    ClosedNote16,      // note 16 of C1, 13 May, one line, already in invoice 3
    NoSurchargeNote17, // note 17 of C1, 9 May, one line, without surcharge
    ZeroSurchargeLine, // note 14's first line at surcharge 0 %
    VatWithoutType,    // note 14's last line at 7 %, a VAT % no VAT type has
    Invoice7Exists,    // the firm has invoice 7 (of customer C9)
    PaymentOnNote12,   // note 12 has a payment, 14 and 15 none
};

void AddInvoicingNotes(InvoicingSetup setup = InvoicingSetup::None);
// Customers C1 and C2 in the customers table.
void AddInvoicingCustomers();

// A note's header with VAT charged, open or closed into an invoice.
void AddInvoicingNote(int number, const QString& date, const QString& customer, int re,
                      int closed = 0, const QString& invoice = {});
// A note's line of 2 units priced so that its net amount is net, with a cost,
// a margin, a discount and a gross amount of its own; typed into the note
// (no order link).
void AddInvoicingLine(int note, int line, const QString& article, const QString& description,
                      double net, double vat, double re);

// C1's notes as the search window chooses them.
FiltresDocument InvoicingCustomerC1();
// The rows of the invoices the run wrote: headers (but invoice 7 of customer
// C9, InvoicingSetup::Invoice7Exists), lines and footers.
int InvoicingRows();
