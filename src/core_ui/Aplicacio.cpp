/*
 * Runs event delivery inside the error barrier; an event whose handler fails counts as unhandled.
 */
#include "core_ui/Aplicacio.h"

#include "core/Errors.h"

Aplicacio::Aplicacio(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacio::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    BarreraErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
