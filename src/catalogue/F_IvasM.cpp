/*
 * Defines the VAT types window by describing its table to F_TaulaCodis, with two numeric columns
 * beside the code and description.
 */
#include "catalogue/F_IvasM.h"

#include "catalogue/rules/M_IVA.h"

// The four widths follow the order of the four columns.
F_IvasM::F_IvasM(QWidget* parent)
    : F_TaulaCodis(
          {.finestra = "F_IvasM",
           .titol = "Tipus d'Iva",
           .graella = "G_IvasM",
           .taula = "IVAS",
           .columnaCodi = "CODI_IVA",
           .columnes = {ColumnaText("CODI_IVA", "Codi", 2), ColumnaText("DESC_IVA", "Descripció"),
                        ColumnaNumero("PORC_IVA", "% IVA"), ColumnaNumero("RE_IVA", "% RE")},
           .ampladesTwips = {800, 4000, 2000, 2000},
           .pregunta = PreguntaEsborrar_Iva,
           .esborrar = Esborrar_Iva,
           .referencies = ReferenciesIva},
          parent) {}
