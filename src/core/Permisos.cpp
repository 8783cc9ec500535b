/*
 * Decides what the logged-in user may open and change. LlegirPermisos_Usuari copies the user's
 * letters into the session, and the other functions read them there at each call, so a reload
 * takes effect at once. Ordinary windows are looked up by name in one table of rules, while a
 * document kind carries a pointer to its own letter. Administrator rules compare UsuariActual as
 * well, which is kept apart from the letters.
 */
#include "core/Permisos.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "platform/notices.h"
#include "platform/numbers.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

namespace {

const QString kAdministrador = QStringLiteral("ADMIN");

QString Lletra(const platform::Recordset& rs, const char* column) {
    return rs.value(QString::fromLatin1(column)).toString();
}

} // namespace

// Sets only the letters, not UsuariActual: the administrator rules follow that variable and not
// the code given here.
void LlegirPermisos_Usuari(const QString& codi) {
    platform::Recordset rs(Connexio,
                           QStringLiteral("SELECT * FROM USUARIS WHERE CODI_USU = ? "
                                          "AND ACTIU_USU = 'S'"),
                           {codi});
    rs.open();
    if (rs.eof()) {
        // Every letter is overwritten, so no right of a user loaded earlier survives a failed
        // lookup.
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
    // The setting can only take the right away: "X" closes this area whatever the user's letter
    // is, and any other value, or no setting, leaves the letter from the table in force.
    Permis_Comandes = Parametres.contains(QStringLiteral("P_Comandes")) &&
                              Parametre(QStringLiteral("P_Comandes")) == QLatin1String("X")
                          ? QStringLiteral("X")
                          : Lletra(rs, "P_COMANDES");
    Permis_Albarans = Lletra(rs, "P_ALBARANS");
    Permis_Factures = Lletra(rs, "P_FACTURES");
}

bool MenuVisible(const QString& setting) {
    if (!Parametres.contains(setting))
        return true;
    const QString valor = Parametre(setting).trimmed();
    // The number is tried first: "0" hides and "-1" shows. Text that is no number goes on to the
    // comparison with "False", so an empty setting shows the menu too unless it reads as 0.
    if (const std::optional<double> numero = platform::textToNumber(valor))
        return *numero != 0;
    return valor.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

bool TePermis(const QString& letter) {
    return letter == QLatin1String("C") || letter == QLatin1String("S") ||
           letter == QLatin1String("M");
}

bool PermetObrir_Document(const TipusDocument& tipus) {
    // The descriptor holds a pointer to a member of the session, so this reads the letter as it is
    // now, not as it was when the descriptor was made.
    if (TePermis(Sessio.*tipus.permis))
        return true;
    platform::notices::post({TextIdioma("No tens permís per obrir aquest document!",
                                        "No tiene permiso para abrir este documento!",
                                        "You have no right to open this document!"),
                             QStringLiteral("Pelvanor"), platform::notices::Icon::Critical});
    return false;
}

// Stricter than LecturaEdicio: with "S" a user can open and edit a record but not create or delete
// from its list. "C" passes TePermis alone, which leaves the window read-only.
bool LecturaLlista(const QString& lletra) {
    return lletra == QLatin1String("M");
}

bool LecturaEdicio(const QString& lletra) {
    return lletra == QLatin1String("M") || lletra == QLatin1String("S");
}

bool EsAdministrador() {
    return UsuariActual == kAdministrador;
}

namespace {

using Regla = std::function<bool()>;

// Captures the pointer, not the letter. The rules are built once, and a copied letter would freeze
// the rights of whoever was logged in at that moment.
Regla Llista(const QString* lletra) {
    return [lletra] { return LecturaLlista(*lletra); };
}

Regla Edicio(const QString* lletra) {
    return [lletra] { return LecturaEdicio(*lletra); };
}

// The rule of each window that writes, by its name in capitals; a document
// kind's windows take theirs from the kind.
const QHash<QString, Regla>& Regles() {
    // Built at the first call and kept for the whole process. Keys must be in capitals, because
    // PotModificar converts the name before the lookup. F_USUARI is a record window under the list
    // reading, so "S" does not allow editing users.
    static const QHash<QString, Regla> regles{
        // Lists.
        {"F_CLIENTSM", Llista(&Permis_Clients)},
        {"F_PROVEIDORSM", Llista(&Permis_Proveidors)},
        {"F_ARTICLESMC", Llista(&Permis_Articles)},
        {"F_EMPRESESM",
         [] { return LecturaLlista(Permis_Clients) && UsuariActual.toUpper() == kAdministrador; }},
        {"F_USUARISM", Llista(&Permis_Usuaris)},
        {"F_PAGAMENTSM", Llista(&Permis_Clients)},
        // Code tables.
        {"F_CPM", Llista(&Permis_CP)},
        {"F_MARQUESM", Llista(&Permis_Articles)},
        {"F_FAMILIESM", Llista(&Permis_Articles)},
        {"F_SUBFAMILIESM", Llista(&Permis_Articles)},
        // Only the administrator keeps the VAT types, whoever opened the window.
        {"F_IVASM", [] { return LecturaLlista(Permis_Articles) && EsAdministrador(); }},
        {"F_MAGATZEMSM", Llista(&Permis_Articles)},
        {"F_FORMESPAGAMENTM", Llista(&Permis_Venciments)},
        {"F_VENCIMENTSM", Llista(&Permis_Venciments)},
        {"F_STOCKSM", EsAdministrador},
        // Record windows.
        {"F_USUARI", Llista(&Permis_Usuaris)},
        {"F_CLIENT", Edicio(&Permis_Clients)},
        {"F_PROVEIDOR", Edicio(&Permis_Proveidors)},
        {"F_ARTICLE", Edicio(&Permis_Articles)},
        {"F_EMPRESA", [] { return LecturaEdicio(Permis_Clients) && EsAdministrador(); }},
    };
    return regles;
}

} // namespace

bool PotModificar(const QString& finestra) {
    const auto regla = Regles().constFind(finestra.toUpper());
    // The end test must come first, as there is no rule to call for an unknown name. A new window
    // that writes stays read-only until it has an entry in Regles.
    return regla != Regles().constEnd() && (*regla)();
}

bool PotModificar_Document(const TipusDocument& tipus) {
    return LecturaEdicio(Sessio.*tipus.permis);
}

bool PotModificar_LlistaDocument(const TipusDocument& tipus) {
    return LecturaLlista(Sessio.*tipus.permis);
}

bool FilaAdministrador_Usuari(const QVariant& codi) {
    return !codi.isNull() && codi.toString() == kAdministrador;
}

// The administrator's row is refused even to the administrator, unlike the password below.
bool PotCanviarDrets_Usuari(const QVariant& codi) {
    return PotModificar(QStringLiteral("F_USUARI")) && !FilaAdministrador_Usuari(codi);
}

bool PotCanviarClau_Usuari(const QVariant& codi) {
    // Being the administrator is not enough: the users letter must be "M" as well, also for the
    // administrator's own password.
    return PotModificar(QStringLiteral("F_USUARI")) &&
           (!FilaAdministrador_Usuari(codi) || EsAdministrador());
}

bool PotCanviarCodi_Client() {
    // A user with "M" or "S" for customers can save the record, but the code itself stays closed
    // to everyone except the administrator.
    return PotModificar(QStringLiteral("F_CLIENT")) && EsAdministrador();
}
