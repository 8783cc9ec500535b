/*
 * Locates the customer's row by its tax number in the recordset behind the open customer list,
 * then sends mouse events to the grid, so the list reacts as it does to a user.
 */
#include "support/CustomerList.h"

#include "core/Formulari.h"
#include "partners/F_ClientsM.h"
#include "platform/DataGrid.h"
#include "platform/db.h"

#include <QtTest>

void DoubleClickCustomer(const QString& nif) {
    auto* list = qobject_cast<F_ClientsM*>(FormulariObert(QStringLiteral("F_ClientsM")));
    QVERIFY(list);
    platform::Recordset* rs = list->RecordsetLlista();
    int row = 0;
    while (rs->valueAt(row, rs->fieldIndex(QStringLiteral("NIF_CLI"))).toString() != nif)
        ++row;
    // The recordset's row number serves as the grid's row too, so both must keep the same order.
    platform::DataGrid* grid = list->graella();
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::qWait(0);
}
