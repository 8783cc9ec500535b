/*
 * Starts the program, runs its event loop and deletes the main form while the application object
 * still exists.
 */
#include "core/Principal.h"
#include "core_ui/Aplicacio.h"
#include "shell/F_Principal.h"
#include "shell/Principal.h"

int main(int argc, char** argv) {
    Aplicacio app(argc, argv);
    app.setApplicationName(QStringLiteral("Pelvanor"));
    if (Arrencar_Aplicacio() == ResultatInici::Acabat)
        return 1;
    const int code = app.exec();
    delete FormulariPrincipal.data();
    return code;
}
