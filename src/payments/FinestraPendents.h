#pragma once

// The totals of what is still to be collected, as the pending-payments list
// F_PagPendM and the customer window F_Client show them in their labels
// L_IMPORT_FACTURAT and L_IMPORT_PENDENT.

#include "payments/rules/M_Pagaments.h"

#include <Qt>
#include <array>

class QWidget;

// The four labels of the totals in one row, at the design's left edges in
// twips: "Total Facturat : " L_FACTURAT, its amount L_IMPORT_FACTURAT,
// "Total Pendent : " L_PENDENT, its amount L_IMPORT_PENDENT. The amounts are
// bold, the pending one light red, and say "Import Facturat" and "Import
// Pendent" until the first totals are written.
void EtiquetesTotalsPendents(QWidget* pare, const std::array<int, 4>& esquerres, int dalt,
                             int ampladaTitol, int ampladaImport, Qt::Alignment alineacioTitol);
// Writes both amounts into the labels of the window that asked for them and
// repaints them.
void MostrarTotals_Pendents(QWidget* finestra, const TotalsPendents& totals);
