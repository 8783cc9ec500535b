/*
 * Answers questions about a firm from the table EMPRESES on the main connection. The two flag
 * functions share one lookup by tax number, while the header block picks one active firm and
 * flattens its row into a list of fixed length. Nothing is cached, so a change to the table shows
 * at the next call.
 */
#include "core/IvaEmpresa.h"

#include "core/Principal.h"
#include "platform/db.h"

namespace {

// A column name cannot be bound, so columna goes into the SQL text itself: pass only fixed names.
int Indicador(const QString& codi, const QString& columna) {
    const QVariant v = Connexio.scalar(
        QStringLiteral("SELECT %1 FROM EMPRESES WHERE NIF_EMP = ?").arg(columna), {codi});
    // Only -1 counts as set; a stored 1 gives 0, just as Null does.
    return v.isValid() && !v.isNull() && v.toInt() == -1 ? 1 : 0;
}

} // namespace

int AplicaIVA_Empresa(const QString& codi) {
    return Indicador(codi, QStringLiteral("IVA_EMP"));
}

int AplicaRE_Empresa(const QString& codi) {
    return Indicador(codi, QStringLiteral("RE_EMP"));
}
QStringList DadesCapcalera_Empresa(const QString& empresa) {
    // Callers read the block by index, so this order is fixed; the 11 below must match the number
    // of columns.
    static const char* const columnes[] = {"RAO_SOCIAL_EMP", "NIF_EMP",       "ADREÇA_EMP",
                                           "TELEFON_EMP",    "CP_EMP",        "LOCALITAT_EMP",
                                           "IMATGE_EMP",     "COMENTARI_EMP", "PRESS_PEU1_EMP",
                                           "PRESS_PEU2_EMP", "FACT_PEU1_EMP"};
    // The document's own firm first, when it is active; else the first
    // active firm, in the order of their codes.
    platform::Recordset rs(Connexio,
                           QStringLiteral("SELECT * FROM EMPRESES WHERE ACTIU_EMP = -1 ORDER BY "
                                          "CASE WHEN NIF_EMP = ? THEN 0 ELSE 1 END, NIF_EMP "
                                          "LIMIT 1"),
                           {empresa});
    rs.open();
    QStringList bloc;
    if (rs.eof()) {
        bloc << QStringLiteral("Desconegut");
        while (bloc.size() < 11)
            bloc << QString();
        return bloc;
    }
    // The names are decoded as UTF-8 because of the Ç in ADREÇA_EMP.
    for (const char* columna : columnes)
        bloc << rs.value(QString::fromUtf8(columna)).toString();
    return bloc;
}
