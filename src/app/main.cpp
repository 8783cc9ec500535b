#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/Aplicacio.h"
#include "core_ui/Disseny.h"
#include "shell/F_Principal.h"
#include "shell/Principal.h"

int main(int argc, char** argv) {
    Aplicacio app(argc, argv);
    app.setApplicationName(QStringLiteral("Pelvanor"));
    AplicarFontDisseny();
    // The start-up speaks Catalan until a user logs in.
    EstablirIdioma(IdiomaActual);
    if (Iniciar_Aplicacio() == ResultatInici::Acabat)
        return 1;
    const int code = app.exec();
    delete FormulariPrincipal.data();
    return code;
}
