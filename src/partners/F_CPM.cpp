/*
 * Sets up the shared code-table window for the CP table. The initializer handed to the base holds
 * the whole setup: four text columns, the order by town, and the question, references and deletion
 * taken from the CP rules. The constructor body is empty, so a change of behaviour here means a
 * change of one of these values.
 */
#include "partners/F_CPM.h"

#include "partners/rules/M_CP.h"

F_CPM::F_CPM(QWidget* parent)
    : F_TaulaCodis({.finestra = "F_CPM",
                    .titol = "Codis Postals",
                    .graella = "G_CPM",
                    .taula = "CP",
                    .columnaCodi = "CP_CP",
                    .columnes = {ColumnaText("CP_CP", "CP", 10),
                                 ColumnaText("LOCALITAT_CP", "Localitat", 50),
                                 ColumnaText("PROVINCIA_CP", "Provincia", 50),
                                 ColumnaText("PAIS_CP", "Pais", 50)},
                    .ampladesTwips = {1000, 4000, 2500, 2500},
                    .pregunta = PreguntaEsborrar_CP,
                    .esborrar = {},
                    .referencies = ReferenciesCP,
                    .obridors = {"F_Client", "F_Proveidor", "F_Empresa"},
                    .botoEsborrar = "B_EsborrarCP",
                    .ordre = "LOCALITAT_CP",
                    // A row is named by its code and its town, Null included.
                    .esborrarFila =
                        [](const platform::Recordset& fila) {
                            // The town goes on as the raw variant, not as text, so a Null town is
                            // not turned into an empty string on the way.
                            Esborrar_CP(fila.value(QStringLiteral("CP_CP")).toString(),
                                        fila.value(QStringLiteral("LOCALITAT_CP")));
                        }},
                   parent) {}
