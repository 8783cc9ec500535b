/*
 * Reads partner rows from tables whose names are given at run time, so that customers and
 * suppliers can share the same queries. Table and column names are put into the SQL text, since a
 * placeholder can stand only for a value, while the key's value is bound. Null becomes empty text
 * in both routines.
 */
#include "partners/rules/Fitxes.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "platform/db.h"

#include <QStringList>

QString TextColumna(const char* taula, const char* clau, const char* columna,
                    const QString& valor) {
    const QVariant text =
        Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QString::fromLatin1(columna), QString::fromLatin1(taula),
                                 QString::fromLatin1(clau)),
                        {valor});
    return ValorNoNul(text, QString()).toString();
}

std::array<QString, 7> BlocAdreca(const char* taula, const char* sufix, const char* columnaExtra,
                                  const QString& nif) {
    const QString s = QString::fromLatin1(sufix);
    QStringList columnes;
    // The order matters: the first name is the key of the WHERE clause, and the positions are used
    // as indexes below. The names need fromUtf8 because the Ç of ADREÇA_ takes two bytes, which
    // fromLatin1 would turn into two characters.
    for (const char* nom :
         {"NIF_", "RAO_SOCIAL_", "NOM_COMERCIAL_", "ADREÇA_", "CP_", "LOCALITAT_"})
        columnes << QString::fromUtf8(nom) + s;
    if (columnaExtra)
        columnes << QString::fromLatin1(columnaExtra);
    platform::Recordset rs(
        Connexio,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(columnes.join(QStringLiteral(", ")), QString::fromLatin1(taula), columnes.first()),
        {nif});
    rs.open();
    std::array<QString, 7> bloc;
    if (!rs.eof()) {
        const auto text = [&](int i) {
            return ValorNoNul(rs.value(columnes[i]), QString()).toString();
        };
        // Columns 0 to 3 move up one place, so the tax number lands in element 1 and the address
        // in 4.
        for (int i = 0; i < 4; ++i)
            bloc[i + 1] = text(i);
        // The blank is added whatever the columns hold: 08001 and Barcelona give "08001
        // Barcelona", and two Nulls give a single blank, not empty text.
        bloc[5] = text(4) + QLatin1Char(' ') + text(5);
        if (columnaExtra)
            bloc[6] = text(6);
    }
    rs.close();
    return bloc;
}
