#pragma once

#include <QString>

class Formulari;

// Runs the command of a main-window menu item, by the item's name.
void ExecutarOrdre(const QString& item);

// Opens the window of that entry-hook name as its menu item does and returns
// it; nothing, and none, for a name that no item opens or a window that did
// not open.
Formulari* ObrirFinestra(const QString& finestra);

// The window a menu item opens, by the item's name; empty for the other commands.
QString FinestraDeItem(const QString& item);
