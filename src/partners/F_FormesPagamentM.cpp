/*
 * Describes the FORMES_PAGAMENT table to F_TaulaCodis, which does the editing, searching and
 * deleting from this description; the class adds no behaviour of its own.
 */
#include "partners/F_FormesPagamentM.h"

#include "partners/rules/M_Venciments.h"

// The widths pair with the columns by position, five of each. The question, deletion and reference
// functions are handed over uncalled, for the base to run when needed. ID_FP is declared with 10,
// as is FP_VEN in F_VencimentsM, which holds these codes; change both together.
F_FormesPagamentM::F_FormesPagamentM(QWidget* parent)
    : F_TaulaCodis({.finestra = "F_FormesPagamentM",
                    .titol = "Formes de Pagament",
                    .graella = "G_FormesPagamentM",
                    .taula = "FORMES_PAGAMENT",
                    .columnaCodi = "ID_FP",
                    .columnes = {ColumnaText("ID_FP", "Codi", 10),
                                 ColumnaText("DESCRIPCIO_FP", "Descripció", 50),
                                 ColumnaCasella("COMPTE_EMI_FP", "Compte Emisor"),
                                 ColumnaCasella("COMPTE_CLI_FP", "Compte Client"),
                                 ColumnaCasella("REBUT_FP", "Rebut")},
                    .ampladesTwips = {1200, 4800, 1200, 1200, 1200},
                    .pregunta = PreguntaEsborrar_FormaPagament,
                    .esborrar = Esborrar_FormaPagament,
                    .referencies = ReferenciesFormaPagament,
                    .tancaSenseDesti = false,
                    .botoEsborrar = "B_EsborrarFP",
                    .ampladaTwips = 10650,
                    .ampladaGraellaTwips = 10335,
                    .esquerraSortirTwips = 9600,
                    .cercaBotoDret = true},
                   parent) {}
