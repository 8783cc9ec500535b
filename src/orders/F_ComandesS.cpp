/*
 * Configures the shared document search window with the captions, box names and button of the
 * orders. Its list button leads to ObrirLlista, which passes this window to the order list as the
 * source of its filters.
 */
#include "orders/F_ComandesS.h"

#include "orders/F_ComandesM.h"
#include "orders/rules/M_Comandes.h"

F_ComandesS::F_ComandesS(QWidget* parent)
    : FormulariCercaDocument({.finestra = TipusComanda.cerca,
                              .titol = "Selecció Comandes",
                              .etiquetaNumero = "Comanda",
                              .numeroEntre = "TXT_COMANDA_ENTRE",
                              .numeroY = "TXT_COMANDA_Y",
                              .botoLlista = "B_COMANDES",
                              .textLlista = "Comandes"},
                             parent) {}

void F_ComandesS::ObrirLlista() {
    ObrirFormulari<F_ComandesM>(this);
}
