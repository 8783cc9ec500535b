#pragma once

// The printed invoice's layout: the firm's logo and comment over the firm
// block, the customer block, the invoice's number, date, tax number, customer
// code and remarks, one detail line per print-table row, a page footer with
// the firm's invoice footer text and the page number, and at the end the net
// total, four VAT rows, the total, the payment term and the due dates.

namespace platform::report {
class Report;
}

// The layout as designed, its firm block placed by the setting P_Posicio_Top
// (twips; missing reads as 0, a text that is not a number raises error 13).
platform::report::Report NouDR_Factura_Valorat();

// The one layout of the program, made on its first use and kept: what a print
// sets stays until a later print sets it again. A failed making leaves nothing
// kept, so the next print tries again.
platform::report::Report& DR_Factura_Valorat();
