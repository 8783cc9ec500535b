#pragma once

// The invoice list's queries: the list, its margins and the list report.

#include "core/Consultes.h"

// The invoice list (FACTURACAP, FACTURALIN): invoices have no state column, so
// the open-only flag adds nothing.
ConsultaSql SqlLlista_Factures(const FiltresDocument& filtres);

// The margins of the invoices (FACTURACAP, FACTURALIN) over the filters of
// their list: per invoice with lines NUMALB_FC, DATA_FC, CLIENT_DESC_FC and
// the sums COST_NET_FL, IMPORT_NET_FL and MARGE_FL, as the delivery notes'
// margins. Sorted by number.
ConsultaSql SqlMarges_Factures(const FiltresDocument& filtres);
// The invoice list report: per invoice with footer rows NUMALB_FC, DATA_FC,
// CLIENT_DESC_FC and the sums of its footer rows as BASE, IVA, RE and TOTAL,
// over the number, date, customer and amount filters (the article filters are
// not read); sorted by number. Both dates are needed: a missing one raises
// error 13.
ConsultaSql ConsultaLlistat_Factures(const FiltresDocument& filtres);
