/*
 * Inserts a firm or a user with one bound statement each, leaving the columns it doesn't name to
 * the table's defaults.
 */
#include "support/Rows.h"

#include "core/Principal.h"

void AddFirm(const QString& code, const QString& name) {
    Connexio.execute(
        QStringLiteral(
            "INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) VALUES (?, ?, -1)"),
        {code, name});
}

void AddUser(const QString& code, const QString& name, const QVariant& password,
             const QString& active, int language, const QString& firm) {
    // Six values are bound and the ten rights are literals in column order. The password is passed
    // on unchanged, in whatever form the caller wants stored.
    Connexio.execute(
        QStringLiteral(
            "INSERT INTO USUARIS (CODI_USU, DESCRIPCIO_USU, CLAU_USU, ACTIU_USU, "
            "IDIOMA_USU, EMPRESA_USU, P_CLIENTS, P_PROVEIDORS, P_ARTICLES, P_USUARIS, "
            "P_CP, P_VENCIMENTS, P_PRESSUPOSTOS, P_COMANDES, P_ALBARANS, P_FACTURES) "
            "VALUES (?, ?, ?, ?, ?, ?, 'M', 'C', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X')"),
        {code, name, password, active, language, firm});
}
