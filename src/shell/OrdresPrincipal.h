#pragma once

#include <QString>

// Runs the command of a main-window menu item, by the item's name.
void ExecutarOrdre(const QString& item);

// Opens the window of that entry-hook name as its menu item does; nothing for
// a name that no item opens.
void ObrirFinestra(const QString& finestra);

// The window a menu item opens, by the item's name; empty for the other commands.
QString FinestraDeItem(const QString& item);
