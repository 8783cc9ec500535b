#pragma once

// The invoicing run: one customer's delivery notes made into one invoice,
// against plain prepared statements writing the same rows.

#include <QString>

struct InvoicingMeasure {
    int notes = 0;
    int rows = 0;    // the rows the run writes: header, lines, footer, notes marked
    double ours = 0; // ms
    double raw = 0;  // ms
    double oursRate() const { return ours > 0 ? rows * 1000.0 / ours : 0; }
    double rawRate() const { return raw > 0 ? rows * 1000.0 / raw : 0; }
    // The run's rate against the raw rate: 1 is as fast.
    double ratio() const { return rawRate() > 0 ? oursRate() / rawRate() : 0; }
};

// Each side in a fresh program folder of its own (on the server when one is
// given) holding one customer and that many notes of five lines.
InvoicingMeasure MeasureInvoicing(const QString& server, int notes);
