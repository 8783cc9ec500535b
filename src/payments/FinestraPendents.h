#pragma once

// A window that shows the totals of what is still to be collected: the
// pending-payments list F_PagPendM and the customer window F_Client, in their
// labels L_IMPORT_FACTURAT and L_IMPORT_PENDENT. Each implements it; the
// totals find it loaded under its documented name.

#include "payments/rules/M_Pagaments.h"

#include <QString>
#include <Qt>
#include <array>

class QWidget;

class FinestraPendents {
public:
    // Sets both captions and repaints the labels at once.
    virtual void MostrarTotalsPendents(const QString& facturat, const QString& pendent) = 0;

protected:
    ~FinestraPendents() = default;
};

// The four labels of the totals in one row, at the design's left edges in
// twips: "Total Facturat : " L_FACTURAT, its amount L_IMPORT_FACTURAT,
// "Total Pendent : " L_PENDENT, its amount L_IMPORT_PENDENT. The amounts are
// bold, the pending one light red, and say "Import Facturat" and "Import
// Pendent" until the first totals are written.
void EtiquetesTotalsPendents(QWidget* pare, const std::array<int, 4>& esquerres, int dalt,
                             int ampladaTitol, int ampladaImport, Qt::Alignment alineacioTitol);
// Writes both amounts into the labels under the widget and repaints them.
void EscriureTotalsPendents(QWidget* pare, const QString& facturat, const QString& pendent);

// Writes the totals into `finestra` when it is loaded; without one, into the
// window that ContextObertura names: F_PagPendM or F_Client. The pending
// list's refills after a document or its payments window closes name the
// list, since the document may have been opened from anywhere.
void MostrarTotals_Pendents(const TotalsPendents& totals, const QString& finestra = {});
