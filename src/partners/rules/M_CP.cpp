/*
 * Looks up the town of a postal code and deletes directory rows that are no longer needed. The
 * delete goes through EsborrarCodiSiNoEnUs, which receives EnUs_CP as its test; that test reads
 * the pairs of ReferenciesCP.
 */
#include "partners/rules/M_CP.h"

#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Referencies.h"
#include "core/TaulesCodis.h"

QString Localitat_CP(const QString& codi) {
    const QVariant localitat =
        Connexio.scalar(QStringLiteral("SELECT LOCALITAT_CP FROM CP WHERE CP_CP = ?"), {codi});
    return ValorNoNul(localitat, QString()).toString();
}

QString PreguntaEsborrar_CP(const QString& codi) {
    return PreguntaEsborrar("Segur d'esborrar el Codi Postal ",
                            "¿Seguro de eliminar el Código Postal ",
                            "Are you sure to delete Postal Code ", codi);
}

void Esborrar_CP(const QString& codi, const QVariant& localitat) {
    // The test looks at the code alone but the delete matches code and town: with two towns under
    // 08001, one customer carrying 08001 keeps both rows, and without such a reference only the
    // named town goes.
    EsborrarCodiSiNoEnUs([&] { return EnUs_CP(codi); }, "CP",
                         {{"CP_CP", codi}, {"LOCALITAT_CP", localitat}});
}

const std::vector<Referencia>& ReferenciesCP() {
    // CLIENTS and PROVEIDORS appear twice because each row has two postal-code columns, and a code
    // found in either one counts as in use. The list is static, so the returned reference stays
    // valid after the call.
    static const std::vector<Referencia> taula = {{"CLIENTS", "CP_CLI"},
                                                  {"CLIENTS", "CP_ENV_CLI"},
                                                  {"EMPRESES", "CP_EMP"},
                                                  {"PROVEIDORS", "CP_PRO"},
                                                  {"PROVEIDORS", "CP_ENV_PRO"}};
    return taula;
}

bool EnUs_CP(const QString& codi) {
    return TeReferencies(ReferenciesCP(), codi);
}
