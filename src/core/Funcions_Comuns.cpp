#include "core/Funcions_Comuns.h"

#include "core/Formulari.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform_ui/keyboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>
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

bool FormulariCarregat(const QString& name) {
    return FormulariObert(name) != nullptr;
}

void CentrarFormulari(QWidget* window) {
    QWidget* frame = MarcFormulari(window);
    // A child window places itself in the main window's area, which stands
    // for the screen of a window of its own.
    QSize area;
    if (!frame->isWindow() && frame->parentWidget()) {
        area = frame->parentWidget()->size();
    } else {
        const QScreen* screen =
            window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        area = screen->geometry().size();
    }
    const QSize size = frame->isWindow() ? frame->frameGeometry().size() : frame->size();
    frame->move(qRound((area.width() - size.width()) / 2.0),
                qRound((area.height() * 0.875 - size.height()) / 2.0));
}

void AnarAPosicio(platform::Recordset& recordset, int position) {
    try {
        const int count = recordset.recordCount();
        if (!recordset.isOpen() || count == 0)
            return;
        if (position > 0)
            recordset.setAbsolutePosition(std::min(position + 1, count));
        else if (recordset.bof() || recordset.eof())
            recordset.moveFirst();
    } catch (const platform::AppError&) {
        // Going back to the row is a courtesy; the list stays where it is.
    }
}

void IntroComTab_Formulari(QWidget* window) {
    platform::keyboard::enterAsTabInWindow(window, [window](QWidget* focus) {
        const QString form = window->objectName().toUpper();
        const QString control = focus->objectName();
        return (form == QLatin1String("F_DETALL_LINIA") &&
                control == QLatin1String("TXT_DESCRIPCIO_PL")) ||
               (form == QLatin1String("F_CLIENT") && control == QLatin1String("TXT_NOTES_CLID"));
    });
}

void IntroComTab(QWidget* grid) {
    platform::keyboard::enterAsTabInGrid(grid);
}

void CanviarPuntPerComa(QWidget* box) {
    platform::keyboard::pointAsDecimalSeparator(box);
}

void PremerTab() {
    platform::keyboard::pressTab();
}

void PunterNormal() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

PunterEspera::PunterEspera() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

PunterEspera::~PunterEspera() {
    PunterNormal();
}
