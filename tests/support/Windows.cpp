#include "support/Windows.h"

#include "core/Formulari.h"
#include "shell/F_Principal.h"

#include <QApplication>

void CloseEveryWindow() {
    for (QWidget* w : FormularisCarregats())
        if (w != FormulariPrincipal)
            TancarFormulari(w);
    delete FormulariPrincipal.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
