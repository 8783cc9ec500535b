#pragma once

// The menu bar follows the logged-in user's rights (core/Permisos).

#include <QString>

// Loads the letters of the active user with that code and enables the menu items by them.
void CarregarPermisos_Usuari(const QString& codi);
// False locks the menus while nobody is logged in; true unlocks the top menus.
void ActivarMenus(bool desbloquejar);
