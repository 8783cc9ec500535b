#pragma once

#include <QString>

class Formulari;
class QMdiArea;

// What the layers below the main window need of it: the menus and items of
// its menu bar addressed by their names, and the area that holds the business
// windows. The main window registers itself here; with no main window (tests
// of the rules) every call does nothing and there is no area.
class MenusPrincipals {
public:
    virtual ~MenusPrincipals() = default;
    virtual QMdiArea* area() const = 0;
    virtual void habilitarMenu(const QString& menu, bool enabled) = 0;
    virtual void habilitarItem(const QString& item, bool enabled) = 0;
    virtual void mostrarItem(const QString& item, bool visible) = 0;
    virtual void marcarItem(const QString& item, bool checked) = 0;
    virtual void titolItem(const QString& item, const QString& caption) = 0;
    // Opens the search window over the list window, rows or none, with its
    // first field chosen and the focus in the text box (a right-click on the
    // grid of the payment forms and the terms).
    virtual void cercarLlista(Formulari* llista) = 0;
    // Opens the window of a menu item by the name its entry hook takes
    // ("F_MAGATZEMSM"), as the item does: for a window of a subsystem that
    // the caller's layer cannot reach. Returns the window shown; none when
    // it did not open.
    virtual Formulari* obrirFinestra(const QString& finestra) = 0;
};

MenusPrincipals* Menus();
void FixarMenus(MenusPrincipals* menus);

// Opens a window as its menu item does and returns it; nothing, and none,
// with no main window.
Formulari* ObrirFinestraPrincipal(const QString& finestra);

// The main window's area of business windows; null with no main window.
QMdiArea* AreaPrincipal();
