#include "quotes/F_PressupostosS.h"

#include "quotes/F_PressupostosM.h"

F_PressupostosS::F_PressupostosS(QWidget* parent)
    : FormulariCercaDocument({.finestra = "F_PressupostosS",
                              .titol = "Selecció Pressupostos",
                              .etiquetaNumero = "Pressupost",
                              .numeroEntre = "TXT_PRESSUPOST_ENTRE",
                              .numeroY = "TXT_PRESSUPOST_Y",
                              .botoLlista = "B_Pressupostos",
                              .textLlista = "Pressup.",
                              .datesOpcionals = true},
                             parent) {}

FiltresDocument F_PressupostosS::filtres() const {
    FiltresDocument f = Filtres();
    f.nomesPendents = NomesPendentsPressupostos;
    return f;
}

void F_PressupostosS::ObrirLlista(bool nomesPendents) {
    NomesPendentsPressupostos = nomesPendents;
    ObrirFormulari<F_PressupostosM>(this);
}
