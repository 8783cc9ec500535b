#include "core/Funcions_Comuns.h"

#include "platform/db.h"
#include "platform/numbers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTime>
#include <QTimer>
#include <charconv>
#include <cmath>

double Arrodonir(double value, double decimals) {
    const double scale = std::pow(10.0, decimals);
    const double sign = value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
    const double shifted = platform::asDecimal(value * scale + 0.5 * sign);
    // Adding 0 turns a negative zero into zero.
    return std::trunc(shifted) / scale + 0.0;
}

namespace {
bool EsNul(const QVariant& value) {
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}
} // namespace

QVariant ValorNoNul(const QVariant& value) {
    return EsNul(value) ? QVariant(0) : value;
}

QVariant ValorNoNul(const QVariant& value, const QVariant& byDefault) {
    return EsNul(value) ? byDefault : value;
}

QString DataSQL(const QDate& date) {
    return date.toString(Qt::ISODate);
}

double DuradaEspera(double timeOfDay, int seconds) {
    // The time of day is compared in whole seconds, rounded half to even; the
    // wait ends when the rounded time reaches the rounded start plus the
    // seconds. Measuring the rest as a duration lets it run past midnight.
    const double start = std::nearbyint(timeOfDay);
    return std::max(0.0, start + seconds - 0.5 - timeOfDay);
}

void Esperar(int seconds) {
    const double now = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const qint64 wait = qint64(std::ceil(DuradaEspera(now, seconds) * 1000.0));
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < wait) {
        QEventLoop loop;
        QTimer::singleShot(wait - elapsed.elapsed(), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void AnarAPosicio(platform::Recordset& recordset, int position) {
    try {
        if (!recordset.isOpen() || recordset.isEmpty())
            return;
        if (position > 0)
            recordset.moveToPosition(position + 1);
        else if (recordset.bof() || recordset.eof())
            recordset.moveFirst();
    } catch (const platform::AppError&) {
        // Going back to the row is a courtesy; the list stays where it is.
    }
}

void RellegirAPosicio(platform::Recordset& recordset) {
    const int position = recordset.absolutePosition();
    recordset.requery();
    AnarAPosicio(recordset, position - 1);
}
