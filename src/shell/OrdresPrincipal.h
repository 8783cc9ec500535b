#pragma once

#include <QString>

// Runs the command of a main-window menu item, by the item's name.
void ExecutarOrdre(const QString& item);

// The window a menu item opens, by the item's name; empty for the other commands.
QString FinestraDeItem(const QString& item);
