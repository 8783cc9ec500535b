#include "core/Permisos.h"

#include "core/M_Idiomes.h"
#include "core/Menus.h"
#include "core/Principal.h"
#include "platform/numbers.h"
#include "platform_ui/dialogs.h"

#include <QStringList>
#include <utility>

namespace {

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

QString Lletra(const platform::Recordset& rs, const char* column) {
    return rs.value(QString::fromLatin1(column)).toString();
}

void LlegirLletres(const QString& codi) {
    platform::Recordset rs(Connexio,
                           QStringLiteral("SELECT * FROM USUARIS WHERE CODI_USU = ? "
                                          "AND ACTIU_USU = 'S'"),
                           {codi});
    rs.open();
    if (rs.eof()) {
        for (QString* p : {&Permis_Clients, &Permis_Proveidors, &Permis_Articles, &Permis_Usuaris,
                           &Permis_CP, &Permis_Venciments, &Permis_Pressupostos, &Permis_Comandes,
                           &Permis_Albarans, &Permis_Factures})
            *p = QStringLiteral("X");
        return;
    }
    Permis_Clients = Lletra(rs, "P_CLIENTS");
    Permis_Proveidors = Lletra(rs, "P_PROVEIDORS");
    Permis_Articles = Lletra(rs, "P_ARTICLES");
    Permis_Usuaris = Lletra(rs, "P_USUARIS");
    Permis_CP = Lletra(rs, "P_CP");
    Permis_Venciments = Lletra(rs, "P_VENCIMENTS");
    Permis_Pressupostos = Lletra(rs, "P_PRESSUPOSTOS");
    Permis_Comandes = Parametres.contains(QStringLiteral("P_Comandes")) &&
                              Parametre(QStringLiteral("P_Comandes")) == QLatin1String("X")
                          ? QStringLiteral("X")
                          : Lletra(rs, "P_COMANDES");
    Permis_Albarans = Lletra(rs, "P_ALBARANS");
    Permis_Factures = Lletra(rs, "P_FACTURES");
}

// A visibility setting holds a truth value as text: "False" in any letter
// case or a number 0 hides; "True", any other number, anything else or no
// setting shows.
bool Visible(const QString& setting) {
    if (!Parametres.contains(setting))
        return true;
    const QString valor = Parametre(setting).trimmed();
    if (const std::optional<double> numero = platform::textToNumber(valor))
        return *numero != 0;
    return valor.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

} // namespace

bool TePermis(const QString& letter) {
    return letter == QLatin1String("C") || letter == QLatin1String("S") ||
           letter == QLatin1String("M");
}

bool PermetObrir_Document(const QString& tipus) {
    const QString* lletra = tipus == QLatin1String("P")   ? &Permis_Comandes
                            : tipus == QLatin1String("A") ? &Permis_Albarans
                            : tipus == QLatin1String("F") ? &Permis_Factures
                                                          : nullptr;
    if (!lletra || TePermis(*lletra))
        return true;
    platform::dialogs::show(TextIdioma("No tens permís per obrir aquest document!",
                                       "No tiene permiso para abrir este documento!",
                                       "You have no right to open this document!"),
                            QStringLiteral("Pelvanor"), platform::dialogs::Ok,
                            platform::dialogs::Icon::Critical);
    return false;
}

void CarregarPermisos_Usuari(const QString& codi) {
    LlegirLletres(codi);
    MenusPrincipals* m = Menus();
    m->habilitarMenu(QStringLiteral("M_Mestres"), true);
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
    m->habilitarItem(QStringLiteral("M_IVA"), UsuariActual == QLatin1String("ADMIN"));
    m->habilitarItem(QStringLiteral("M_Exit"), true);
    m->habilitarItem(QStringLiteral("M_Cartera"), true);
    m->mostrarItem(QStringLiteral("M_Pressupostos"),
                   Visible(QStringLiteral("M_Pressupostos_Visible")));
    m->mostrarItem(QStringLiteral("M_Comandes"), Visible(QStringLiteral("M_Comandes_Visible")));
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
    m->habilitarMenu(QStringLiteral("M_Mestres"), true);
    for (const QString& menu : kMenusSuperiors.mid(1))
        m->habilitarMenu(menu, desbloquejar);
}
