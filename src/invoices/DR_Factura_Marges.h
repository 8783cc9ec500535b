#pragma once

// The margins of the invoices a search selects: per invoice its number, date,
// customer, cost, net sale and margin, with the three totals at the end; the
// firm's name and the search's filters head every page.

namespace platform::report {
class Report;
}

platform::report::Report NouDR_Factura_Marges();
