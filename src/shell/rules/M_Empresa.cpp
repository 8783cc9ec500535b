/*
 * Looks up, selects, creates and deletes firms by their code, NIF_EMP. Selecting a firm writes the
 * logged-in user's row and then the session's EmpresaActual and NomEmpresaActual; the deletion
 * compares with that same EmpresaActual. The pairs from ReferenciesEmpresa decide whether a firm
 * still owns rows, and one that does is kept.
 */
#include "shell/rules/M_Empresa.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/ProperCodiLliure.h"
#include "core/Referencies.h"
#include "platform/error.h"

QString Nom_Empresa(const QString& codi) {
    platform::Recordset rs(
        Connexio, QStringLiteral("SELECT RAO_SOCIAL_EMP FROM EMPRESES WHERE NIF_EMP = ?"), {codi});
    rs.open();
    if (rs.eof())
        return {};
    const QString nom = rs.value(QStringLiteral("RAO_SOCIAL_EMP")).toString();
    // The substitute lets a caller tell a firm without a name from a code that has no row.
    return nom.isEmpty() ? QStringLiteral("-") : nom;
}

bool Existeix_Empresa(const QString& codi) {
    return Connexio
               .scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESES WHERE NIF_EMP = ?"), {codi})
               .toInt() > 0;
}

void Seleccionar_Empresa(const QString& codi) {
    platform::Recordset rs(Connexio, QStringLiteral("SELECT * FROM USUARIS WHERE CODI_USU = ?"),
                           {UsuariActual});
    rs.setUpdateTable(QStringLiteral("USUARIS"));
    rs.open();
    rs.setValue(QStringLiteral("EMPRESA_USU"), codi);
    rs.update();
    // The session follows only after the user's row was written, so an error thrown by the write
    // leaves the current firm and its name as they were.
    EmpresaActual = codi;
    NomEmpresaActual = Nom_Empresa(codi);
}

QString Crear_Empresa() {
    const QString codi = ProperCodiLliure(QStringLiteral("EMPRESES"));
    // The first name is built from the code: a firm created with code 7 starts as "Empresa 7".
    Connexio.execute(QStringLiteral("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, IVA_EMP, "
                                    "RE_EMP, ACTIU_EMP) VALUES (?, ?, -1, 0, -1)"),
                     {codi, QStringLiteral("Empresa ") + codi});
    return codi;
}

std::vector<Referencia> ReferenciesEmpresa() {
    // A deletion is held back only by the tables in this result, so one that stores a firm's code
    // and is missing from it would be left pointing to a deleted firm.
    return Referencies_Documents("EMPRESES", {{"MOVIMIENTOS", "EMPRESA_MOV"},
                                              {"PAGAMENTS", "EMPRESA_PAG"},
                                              {"REBUTS", "EMPRESA_RE"},
                                              {"STOCK", "EMPRESA_ST"}});
}

bool TeRegistres_Empresa(const QString& codi) {
    return TeReferencies(ReferenciesEmpresa(), codi);
}

QString PreguntaEsborrar_Empresa(const QString& raoSocial) {
    return PreguntaEsborrar("Segur d'esborrar l'empresa ", "¿Seguro de eliminar la empresa ",
                            "Are you sure to delete the company ", raoSocial);
}

QString Esborrar_Empresa(const QString& codi) {
    // Letter case is ignored, or the current firm's code in other capitals would pass and the
    // session would be left on a deleted firm.
    if (codi.compare(EmpresaActual, Qt::CaseInsensitive) == 0)
        return TextIdioma("No es pot esborrar l'empresa actual.",
                          "No se puede eliminar la empresa actual.",
                          "Unable to delete the current company.");
    if (TeRegistres_Empresa(codi))
        return TextIdioma("Aquesta empresa no es pot esborrar perquè té registres.",
                          "Esta empresa no se puede eliminar porque tiene registros.",
                          "Unable to delete this company because it owns some rows.");
    Connexio.execute(QStringLiteral("DELETE FROM EMPRESES WHERE NIF_EMP = ?"), {codi});
    return {};
}
