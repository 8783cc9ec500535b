#pragma once

// The invoice list report: per invoice of a search its number, date,
// customer, base, VAT, surcharge and total, with the four totals at the end;
// the firm's name and the search's filters (no article filter) head every
// page.

namespace platform::report {
class Report;
}

platform::report::Report NouDR_Factures();
