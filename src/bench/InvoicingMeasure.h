#pragma once

// The invoicing run: one customer's delivery notes made into one invoice,
// against plain statements that read the notes and their lines and write the
// same rows.

#include "BenchSupport.h"

// In a fresh program folder of its own (on the server when one is given)
// holding one customer and that many notes of five lines, each side run
// kRuns times in turn, the notes made open again before each run. written
// gets the rows a run writes: header, lines, footer and notes marked.
Measure MeasureInvoicing(const QString& server, int notes, int* written);
