#include "core/Permisos.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "platform/notices.h"
#include "platform/numbers.h"

#include <QStringList>
#include <utility>

namespace {

QString Lletra(const platform::Recordset& rs, const char* column) {
    return rs.value(QString::fromLatin1(column)).toString();
}

} // namespace

void LlegirPermisos_Usuari(const QString& codi) {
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

bool MenuVisible(const QString& setting) {
    if (!Parametres.contains(setting))
        return true;
    const QString valor = Parametre(setting).trimmed();
    if (const std::optional<double> numero = platform::textToNumber(valor))
        return *numero != 0;
    return valor.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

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
    platform::notices::post({TextIdioma("No tens permís per obrir aquest document!",
                                        "No tiene permiso para abrir este documento!",
                                        "You have no right to open this document!"),
                             QStringLiteral("Pelvanor"), platform::notices::Icon::Critical});
    return false;
}
