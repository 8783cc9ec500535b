/*
 * Keeps one pointer to the registered main window's menus and sends the calls through it, falling
 * back on an object whose methods do nothing, so callers need no null test.
 */
#include "core_ui/Menus.h"

namespace {

class SenseMenus : public MenusPrincipals {
public:
    QMdiArea* area() const override { return nullptr; }
    void habilitarMenu(const QString&, bool) override {}
    void habilitarItem(const QString&, bool) override {}
    void mostrarItem(const QString&, bool) override {}
    void marcarItem(const QString&, bool) override {}
    void titolItem(const QString&, const QString&) override {}
    void cercarLlista(Formulari*) override {}
    Formulari* obrirFinestra(const QString&) override { return nullptr; }
};

MenusPrincipals*& actuals() {
    static MenusPrincipals* menus = nullptr;
    return menus;
}

} // namespace

MenusPrincipals* Menus() {
    static SenseMenus cap;
    return actuals() ? actuals() : &cap;
}

// Takes no ownership: register null before the menus object dies, which brings back the do-nothing
// object.
void FixarMenus(MenusPrincipals* menus) {
    actuals() = menus;
}

Formulari* ObrirFinestraPrincipal(const QString& finestra) {
    return Menus()->obrirFinestra(finestra);
}

QMdiArea* AreaPrincipal() {
    return Menus()->area();
}
