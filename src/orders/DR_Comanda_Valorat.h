#pragma once

// The printed order's layout: the firm block, the customer block, the order's
// number, date, customer tax number and remarks, one detail line per order
// line, the page number, and at the end the net total, four VAT rows and the
// total. The print routine fills its labels by name.

namespace platform::report {
class Report;
}

platform::report::Report NouDR_Comanda_Valorat();

// The one layout of the program, made on its first use and kept until the
// program ends: what a print sets stays until a later print sets it again.
platform::report::Report& DR_Comanda_Valorat();
