#include "delivery_notes/F_AlbaransS.h"

#include "delivery_notes/F_AlbaransM.h"

F_AlbaransS::F_AlbaransS(QWidget* parent)
    : FormulariCercaDocument({.finestra = "F_AlbaransS",
                              .titol = "Selecció Albarans",
                              .etiquetaNumero = "Albarà",
                              .numeroEntre = "TXT_ALBARA_ENTRE",
                              .numeroY = "TXT_ALBARA_Y",
                              .botoLlista = "B_Albarans",
                              .textLlista = "Albarans",
                              .nomEtiquetaNumero = "L_ALBARA"},
                             parent) {}

void F_AlbaransS::ObrirLlista(bool nomesPendents) {
    NomesPendentsAlbarans = nomesPendents;
    ObrirFormulari<F_AlbaransM>();
}
