/*
 * Creates, deletes and saves users and handles their passwords. A log-in gives the typed text and
 * the stored CLAU_USU to ComprovarClau_Usuari, which copes with an Argon2 hash, plain text or no
 * password; ResumirClauAntiga_Usuari then turns matching plain text into a hash. Hashing and
 * checking both start libsodium through IniciarSodium first. Saving and deleting compare codes
 * with UsuariActual, so that the session and its own row stay together.
 */
#include "shell/rules/M_Usuaris.h"

#include "core/DesarFila.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/ProperCodiLliure.h"
#include "platform/error.h"

#include <mutex>
#include <sodium.h>

using platform::AppError;
namespace err = platform::err;

namespace {

// The hash form begins with this marker; a password typed in is at most 20
// characters, the hash form always longer.
const QByteArray kMarcaResum = QByteArrayLiteral("$argon2id$");

// Starts libsodium once for the whole process, whichever thread comes first. sodium_init gives 0
// on the first start, 1 when it was already started and -1 on failure, so 0 and 1 both count as
// started. The outcome is kept: after a failed start each later call throws as well.
void IniciarSodium() {
    static std::once_flag fet;
    static bool correcte = false;
    std::call_once(fet, [] { correcte = sodium_init() >= 0; });
    if (!correcte)
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("The password library could not be started."));
}

bool EsResum(const QString& desada) {
    // Both tests are needed: a typed password of up to 20 characters that happens to begin with
    // the marker is still plain text.
    return desada.size() > 20 && desada.toLatin1().startsWith(kMarcaResum);
}

} // namespace

QString Crear_Usuari() {
    const QString codi = ProperCodiLliure(QStringLiteral("USUARIS"));
    const QString x = QStringLiteral("X");
    // The fifteen values follow the column order: code, name, empty password, active flag,
    // language, then "X" for each of the ten rights. A right added to the columns needs its own
    // placeholder and value.
    Connexio.execute(QStringLiteral("INSERT INTO USUARIS (CODI_USU, DESCRIPCIO_USU, CLAU_USU, "
                                    "ACTIU_USU, IDIOMA_USU, P_CLIENTS, P_PROVEIDORS, P_ARTICLES, "
                                    "P_USUARIS, P_CP, P_VENCIMENTS, P_PRESSUPOSTOS, P_COMANDES, "
                                    "P_ALBARANS, P_FACTURES) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {codi, QStringLiteral("Usuari") + codi, QStringLiteral(""),
                      QStringLiteral("S"), IdiomaActual, x, x, x, x, x, x, x, x, x, x});
    return codi;
}

QString PreguntaEsborrar_Usuari(const QString& codi) {
    const QString nom =
        Connexio
            .scalar(QStringLiteral("SELECT DESCRIPCIO_USU FROM USUARIS WHERE CODI_USU = ?"), {codi})
            .toString();
    return PreguntaEsborrar("Segur d'esborrar l'usuari ", "¿Seguro de eliminar el usuario ",
                            "Are you sure to delete user ", nom);
}

QString Esborrar_Usuari(const QString& codi) {
    // The key ignores letter case, so must the refusal: "admin" names the
    // administrator's row.
    if (codi.compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0 ||
        codi.compare(UsuariActual, Qt::CaseInsensitive) == 0)
        return TextIdioma("No es pot esborrar ni l'Administrador ni l'usuari Actual.",
                          "No se pueden eliminar ni Administrador ni el usuario actual.",
                          "Unable to delete Admin or current User.");
    Connexio.execute(QStringLiteral("DELETE FROM USUARIS WHERE CODI_USU = ?"), {codi});
    return {};
}

void Desar_Usuari(const platform::RowWrite& canvis) {
    DesarFila(canvis);
    // This is the code the row was read under, not the new one, so a logged-in user renamed from A
    // to B is still recognised as the session's user.
    const QString llegit = canvis.keyValue(QStringLiteral("CODI_USU")).toString();
    if (llegit.compare(UsuariActual, Qt::CaseInsensitive) != 0)
        return;
    // column() gives a null pointer for a column that is not in this write, and the session's
    // value then stays.
    if (const platform::RowWrite::Column* codi = canvis.column(QStringLiteral("CODI_USU")))
        UsuariActual = codi->value.toString();
    if (const platform::RowWrite::Column* nom = canvis.column(QStringLiteral("DESCRIPCIO_USU")))
        NomUsuariActual = nom->value.toString();
}

QString ResumClau_Usuari(const QString& clau) {
    IniciarSodium();
    const QByteArray text = clau.toUtf8();
    // The buffer receives one zero-terminated ASCII text holding the algorithm, the cost, a random
    // salt and the hash. No separate salt has to be stored, and the same password gives a
    // different text each time, so two stored forms cannot be compared for equality.
    char resum[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(resum, text.constData(), quint64(text.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("Out of memory while storing the password."));
    return QString::fromLatin1(resum);
}

namespace {

bool VerificarResum(const QByteArray& resum, const QString& escrita) {
    IniciarSodium();
    // The typed text must be encoded as in ResumClau_Usuari, or a password with accents would not
    // match. Salt and cost come from the stored text, so a hash made with other limits can still
    // be checked.
    const QByteArray text = escrita.toUtf8();
    return crypto_pwhash_str_verify(resum.constData(), text.constData(), quint64(text.size())) == 0;
}

// The hash of a text nobody knows, with the parameters of ResumClau_Usuari:
// checked where there is no hash to check, so that a log-in takes as long
// whether the code exists or not and whatever its password is stored as.
const QByteArray kResumCec =
    QByteArrayLiteral("$argon2id$v=19$m=65536,t=2,p=1$k8ew4+dN9s77+Qo3VF5+ng$"
                      "8wN6IEOGfgZz8/JtPkWYyluIbzDrGw3CcoCY2Poyll0");

} // namespace

bool ComprovarClau_Usuari(const QString& escrita, const QVariant& desada) {
    const QString valor = desada.isNull() ? QString() : desada.toString();
    if (EsResum(valor))
        return VerificarResum(valor.toLatin1(), escrita);
    // The result is dropped; the plain comparisons below decide.
    VerificarResum(kResumCec, escrita);
    if (valor.isEmpty())
        return escrita.isEmpty();
    return escrita == valor;
}

void ResumirClauAntiga_Usuari(const QString& codi, const QString& escrita, const QVariant& desada) {
    const QString valor = desada.isNull() ? QString() : desada.toString();
    // An empty or already hashed value is left alone, and so is plain text that the typed password
    // does not equal exactly.
    if (valor.isEmpty() || EsResum(valor) || escrita != valor)
        return;
    // Only the row as it was read: a password set meanwhile stays.
    Connexio.execute(
        QStringLiteral("UPDATE USUARIS SET CLAU_USU = ? WHERE CODI_USU = ? AND CLAU_USU = ?"),
        {ResumClau_Usuari(escrita), codi, valor});
}
