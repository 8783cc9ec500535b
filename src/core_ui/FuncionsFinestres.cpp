/*
 * Small helpers shared by the windows: finding and closing them by name, centring them, keyboard
 * habits passed on to platform::keyboard, and the hourglass, which lasts as long as a PunterEspera
 * object.
 */
#include "core_ui/FuncionsFinestres.h"

#include "core_ui/Formulari.h"
#include "platform_ui/keyboard.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

bool FormulariCarregat(const QString& name) {
    return FormulariObert(name) != nullptr;
}

// True also when the search window is not open; false only when it is open and TancarFormulari
// does not close it.
bool TancarCerca() {
    QWidget* cerca = FormulariObert(QStringLiteral("F_Cerca"));
    return !cerca || TancarFormulari(cerca);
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
    // Vertically the centre is taken over 87.5% of the height, so the window sits above the
    // middle: 800x600 in 1920x1080 goes to x 560, y 173.
    frame->move(qRound((area.width() - size.width()) / 2.0),
                qRound((area.height() * 0.875 - size.height()) / 2.0));
}

void IntroComTab_Formulari(QWidget* window) {
    // The callback picks out two boxes by window and control name.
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
    // Qt stacks override cursors, so this pops them until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

PunterEspera::PunterEspera() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

PunterEspera::~PunterEspera() {
    PunterNormal();
}
