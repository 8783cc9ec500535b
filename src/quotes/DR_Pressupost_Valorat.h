#pragma once

// The printed quote's layout: the firm block with its logo, the quote's
// number, date and remarks, the customer block, one detail line per quote
// line, a page footer with the two signature headings, the firm's two quote
// footer texts and the page number, and at the end the net total, four VAT
// rows and the total. The print routine fills its labels by name.

namespace platform::report {
class Report;
}

// The layout as designed, its firm block placed by the setting P_Posicio_Top
// (twips; missing reads as 0, a text that is not a number raises error 13).
platform::report::Report NouDR_Pressupost_Valorat();

// The one layout of the program, made on its first use and kept until the
// program ends: what a print sets stays until a later print sets it again. A
// failed making leaves nothing kept, so the next print tries again.
platform::report::Report& DR_Pressupost_Valorat();
