#pragma once

// Program-wide state: the paths below the program folder, the two
// connections, the settings, the log-in state and the shared recordsets. Every
// value lives for the whole process.

#include "platform/db.h"

#include <QHash>
#include <QString>
#include <memory>

// The program folder: ~/pelvanor unless a test has pointed it elsewhere.
QString CarpetaBase();
void FixarCarpetaBase(const QString& folder);

// Paths, fixed by start-up below the program folder.
inline QString CarpetaPrograma;
inline QString FitxerIni;
inline QString CarpetaCopia;
inline QString BaseDadesLocal;
inline QString CarpetaTemp; // ends with "/"
inline QString BaseDades;   // main database, read from the INI file

inline platform::Connection Connexio{QStringLiteral("Connexio")};
inline platform::Connection ConnexioLocal{QStringLiteral("ConnexioLocal")};

// Workstation settings from CONFIGURACIO, keys compared exactly.
inline QHash<QString, QString> Parametres;
// A missing key reads as empty text.
inline QString Parametre(const QString& key) {
    return Parametres.value(key);
}

// Log-in state.
inline QString UsuariActual;
inline QString NomUsuariActual;
inline QString EmpresaActual;
inline QString NomEmpresaActual;
inline int IdiomaActual = 0;
inline QString IdEquip;
// Days ahead that the birthday notice after log-in looks at (0: no notice).
inline int AvisAniversarisDies = 0;

// The kind of the document whose payments window is open: "P" order, "A"
// delivery note, "F" invoice. Set by the documents' payments buttons.
inline QString TipusDocPagament;
// The rest of what the payments button hands over to the payments window: the
// document's number in the current firm, its customer and its total.
inline int NumDocPagament = 0;
inline QString ClientPagament;
inline double ImportDocPagament = 0;
// The customer filter of the pending-payments list: a customer code, or ""
// for every customer. Set by that list when it loads.
inline QString ClientPendents;

// The combo recordsets shared by several windows; closed at shut-down and
// before a backup.
inline std::unique_ptr<platform::Recordset> RsComboIdiomes;
inline std::unique_ptr<platform::Recordset> RsComboFamilies;
inline std::unique_ptr<platform::Recordset> RsComboSubfamilies;
inline std::unique_ptr<platform::Recordset> RsComboMarques;
inline std::unique_ptr<platform::Recordset> RsComboClients;
inline std::unique_ptr<platform::Recordset> RsComboProveidors;
inline std::unique_ptr<platform::Recordset> RsComboFormesPagament;
