#pragma once

// The session's state, in one structure: the paths below the program folder,
// the two connections, the settings, the log-in state, the user's rights, the
// shared recordsets and the failure already told. It lives for the whole
// process; each part keeps its old program-wide name as a reference into it,
// as every module reads it.

#include "platform/db.h"

#include <QHash>
#include <QString>
#include <memory>

// The program folder: ~/pelvanor unless a test has pointed it elsewhere.
QString CarpetaBase();
void FixarCarpetaBase(const QString& folder);

struct EstatSessio {
    // Paths, fixed by start-up below the program folder.
    QString CarpetaPrograma;
    QString FitxerIni;
    QString CarpetaCopia;
    QString BaseDadesLocal;
    QString CarpetaTemp; // ends with "/"
    QString BaseDades;   // main database, read from the INI file

    platform::Connection Connexio{QStringLiteral("Connexio")};
    platform::Connection ConnexioLocal{QStringLiteral("ConnexioLocal")};

    // Workstation settings from CONFIGURACIO, keys compared exactly.
    QHash<QString, QString> Parametres;

    // Log-in state.
    QString UsuariActual;
    QString NomUsuariActual;
    QString EmpresaActual;
    QString NomEmpresaActual;
    int IdiomaActual = 0;
    QString IdEquip;
    // Days ahead that the birthday notice after log-in looks at (0: no notice).
    int AvisAniversarisDies = 0;

    // The logged-in user's right letter per area: "M" modify, "C" consult,
    // "X" no access; a stored "S" also gives access (core/Permisos.h).
    QString Permis_Clients;
    QString Permis_Proveidors;
    QString Permis_Articles;
    QString Permis_Usuaris;
    QString Permis_CP;
    QString Permis_Venciments;
    QString Permis_Pressupostos;
    QString Permis_Comandes;
    QString Permis_Albarans;
    QString Permis_Factures;

    // The combo recordsets shared by several windows; closed at shut-down and
    // before a backup.
    std::unique_ptr<platform::Recordset> RsComboIdiomes;
    std::unique_ptr<platform::Recordset> RsComboFamilies;
    std::unique_ptr<platform::Recordset> RsComboSubfamilies;
    std::unique_ptr<platform::Recordset> RsComboMarques;
    std::unique_ptr<platform::Recordset> RsComboClients;
    std::unique_ptr<platform::Recordset> RsComboProveidors;
    std::unique_ptr<platform::Recordset> RsComboFormesPagament;

    // The message a list's error routine shows (core/Errors.h).
    QString MissatgeError;
};

inline EstatSessio Sessio;

inline QString& CarpetaPrograma = Sessio.CarpetaPrograma;
inline QString& FitxerIni = Sessio.FitxerIni;
inline QString& CarpetaCopia = Sessio.CarpetaCopia;
inline QString& BaseDadesLocal = Sessio.BaseDadesLocal;
inline QString& CarpetaTemp = Sessio.CarpetaTemp;
inline QString& BaseDades = Sessio.BaseDades;

inline platform::Connection& Connexio = Sessio.Connexio;
inline platform::Connection& ConnexioLocal = Sessio.ConnexioLocal;

inline QHash<QString, QString>& Parametres = Sessio.Parametres;
// A missing key reads as empty text.
inline QString Parametre(const QString& key) {
    return Parametres.value(key);
}

inline QString& UsuariActual = Sessio.UsuariActual;
inline QString& NomUsuariActual = Sessio.NomUsuariActual;
inline QString& EmpresaActual = Sessio.EmpresaActual;
inline QString& NomEmpresaActual = Sessio.NomEmpresaActual;
inline int& IdiomaActual = Sessio.IdiomaActual;
inline QString& IdEquip = Sessio.IdEquip;
inline int& AvisAniversarisDies = Sessio.AvisAniversarisDies;

inline std::unique_ptr<platform::Recordset>& RsComboIdiomes = Sessio.RsComboIdiomes;
inline std::unique_ptr<platform::Recordset>& RsComboFamilies = Sessio.RsComboFamilies;
inline std::unique_ptr<platform::Recordset>& RsComboSubfamilies = Sessio.RsComboSubfamilies;
inline std::unique_ptr<platform::Recordset>& RsComboMarques = Sessio.RsComboMarques;
inline std::unique_ptr<platform::Recordset>& RsComboClients = Sessio.RsComboClients;
inline std::unique_ptr<platform::Recordset>& RsComboProveidors = Sessio.RsComboProveidors;
inline std::unique_ptr<platform::Recordset>& RsComboFormesPagament = Sessio.RsComboFormesPagament;
