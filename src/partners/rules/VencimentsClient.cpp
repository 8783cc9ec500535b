#include "partners/rules/VencimentsClient.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <cmath>

namespace {

int Enter(const QVariant& value) {
    return ValorNoNul(value).toInt();
}

QString Text(const QVariant& value) {
    return ValorNoNul(value, QString()).toString();
}

// A payment day outside the days of a month would never be reached.
int DiaPagament(const QVariant& value) {
    const int dia = Enter(value);
    return dia >= 1 && dia <= 31 ? dia : 0;
}

} // namespace

namespace {

// Whole cents from an amount in cents, a half to the even cent. The default
// rounding mode sends a half to the even neighbour.
double CentimsParells(double centims) {
    return std::nearbyint(platform::asDecimal(centims)) + 0.0;
}

} // namespace

double ArrodonirParell2(double value) {
    return CentimsParells(value * 100.0) / 100.0;
}

QString CalendariVenciments(const QDate& data, double total, int dies, int terminis,
                            int diaPagament) {
    if (!(total > 0) || terminis <= 0)
        return {};
    const bool mesos = dies % 30 == 0;
    // In cents, so that the sum of the amounts carries no binary remainder
    // into the last one.
    const double totalCentims = platform::asDecimal(total * 100.0);
    double import = CentimsParells(CentimsParells(totalCentims) / terminis);
    double suma = 0;
    QDate venciment = data;
    QString text;
    for (int i = 1; i <= terminis; ++i) {
        if (i == terminis)
            import = CentimsParells(totalCentims - suma);
        venciment = mesos ? venciment.addMonths(dies / 30) : venciment.addDays(dies);
        if (diaPagament != 0)
            while (venciment.day() != diaPagament)
                venciment = venciment.addDays(1);
        // Day first whatever the regional settings; the amount follows them.
        text += venciment.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                platform::numberToText(import / 100.0) + QStringLiteral(" ; ");
        suma += import;
    }
    return text;
}

QStringList CalcularVenciments_Client(const QString& nif, const QDate& data, double total) {
    QString codi = QStringLiteral("0");
    int diaPagament = 0;
    platform::Recordset client(
        Connexio,
        QStringLiteral("SELECT VENCIMENT_CLI, DIA_PAG_CLI FROM CLIENTS WHERE NIF_CLI = ?"), {nif});
    client.open();
    if (!client.eof()) {
        codi = Text(client.value(QStringLiteral("VENCIMENT_CLI")));
        diaPagament = DiaPagament(client.value(QStringLiteral("DIA_PAG_CLI")));
    }
    client.close();

    int dies = 0;
    int terminis = 0;
    QString descripcio;
    platform::Recordset venciment(
        Connexio,
        QStringLiteral(
            "SELECT DIES_VEN, TERMINIS_VEN, DESCRIPCIO_VEN FROM VENCIMENTS WHERE CODI_VEN = ?"),
        {codi});
    venciment.open();
    if (!venciment.eof()) {
        dies = Enter(venciment.value(QStringLiteral("DIES_VEN")));
        terminis = Enter(venciment.value(QStringLiteral("TERMINIS_VEN")));
        descripcio = Text(venciment.value(QStringLiteral("DESCRIPCIO_VEN")));
        if (descripcio.toUpper() == QLatin1String("NO"))
            descripcio.clear();
    }
    venciment.close();
    return {QString(), descripcio, CalendariVenciments(data, total, dies, terminis, diaPagament),
            QString()};
}
