/*
 * Keeps customers in two tables, CLIENTS and CLIENTS_DADES, tied by tax number and by a copy of
 * the company name. Creating, saving and deleting run in a Transaccio, so both rows change
 * together or not at all. Deletion and a change of tax number are checked against the same list of
 * references. The Sql routines only build query text with its bound values and leave the running
 * to the caller. The birthday queries join on number and name, so they depend on Desar_Client
 * refreshing the copied name.
 */
#include "partners/rules/M_Clients.h"

#include "core/Consultes.h"
#include "core/DesarFila.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/ProperCodiLliure.h"
#include "core/Referencies.h"
#include "core/Transaccio.h"
#include "partners/rules/Fitxes.h"
#include "platform/like.h"

QString Crear_Client() {
    Transaccio transaccio;
    const QString codi = ProperCodiLliure(QStringLiteral("CLIENTS"));
    const QString nom = QStringLiteral("Client") + codi;
    // VENCIMENT_CLI starts as the terms code NO, so EnUs_Venciment finds that code in use for as
    // long as a customer keeps it.
    Connexio.execute(QStringLiteral("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, "
                                    "NOM_COMERCIAL_CLI, VENCIMENT_CLI, IVA_CLI) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {codi, nom, nom, QStringLiteral("NO"), -1});
    // This has to precede the INSERT: NIF_CLID is unique, and a row left under the key would make
    // it fail.
    Connexio.execute(QStringLiteral("DELETE FROM CLIENTS_DADES WHERE NIF_CLID = ?"), {codi});
    Connexio.execute(
        QStringLiteral("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID) VALUES (?, ?)"),
        {codi, nom});
    transaccio.commit();
    return codi;
}

void CrearDades_Client(const QString& nif, const QVariant& nom) {
    // The conflict clause lets EscriureDades_Client call this without first looking whether the
    // row exists; a row already there keeps its contents.
    Connexio.execute(QStringLiteral("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID) "
                                    "VALUES (?, ?) ON CONFLICT (NIF_CLID) DO NOTHING"),
                     {nif, nom});
}

QString PreguntaEsborrar_Client(const QString& nif) {
    return PreguntaEsborrar("Segur d'esborrar el Client ", "¿Seguro de eliminar el Cliente ",
                            "Are you sure to delete Customer ", nif);
}

QString Esborrar_Client(const QString& nif) {
    Transaccio transaccio;
    // The check shares the transaction with the deletes. This path returns before commit and
    // before any write, and its text is what tells the caller that the customer is still there.
    if (EnUs_Client(nif))
        return TextIdioma("El client està en ús: no es pot esborrar.",
                          "El cliente está en uso: no se puede eliminar.",
                          "The customer is in use: it cannot be deleted.");
    Connexio.execute(QStringLiteral("DELETE FROM CLIENTS_DADES WHERE NIF_CLID = ?"), {nif});
    Connexio.execute(QStringLiteral("DELETE FROM CLIENTS WHERE NIF_CLI = ?"), {nif});
    transaccio.commit();
    // Empty text means deleted, so a caller must test for emptiness and not take a returned string
    // as success.
    return {};
}

namespace {

// Adds receipts and payments to the references that Referencies_Documents gives for CLIENTS.
// EnUs_Client and Desar_Client both use this list, so an addition here affects deletion and
// renumbering alike.
std::vector<Referencia> ReferenciesClient() {
    return Referencies_Documents("CLIENTS", {{"REBUTS", "CLIENT_RE"}, {"PAGAMENTS", "CLIENT_PAG"}});
}

// The value a save will write to the column, or siNo when the save does not include that column. A
// column being set to Null is included, so it yields Null and not siNo.
QVariant Valor(const platform::RowWrite& fila, const char* columna, const QVariant& siNo) {
    const platform::RowWrite::Column* c = fila.column(QString::fromLatin1(columna));
    return c ? c->value : siNo;
}

// The personal data read under the former tax number, written once the
// customer's row stands under the current one.
void EscriureDades_Client(const QString& nif, const QString& actual, platform::RowWrite dades) {
    // Read under the new number and after the customer's row was written, so a company name
    // changed in the same save is the one copied.
    const QVariant nom = Connexio.scalar(
        QStringLiteral("SELECT RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?"), {actual});
    if (dades.isNew) {
        // The row is made under the former number, since Desar_Client moves it to the new one
        // afterwards. With isNew cleared and the key set, the typed columns then go in as an
        // update; dades is a copy, so the caller's object keeps its state.
        CrearDades_Client(nif, nom);
        // Only what was typed here goes into a row made meanwhile elsewhere.
        dades.isNew = false;
        dades.key = {{QStringLiteral("NIF_CLID"), nif}};
        for (platform::RowWrite::Column& c : dades.columns)
            c.checked = false;
    }
    EscriureFila(dades);
    // Writes the name only where it differs. The null-safe comparison is needed because a plain
    // one against a Null name gives Null, and the row would be skipped. Values bind in order: new
    // name, key, name to compare.
    Connexio.execute(QStringLiteral("UPDATE CLIENTS_DADES SET CLIENT_DESC_CLID = ? "
                                    "WHERE NIF_CLID = ? AND NOT (%1)")
                         .arg(Connexio.nullSafeEquals(QStringLiteral("CLIENT_DESC_CLID"))),
                     {nom, nif, nom});
}

} // namespace

void Desar_Client(const platform::RowWrite& client,
                  const std::optional<platform::RowWrite>& dades) {
    // Nothing to write means no transaction. A new personal-data row counts as work even with no
    // columns typed, because the row itself still has to be made.
    if (client.columns.isEmpty() && (!dades || (!dades->isNew && dades->columns.isEmpty())))
        return;
    Transaccio transaccio;
    // Must come before the write, while the documents and the customer's row still agree on the
    // former number.
    RefusarCodiEnUs(client, "NIF_CLI", ReferenciesClient());
    EscriureFila(client);
    // The key gives the number the row was read under; the changed columns give the new one, if it
    // was edited. Without an edit both are equal and the move below is skipped.
    const QString anterior = client.keyValue(QStringLiteral("NIF_CLI")).toString();
    const QString nif = Valor(client, "NIF_CLI", anterior).toString();
    if (dades)
        EscriureDades_Client(anterior, nif, *dades);
    if (anterior != nif) {
        // The personal data follow the key; a row left under the new key
        // belongs to no customer.
        Connexio.execute(QStringLiteral("DELETE FROM CLIENTS_DADES WHERE NIF_CLID = ?"), {nif});
        // The DELETE has to run first, or the new key could be taken and, run afterwards, it would
        // remove the moved row. Changing 10 to 20: the customer becomes 20, the data are written
        // under 10, any old row 20 goes, and row 10 becomes 20. This happens even when dades is
        // absent.
        Connexio.execute(QStringLiteral("UPDATE CLIENTS_DADES SET NIF_CLID = ? WHERE NIF_CLID = ?"),
                         {nif, anterior});
    }
    transaccio.commit();
}

bool EnUs_Client(const QString& nif) {
    return TeReferencies(ReferenciesClient(), nif);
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
    // A range of no days is answered without a query. With 7 days from 28 December, the condition
    // below gets 28 December and 4 January as its ends.
    if (dies <= 0)
        return false;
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

ConsultaSql SqlLlista_Clients(const QString& filtre) {
    ConsultaSql consulta{QStringLiteral("SELECT NIF_CLI, RAO_SOCIAL_CLI, LOCALITAT_CLI, "
                                        "TELEFON_CLI, MOBIL_CLI, EMAIL_CLI FROM CLIENTS"),
                         {}};
    Condicions condicions;
    if (!filtre.isEmpty())
        condicions.afegir(QStringLiteral("RAO_SOCIAL_CLI LIKE ?") + platform::likeEscape,
                          {Conte(filtre)});
    // The conditions must be in the text before ORDER BY is appended, since SQL wants WHERE ahead
    // of it. An empty filter adds none, so all customers come.
    condicions.aplicar(consulta);
    consulta.text += QStringLiteral(" ORDER BY RAO_SOCIAL_CLI");
    return consulta;
}

ConsultaSql SqlAniversaris_Clients(const QString& filtre) {
    return SqlAniversaris_Clients(filtre, QDate::currentDate());
}

ConsultaSql SqlAniversaris_Clients(const QString& filtre, const QDate& avui) {
    ConsultaSql consulta{
        QStringLiteral("SELECT NIF_CLI, RAO_SOCIAL_CLI, LOCALITAT_CLI, NAIXEMENT_CLID, "
                       "TELEFON_CLI, MOBIL_CLI, EMAIL_CLI FROM CLIENTS INNER JOIN CLIENTS_DADES "
                       "ON (CLIENTS.RAO_SOCIAL_CLI = CLIENTS_DADES.CLIENT_DESC_CLID) "
                       "AND (CLIENTS.NIF_CLI = CLIENTS_DADES.NIF_CLID)"),
        {}};
    Condicions condicions;
    condicions.afegir(CondicioAniversari(DataSQL(avui), DataSQL(avui.addDays(AvisAniversarisDies)),
                                         QStringLiteral("NAIXEMENT_CLID")));
    if (!filtre.isEmpty())
        condicions.afegir(QStringLiteral("RAO_SOCIAL_CLI LIKE ?") + platform::likeEscape,
                          {Conte(filtre)});
    condicions.aplicar(consulta);
    // The stored date includes the year of birth, so someone born on 20 June 1960 is listed before
    // someone born on 12 June 1985, although the latter's birthday falls earlier in the year.
    consulta.text += QStringLiteral(" ORDER BY NAIXEMENT_CLID, RAO_SOCIAL_CLI");
    return consulta;
}

ConsultaSql SqlFitxa_Client(const QString& nif) {
    // Every customer row comes, also when its terms code names no terms row.
    return {QStringLiteral(
                "SELECT NIF_CLI, CODI_CLIENT_CLI, RAO_SOCIAL_CLI, NOM_COMERCIAL_CLI, ADREÇA_CLI, "
                "CP_CLI, LOCALITAT_CLI, TELEFON_CLI, FAX_CLI, MOBIL_CLI, WEB_CLI, EMAIL_CLI, "
                "CONTACTE1_CLI, CONTACTE2_CLI, CONTACTE3_CLI, ENVIAMENT_CLI, ADREÇA_ENV_CLI, "
                "CP_ENV_CLI, LOCALITAT_ENV_CLI, VENCIMENT_CLI, DESCRIPCIO_VEN, DIA_PAG_CLI, "
                "COMPTE_CLI, IVA_CLI, RE_CLI FROM CLIENTS LEFT JOIN VENCIMENTS "
                "ON VENCIMENTS.CODI_VEN = CLIENTS.VENCIMENT_CLI WHERE NIF_CLI = ?"),
            {nif}};
}

// Gives no row for a customer without personal data; Desar_Client covers that case through a
// RowWrite marked isNew.
ConsultaSql SqlDades_Client(const QString& nif) {
    return {QStringLiteral("SELECT NIF_CLID, CLIENT_DESC_CLID, NAIXEMENT_CLID, PROFESSIO_CLID, "
                           "NOTES_CLID FROM CLIENTS_DADES WHERE NIF_CLID = ?"),
            {nif}};
}
