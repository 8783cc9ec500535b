#pragma once

#include <QList>

class QTableView;
class QWidget;

// The main window's "Imprimir Formulari": prints the active window through the
// print sink. Every grid of the window (a control named "G_..."), in control
// order, prints its rows on white, its own row colours back once it is printed;
// a window without a grid prints its image. Any failure: normal pointer and
// the box "No Puc !!!!!"; the rest is dropped.
void ImprimirFormulari();

// The grids of the window, in control order; those of the windows it holds
// (the main window's children) are theirs.
QList<QTableView*> GraellesFormulari(QWidget* window);
