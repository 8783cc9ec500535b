#pragma once

// What the tests of the document windows do as a user does: read a grid as it
// shows, click its rows and headers, pick a customer in the customer picker,
// and see who holds a document's edit lock.

#include <QString>
#include <QStringList>

class QTableView;

// The texts of a grid's column, top to bottom.
QStringList GridColumn(const QTableView* grid, int column);
void ClickGridRow(QTableView* grid, int row);
// A click on the row, then a double-click, as a user opens it.
void DoubleClickGridRow(QTableView* grid, int row);
void ClickGridHeader(QTableView* grid, int column);

// The workstations that hold the lock of that kind, firm and number.
QStringList LockHolders(const QString& kind, const QString& firm, int number);

// Opens the customer picker with that selection context and double-clicks
// the customer of that tax number; the picker closes.
void PickCustomer(const QString& context, const QString& nif);
