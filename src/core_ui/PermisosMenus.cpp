/*
 * Turns the user's right letters into enabled, disabled and hidden menu items, through whichever
 * object Menus() returns. ActivarMenus(false) locks the bar while nobody is logged in;
 * CarregarPermisos_Usuari reads the letters and then sets the items one by one. ActivarMenus(true)
 * unlocks only the top menus, so the items locked before come back through
 * CarregarPermisos_Usuari.
 */
#include "core_ui/PermisosMenus.h"

#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Menus.h"

#include <QStringList>
#include <utility>

namespace {

// M_Mestres must stay first: ActivarMenus skips the first entry with mid(1), so that this menu
// stays open while the others are locked.
const QStringList kMenusSuperiors = {
    QStringLiteral("M_Mestres"), QStringLiteral("M_Gestio"),      QStringLiteral("M_Forms"),
    QStringLiteral("M_Search"),  QStringLiteral("M_Languages"),   QStringLiteral("M_Windows"),
    QStringLiteral("M_Help"),    QStringLiteral("M_CanviUsuari"), QStringLiteral("M_Sel_Empresa"),
    QStringLiteral("M_COPIA")};

// The items of "Mestres" that only a logged-in user reaches.
const QStringList kItemsMestres = {QStringLiteral("M_Empresa"),
                                   QStringLiteral("M_Usuaris"),
                                   QStringLiteral("M_Articles_C"),
                                   QStringLiteral("M_Magatzems"),
                                   QStringLiteral("M_Stocks"),
                                   QStringLiteral("M_Moviments"),
                                   QStringLiteral("M_Clients"),
                                   QStringLiteral("M_Proveidors"),
                                   QStringLiteral("M_CP"),
                                   QStringLiteral("M_Venciments"),
                                   QStringLiteral("M_Marques"),
                                   QStringLiteral("M_Families"),
                                   QStringLiteral("M_Subfamilies"),
                                   QStringLiteral("M_IVA"),
                                   QStringLiteral("M_FormesPagament")};

} // namespace

void CarregarPermisos_Usuari(const QString& codi) {
    // The letters must be read first, because TePermis below judges the values the table points to
    // as they stand at that moment.
    LlegirPermisos_Usuari(codi);
    MenusPrincipals* m = Menus();
    m->habilitarMenu(QStringLiteral("M_Mestres"), true);
    // Pairs each item with the address of its letter. Several items share one: Permis_Articles
    // moves brands, families, warehouses and stocks together, and Permis_Albarans also rules
    // M_AlbMag and M_Compres.
    const std::pair<const char*, const QString*> items[] = {
        {"M_Empresa", &Permis_Articles},          {"M_Usuaris", &Permis_Usuaris},
        {"M_Marques", &Permis_Articles},          {"M_Families", &Permis_Articles},
        {"M_Subfamilies", &Permis_Articles},      {"M_Articles_C", &Permis_Articles},
        {"M_Magatzems", &Permis_Articles},        {"M_Stocks", &Permis_Articles},
        {"M_Moviments", &Permis_Articles},        {"M_Clients", &Permis_Clients},
        {"M_Proveidors", &Permis_Proveidors},     {"M_Venciments", &Permis_Venciments},
        {"M_FormesPagament", &Permis_Venciments}, {"M_CP", &Permis_CP},
        {"M_Pressupostos", &Permis_Pressupostos}, {"M_Comandes", &Permis_Comandes},
        {"M_Albarans", &Permis_Albarans},         {"M_Factures", &Permis_Factures},
        {"M_AlbMag", &Permis_Albarans},           {"M_Compres", &Permis_Albarans}};
    for (const auto& [item, letter] : items)
        m->habilitarItem(QString::fromLatin1(item), TePermis(*letter));
    // No letter governs this item: UsuariActual, not codi, must be exactly ADMIN, capitals
    // included.
    m->habilitarItem(QStringLiteral("M_IVA"), UsuariActual == QLatin1String("ADMIN"));
    m->habilitarItem(QStringLiteral("M_Exit"), true);
    m->habilitarItem(QStringLiteral("M_Cartera"), true);
    // Visibility is separate from the right: an item may be enabled by its letter and still be
    // hidden here.
    m->mostrarItem(QStringLiteral("M_Pressupostos"),
                   MenuVisible(QStringLiteral("M_Pressupostos_Visible")));
    m->mostrarItem(QStringLiteral("M_Comandes"), MenuVisible(QStringLiteral("M_Comandes_Visible")));
    for (const QString& menu : kMenusSuperiors)
        m->habilitarMenu(menu, true);
}

void ActivarMenus(bool desbloquejar) {
    MenusPrincipals* m = Menus();
    if (!desbloquejar) {
        for (const QString& item : kItemsMestres)
            m->habilitarItem(item, false);
        m->habilitarItem(QStringLiteral("M_Exit"), true);
    }
    // Enabled in both cases; while the bar is locked, the items of this menu are switched off one
    // by one instead of the menu as a whole.
    m->habilitarMenu(QStringLiteral("M_Mestres"), true);
    for (const QString& menu : kMenusSuperiors.mid(1))
        m->habilitarMenu(menu, desbloquejar);
}
