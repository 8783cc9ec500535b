#pragma once

#include <QString>

// Double-clicks the row of the customer of that tax number in the open
// customer list, as a user picks a document's customer, and lets the events
// run.
void DoubleClickCustomer(const QString& nif);
