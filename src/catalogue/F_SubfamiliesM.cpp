/*
 * Defines the subfamilies window by the description passed to F_TaulaCodis, while M_Subfamilies
 * supplies the question, the deletion and the references.
 */
#include "catalogue/F_SubfamiliesM.h"

#include "catalogue/rules/M_Subfamilies.h"

// Designated initializers must keep the order in which the base's description declares its fields,
// or this does not compile.
F_SubfamiliesM::F_SubfamiliesM(QWidget* parent)
    : F_TaulaCodis({.finestra = "F_SubfamiliesM",
                    .titol = "Subfamílies",
                    .graella = "G_SubfamiliesM",
                    .taula = "SUBFAMILIES",
                    .columnaCodi = "CODI_SUBF",
                    .columnes = {ColumnaText("CODI_SUBF", "Subfamília", 30),
                                 ColumnaText("DESCRIPCIO_SUBF", "Descripció")},
                    .ampladesTwips = {3000, 7500},
                    .pregunta = PreguntaEsborrar_Subfamilia,
                    .esborrar = Esborrar_Subfamilia,
                    .referencies = ReferenciesSubfamilia,
                    .obridors = {"F_Article"}},
                   parent) {}
