#include "invoices/F_FacturesS.h"

#include "invoices/F_FacturesM.h"

F_FacturesS::F_FacturesS(QWidget* parent)
    : FormulariCercaDocument({.finestra = "F_FacturesS",
                              .titol = "Selecció Factures",
                              .etiquetaNumero = "Factura",
                              .numeroEntre = "TXT_FACTURA_ENTRE",
                              .numeroY = "TXT_FACTURA_Y",
                              .botoLlista = "B_Factures",
                              .textLlista = "Factures",
                              .nomEtiquetaNumero = "L_FACTURA",
                              .ambPendents = false},
                             parent) {}

void F_FacturesS::ObrirLlista(bool) {
    ObrirFormulari<F_FacturesM>();
}
