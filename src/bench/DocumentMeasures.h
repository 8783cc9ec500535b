#pragma once

// The lists of documents, movements and payments over a firm's years of work:
// the invoice list (its default month and every invoice), the movement list,
// the payments list and the pending-payments list.

#include "BenchSupport.h"

// Fills the main database, in one transaction, with 5,000 customers, that
// many invoices and twice as many stock movements over ten years up to today,
// one invoice in twenty carrying its payments, ten payments each (half of
// them paid in full). Articles and warehouses must be there already. The
// movements only when their list is measured.
void FillDocuments(int invoices, int articles);

// Whether --only leaves any of these lists to measure.
bool WantedDocuments();
QVector<Measure> MeasureDocuments();
