/*
 * Creates, deletes and looks up customers through the shared Connexio, keeping the CLIENTS row and
 * its CLIENTS_DADES row under one tax number. Creation and deletion touch both tables, so each
 * runs its statements under a Transaccio and ends with commit. Deletion first needs the user's OK
 * and then a negative answer from EnUs_Client. Single columns and the address block are read
 * through shared helpers, while the birthday test joins both tables.
 */
#include "partners/M_Clients.h"

#include "core/Consultes.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/ProperCodiLliure.h"
#include "core/Referencies.h"
#include "core/Transaccio.h"
#include "partners/Fitxes.h"
#include "platform_ui/dialogs.h"

namespace dialogs = platform::dialogs;

QString Crear_Client() {
    Transaccio transaccio;
    // The key is sought inside the transaction that then uses it, and it also completes the
    // provisional name: key 0000000001 gives Client0000000001.
    const QString codi = ProperCodiLliure(QStringLiteral("CLIENTS"));
    const QString nom = QStringLiteral("Client") + codi;
    Connexio.execute(QStringLiteral("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, "
                                    "NOM_COMERCIAL_CLI, VENCIMENT_CLI, IVA_CLI) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {codi, nom, nom, QStringLiteral("NO"), -1});
    // NIF_CLID is unique, as the ON CONFLICT clause in CrearDades_Client requires, so a leftover
    // row under this key would make the plain INSERT below fail.
    Connexio.execute(QStringLiteral("DELETE FROM CLIENTS_DADES WHERE NIF_CLID = ?"), {codi});
    Connexio.execute(
        QStringLiteral("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID) VALUES (?, ?)"),
        {codi, nom});
    transaccio.commit();
    return codi;
}

void CrearDades_Client(const QString& nif, const QVariant& nom) {
    // An existing row is kept whole, its stored name included, even when nom differs; calling this
    // twice is therefore harmless.
    Connexio.execute(QStringLiteral("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID) "
                                    "VALUES (?, ?) ON CONFLICT (NIF_CLID) DO NOTHING"),
                     {nif, nom});
}

void Esborrar_Client(const QString& nif) {
    const QString pregunta =
        PreguntaEsborrar("Segur d'esborrar el Client ", "¿Seguro de eliminar el Cliente ",
                         "Are you sure to delete Customer ", nif);
    // The answer is awaited before the transaction opens, so none is held while the dialog stands;
    // closing it with anything but OK deletes nothing.
    if (dialogs::show(pregunta, QStringLiteral("Pelvanor"), dialogs::Ok | dialogs::Cancel) !=
        dialogs::Ok)
        return;
    Transaccio transaccio;
    // Checked inside the same transaction as the deletes; a customer in use leaves here with
    // nothing written and no message.
    if (EnUs_Client(nif))
        return;
    Connexio.execute(QStringLiteral("DELETE FROM CLIENTS_DADES WHERE NIF_CLID = ?"), {nif});
    Connexio.execute(QStringLiteral("DELETE FROM CLIENTS WHERE NIF_CLI = ?"), {nif});
    transaccio.commit();
}

bool EnUs_Client(const QString& nif) {
    // Each pair is a table and the column in it that holds a customer's tax number; a new table
    // that names customers has to be added here, or its customers could be deleted.
    return TeReferencies({{"ALBARACAP", "CLIENT_AC"},
                          {"COMANDACAP", "CLIENT_CC"},
                          {"FACTURACAP", "CLIENT_FC"},
                          {"PRESSUPOSTCAP", "CLIENT_PC"},
                          {"REBUTS", "CLIENT_RE"},
                          {"PAGAMENTS", "CLIENT_PAG"}},
                         nif);
}

bool Existeix_Client(const QString& nif) {
    return Connexio.scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTS WHERE NIF_CLI = ?"), {nif})
               .toInt() > 0;
}

BlocClient LlegirClient_Nif(const QString& nif) {
    return BlocAdreca("CLIENTS", "CLI", "CODI_CLIENT_CLI", nif);
}

QString Email_Client(const QString& nif) {
    return TextColumna("CLIENTS", "NIF_CLI", "EMAIL_CLI", nif);
}

QString Compte_Client(const QString& nif) {
    return TextColumna("CLIENTS", "NIF_CLI", "COMPTE_CLI", nif);
}

bool HiHaAniversaris_Client(int dies) {
    return HiHaAniversaris_Client(dies, QDate::currentDate());
}

bool HiHaAniversaris_Client(int dies, const QDate& avui) {
    if (dies <= 0)
        return false;
    // The join asks for equal names as well as equal tax numbers, so personal data holding an
    // outdated name do not count.
    ConsultaSql consulta{QStringLiteral("SELECT COUNT(*) FROM CLIENTS INNER JOIN CLIENTS_DADES "
                                        "ON (CLIENTS.NIF_CLI = CLIENTS_DADES.NIF_CLID) "
                                        "AND (CLIENTS.RAO_SOCIAL_CLI = "
                                        "CLIENTS_DADES.CLIENT_DESC_CLID)"),
                         {}};
    Condicions condicions;
    condicions.afegir(CondicioAniversari(DataSQL(avui), DataSQL(avui.addDays(dies)),
                                         QStringLiteral("NAIXEMENT_CLID")));
    condicions.aplicar(consulta);
    return Connexio.scalar(consulta.text, consulta.valors).toInt() > 0;
}
