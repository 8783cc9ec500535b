#include "core/ProperCodiLliure.h"

#include "core/Principal.h"
#include "platform/error.h"

#include <QSqlQuery>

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

} // namespace

QString ProperCodiLliure(const QString& taula) {
    const ClauTaula* fila = nullptr;
    for (const ClauTaula& c : kClaus)
        if (taula.toUpper() == QLatin1String(c.taula))
            fila = &c;
    if (!fila)
        throw AppError(err::InvalidProcedureCall,
                       QStringLiteral("No free codes are kept for the table '%1'.").arg(taula));

    const QString clau = QString::fromLatin1(fila->clau);
    const QString sql = QStringLiteral("SELECT %1 AS CODI FROM %2 WHERE %1 > ? ORDER BY %1")
                            .arg(clau, QString::fromLatin1(fila->taula));
    QSqlQuery query = Connexio.select(sql, {QStringLiteral("0000000000")});

    int n = 1;
    while (query.next()) {
        if (query.value(0).toString() != Codi(n))
            break;
        if (n == kDarrerCodi) {
            query.finish();
            throw AppError(err::Overflow, QStringLiteral("Overflow"));
        }
        ++n;
    }
    query.finish();
    return Codi(n);
}
