#pragma once

#include <QString>

// What the rights and the log-in need of the main window's menu bar: menus and
// items addressed by their names. The main window registers itself here; with
// no main window (tests of the rules) every call does nothing.
class MenusPrincipals {
public:
    virtual ~MenusPrincipals() = default;
    virtual void habilitarMenu(const QString& menu, bool enabled) = 0;
    virtual void habilitarItem(const QString& item, bool enabled) = 0;
    virtual void mostrarItem(const QString& item, bool visible) = 0;
    virtual void marcarItem(const QString& item, bool checked) = 0;
    virtual void titolItem(const QString& item, const QString& caption) = 0;
};

MenusPrincipals* Menus();
void FixarMenus(MenusPrincipals* menus);
