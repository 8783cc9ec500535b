#include "support/Windows.h"

#include "core/Formulari.h"
#include "shell/F_Principal.h"

#include <QApplication>

F_Principal* ShowMainWindow() {
    FormulariPrincipal = new F_Principal;
    FormulariPrincipal->resize(1000, 700);
    FormulariPrincipal->show();
    return FormulariPrincipal;
}

void CloseEveryWindow() {
    for (QWidget* w : FormularisCarregats())
        if (w != FormulariPrincipal)
            TancarFormulari(w);
    delete FormulariPrincipal.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
