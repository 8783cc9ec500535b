/*
 * Reads VAT types and customers' VAT flags from the database at each call. A type travels as four
 * texts, and a failed lookup is just four empty ones; the error comes later, when Percentatges
 * turns the texts into numbers.
 */
#include "sales_lines/rules/IvaLinia.h"

#include "catalogue/rules/M_IVA.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform/error.h"
#include "platform/numbers.h"

namespace {

// Null becomes an empty text and not "0", so that a missing percentage stays distinct from a real
// 0 %.
QString Percentatge(const QVariant& valor) {
    return valor.isNull() ? QString() : platform::numberToText(valor.toDouble());
}

// The column name goes into the SQL text itself, so it must be a fixed name from the code, as the
// two callers below pass; the tax number is bound. A stored -1 comes out as 1.
int Indicador(const char* columna, const QString& nif) {
    const QVariant valor =
        Connexio.scalar(QStringLiteral("SELECT %1 FROM CLIENTS WHERE NIF_CLI = ?")
                            .arg(QString::fromLatin1(columna)),
                        {nif});
    return !valor.isNull() && valor.toInt() != 0 ? 1 : 0;
}

} // namespace

RegistreIva LlegirIva_Codi(const QString& codi) {
    RegistreIva registre;
    platform::Recordset rs(
        Connexio,
        QStringLiteral("SELECT CODI_IVA, DESC_IVA, PORC_IVA, RE_IVA FROM IVAS WHERE CODI_IVA = ?"),
        {codi});
    rs.open();
    if (!rs.eof()) {
        registre[0] = rs.value(QStringLiteral("CODI_IVA")).toString();
        registre[1] = rs.value(QStringLiteral("DESC_IVA")).toString();
        registre[2] = Percentatge(rs.value(QStringLiteral("PORC_IVA")));
        registre[3] = Percentatge(rs.value(QStringLiteral("RE_IVA")));
    }
    rs.close();
    return registre;
}

RegistreIva LlegirIva_Percentatge(double percentatge) {
    // The percentage is first resolved to a code, and the type is then read by that code.
    const QString codi = CodiIva_Percentatge(percentatge);
    return codi.isEmpty() ? RegistreIva{} : LlegirIva_Codi(codi);
}

namespace {

double NumeroIva(const QString& text) {
    const std::optional<double> valor = platform::textToNumber(text);
    if (!valor)
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return *valor;
}

} // namespace

PercentatgesIva Percentatges(const RegistreIva& tipus, bool ambRecarrec) {
    // The surcharge text is converted only when it applies, so a type with a Null surcharge fails
    // only with ambRecarrec. A type of 21 and 5.2 gives 21 and 5.2 with it, 21 and 0 without.
    return {NumeroIva(tipus[2]), ambRecarrec ? NumeroIva(tipus[3]) : 0.0};
}

PercentatgesIva PercentatgesLinia(const QString& codiIva, bool ambIva, bool ambRecarrec) {
    // Returns before the lookup, so without VAT an unknown code raises nothing and ambRecarrec has
    // no effect.
    if (!ambIva)
        return {};
    return Percentatges(LlegirIva_Codi(codiIva), ambRecarrec);
}

int AplicaIVA_Client(const QString& nif) {
    return Indicador("IVA_CLI", nif);
}

int AplicaRE_Client(const QString& nif) {
    return Indicador("RE_CLI", nif);
}
