/*
 * Defines the families window wholly by the description it hands to F_TaulaCodis, with the delete
 * question, the deletion and the reference list supplied by M_Families.
 */
#include "catalogue/F_FamiliesM.h"

#include "catalogue/rules/M_Families.h"

// Widths follow the order of the columns: 3000 for the code, 7500 for the description.
F_FamiliesM::F_FamiliesM(QWidget* parent)
    : F_TaulaCodis({.finestra = "F_FamiliesM",
                    .titol = "Famílies",
                    .graella = "G_FamiliesM",
                    .taula = "FAMILIES",
                    .columnaCodi = "CODI_FAM",
                    .columnes = {ColumnaText("CODI_FAM", "Família", 10),
                                 ColumnaText("DESCRIPCIO_FAM", "Descripció")},
                    .ampladesTwips = {3000, 7500},
                    .pregunta = PreguntaEsborrar_Familia,
                    .esborrar = Esborrar_Familia,
                    .referencies = ReferenciesFamilia,
                    .obridors = {"F_Article"}},
                   parent) {}
