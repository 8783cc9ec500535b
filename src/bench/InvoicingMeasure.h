#pragma once

// The invoicing run: one customer's delivery notes made into one invoice,
// against plain statements that read the notes and their lines and write the
// same rows.

#include "BenchSupport.h"

// In the filled database, one more customer and that many notes of five
// lines, of a firm of their own; each side run kRuns times in turn, the notes
// made open again before each run. written gets the rows a run writes:
// header, lines, footer and notes marked.
Measure MeasureInvoicing(int notes, int* written);
