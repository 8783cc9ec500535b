#pragma once

namespace platform {
class DataGrid;
}
class QString;

// In a payments window's grid, the payment form of that description chosen on
// the row as a user does: a click on its cell drops down the forms, then the
// form is picked from the list.
void PickPaymentForm(platform::DataGrid* grid, int row, const QString& description);
