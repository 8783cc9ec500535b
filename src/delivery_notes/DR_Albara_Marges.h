#pragma once

// The margins of the delivery notes a search selects: per note its number,
// date, customer, cost, net sale and margin, with the three totals at the
// end; the firm's name and the search's filters head every page.

namespace platform::report {
class Report;
}

platform::report::Report NouDR_Albara_Marges();
