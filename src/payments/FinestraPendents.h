#pragma once

// A window that shows the totals of what is still to be collected: the
// pending-payments list F_PagPendM and the customer window F_Client, in their
// labels L_IMPORT_FACTURAT and L_IMPORT_PENDENT. Each implements it; the
// totals find it loaded under its documented name.

#include <QString>

class FinestraPendents {
public:
    // Sets both captions and repaints the labels at once.
    virtual void MostrarTotalsPendents(const QString& facturat, const QString& pendent) = 0;

protected:
    ~FinestraPendents() = default;
};
