#pragma once

// The printed purchase note's layout: the firm block, the supplier block, the
// note's number, date, supplier's tax number and remarks, one detail line per
// print-table row with its units, unit cost and amount, the page number, and
// at the end the net total, four VAT rows and the total. The print routine
// fills its labels by name.

namespace platform::report {
class Report;
}

platform::report::Report NouDR_FactCompra_Valorat();

// The one layout of the program, made on its first use and kept: what a print
// sets stays until a later print sets it again.
platform::report::Report& DR_FactCompra_Valorat();
