#include "support/PaymentForms.h"

#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"

#include <QTest>

void PickPaymentForm(platform::DataGrid* grid, int row, const QString& description) {
    const int column = grid->recordsetModel()->columnOf(QStringLiteral("PAGAMENT_PAG"));
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    // The list that dropped down: a closed cell's editor may linger until
    // it is deleted.
    platform::DataCombo* combo = nullptr;
    for (auto* editor :
         grid->findChildren<platform::DataCombo*>(QStringLiteral("G_CMB_FormesPagament")))
        if (editor->view()->isVisible())
            combo = editor;
    QVERIFY(combo);
    const int index = combo->findText(description);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    combo->hidePopup();
    // The offscreen platform leaves no window active once the list is
    // closed; a user's window stays active.
    QTest::qWait(0);
    grid->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid->window()));
}
