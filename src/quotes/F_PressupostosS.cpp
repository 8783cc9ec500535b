/*
 * Configures the shared search window for quotes with its title, field names and list button, and
 * opens the quote list from it.
 */
#include "quotes/F_PressupostosS.h"

#include "quotes/F_PressupostosM.h"
#include "quotes/rules/M_Pressupostos.h"

F_PressupostosS::F_PressupostosS(QWidget* parent)
    : FormulariCercaDocument({.finestra = TipusPressupost.cerca,
                              .titol = "Selecció Pressupostos",
                              .etiquetaNumero = "Pressupost",
                              .numeroEntre = "TXT_PRESSUPOST_ENTRE",
                              .numeroY = "TXT_PRESSUPOST_Y",
                              .botoLlista = "B_Pressupostos",
                              .textLlista = "Pressup.",
                              .datesOpcionals = true},
                             parent) {}

void F_PressupostosS::ObrirLlista() {
    // Passes itself along so that the list can read the filters entered here.
    ObrirFormulari<F_PressupostosM>(this);
}
