#pragma once

// The printed delivery note's layout: the firm block, the customer block, the
// note's number, date, tax number and remarks, one detail line per print-table
// row, the page number, and at the end the net total, four VAT rows and the
// total. The print routine fills its labels by name.

namespace platform::report {
class Report;
}

platform::report::Report NouDR_Albara_Valorat();

// The one layout of the program, made on its first use and kept: what a print
// sets stays until a later print sets it again.
platform::report::Report& DR_Albara_Valorat();
