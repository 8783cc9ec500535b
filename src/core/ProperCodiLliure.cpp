#include "core/ProperCodiLliure.h"

#include "core/Principal.h"
#include "platform/error.h"

using platform::AppError;
namespace err = platform::err;

namespace {

struct ClauTaula {
    const char* taula;
    const char* clau;
};

// The tables that take new codes, and their key columns. Only these names
// ever reach the SQL.
constexpr ClauTaula kClaus[] = {
    {"ARTICLES", "CODI_ART"}, {"CLIENTS", "NIF_CLI"},   {"PROVEIDORS", "NIF_PRO"},
    {"USUARIS", "CODI_USU"},  {"FAMILIES", "CODI_FAM"}, {"EMPRESES", "NIF_EMP"},
};

constexpr int kDarrerCodi = 32767;

QString Codi(int n) {
    return QString::number(n).rightJustified(10, QLatin1Char('0'));
}

// The walk over a table's keys in order stops at the first key that is not
// the ten-digit code of its place, and that place is the code handed out. A
// key above the last code handed out is never the code of its place, so only
// the keys up to it take part. One query finds the place: when those keys are
// all ten-digit codes and the highest is the code of the last place, every
// place holds its code and the answer is the place after; otherwise (a gap, a
// key of another form) the keys are numbered in order and compared with the
// codes of their places.
int PrimerLlocLliure(const QString& taula, const QString& clau) {
    const QString rang = QStringLiteral("%1 > ? AND %1 <= ?").arg(clau);
    const auto codiDe = [](const QString& lloc) {
        const QString text = QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(lloc);
        return QStringLiteral("SUBSTR('0000000000' || %1, LENGTH(%1) + 1)").arg(text);
    };
    const QString numerades =
        QStringLiteral("(SELECT COALESCE(MIN(CASE WHEN CODI <> %1 THEN N END), COUNT(*) + 1) "
                       "FROM (SELECT %2 AS CODI, ROW_NUMBER() OVER (ORDER BY %2) AS N "
                       "FROM %3 WHERE %4) AS CLAUS)")
            .arg(codiDe(QStringLiteral("N")), clau, taula, rang);
    const QString sql =
        QStringLiteral("SELECT CASE WHEN ALTRES = 0 AND DARRERA = %1 THEN N + 1 ELSE %2 END "
                       "FROM (SELECT COUNT(*) AS N, MAX(%3) AS DARRERA, "
                       "SUM(CASE WHEN LENGTH(%3) <> 10 OR LTRIM(%3, '0123456789') <> '' "
                       "THEN 1 ELSE 0 END) AS ALTRES FROM %4 WHERE %5) AS RESUM")
            .arg(codiDe(QStringLiteral("N")), numerades, clau, taula, rang);
    const QString primer = QStringLiteral("0000000000");
    const QString darrer = Codi(kDarrerCodi);
    const qint64 lloc = Connexio.scalar(sql, {primer, darrer, primer, darrer}).toLongLong();
    if (lloc > kDarrerCodi)
        throw AppError(err::Overflow, QStringLiteral("Overflow"));
    return int(lloc);
}

} // namespace

QString ProperCodiLliure(const QString& taula) {
    const ClauTaula* fila = nullptr;
    for (const ClauTaula& c : kClaus)
        if (taula.toUpper() == QLatin1String(c.taula))
            fila = &c;
    if (!fila)
        throw AppError(err::InvalidProcedureCall,
                       QStringLiteral("No free codes are kept for the table '%1'.").arg(taula));

    return Codi(
        PrimerLlocLliure(QString::fromLatin1(fila->taula), QString::fromLatin1(fila->clau)));
}
