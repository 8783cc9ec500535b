/*
 * Defines the brands window by the description passed to F_TaulaCodis; what may be deleted is
 * decided by the functions of M_Marques.
 */
#include "catalogue/F_MarquesM.h"

#include "catalogue/rules/M_Marques.h"

// A column added here needs its own width at the same position in ampladesTwips.
F_MarquesM::F_MarquesM(QWidget* parent)
    : F_TaulaCodis({.finestra = "F_MarquesM",
                    .titol = "Marques",
                    .graella = "G_MarquesM",
                    .taula = "MARQUES",
                    .columnaCodi = "CODI_MAR",
                    .columnes = {ColumnaText("CODI_MAR", "Marca", 30),
                                 ColumnaText("DESCRIPCIO_MAR", "Descripció")},
                    .ampladesTwips = {3000, 7500},
                    .pregunta = PreguntaEsborrar_Marca,
                    .esborrar = Esborrar_Marca,
                    .referencies = ReferenciesMarca,
                    .obridors = {"F_Article"}},
                   parent) {}
