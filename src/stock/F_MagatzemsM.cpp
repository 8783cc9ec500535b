/*
 * Sets up the shared code-table window for the ALMACENES table, keyed by CODI_ALM, and hands it
 * the warehouse rules for deletion and references; the behaviour itself is the base's.
 */
#include "stock/F_MagatzemsM.h"

#include "stock/rules/M_Magatzems.h"

// Widths pair with columns by position: 3000 goes to the code, 5500 to the description.
F_MagatzemsM::F_MagatzemsM(QWidget* parent)
    : F_TaulaCodis({.finestra = "F_MagatzemsM",
                    .titol = "Magatzems",
                    .graella = "G_MagatzemsM",
                    .taula = "ALMACENES",
                    .columnaCodi = "CODI_ALM",
                    .columnes = {ColumnaText("CODI_ALM", "Magatzem", 10),
                                 ColumnaText("DESC_ALM", "Descripció", 50),
                                 ColumnaCasella("STOCK_NEG_ALM", "Existències Negatives")},
                    .ampladesTwips = {3000, 5500, 2000},
                    .pregunta = PreguntaEsborrar_Magatzem,
                    .esborrar = Esborrar_Magatzem,
                    .referencies = ReferenciesMagatzem},
                   parent) {}
