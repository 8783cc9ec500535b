#include "core/IvaEmpresa.h"

#include "core/Principal.h"

namespace {

int Indicador(const QString& codi, const QString& columna) {
    const QVariant v = Connexio.scalar(
        QStringLiteral("SELECT %1 FROM EMPRESES WHERE NIF_EMP = ?").arg(columna), {codi});
    return v.isValid() && !v.isNull() && v.toInt() == -1 ? 1 : 0;
}

} // namespace

int AplicaIVA_Empresa(const QString& codi) {
    return Indicador(codi, QStringLiteral("IVA_EMP"));
}

int AplicaRE_Empresa(const QString& codi) {
    return Indicador(codi, QStringLiteral("RE_EMP"));
}
