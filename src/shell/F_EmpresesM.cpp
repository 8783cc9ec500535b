/*
 * Describes the firm list to the base class and answers its create, delete, open and colour calls.
 * NIF_EMP ties them together: creating and opening each pass one to a new F_Empresa window,
 * deleting passes it to the rules. The query must go on selecting the columns that the methods
 * read back by name.
 */
#include "shell/F_EmpresesM.h"

#include "core/Principal.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "shell/F_Empresa.h"
#include "shell/rules/M_Empresa.h"

F_EmpresesM::F_EmpresesM(QWidget* parent)
    : FormulariLlista(
          {.finestra = "F_EmpresesM",
           .titol = "Empreses",
           .graella = "G_EmpresesM",
           .botoCrear = "B_NovaEmpresa",
           .botoEsborrar = "B_EsborrarEmpresa",
           .consulta = {QStringLiteral(
                            "SELECT NIF_EMP, RAO_SOCIAL_EMP, LOCALITAT_EMP, TELEFON_EMP, "
                            "MOBIL_EMP, EMAIL_EMP, ACTIU_EMP FROM EMPRESES"),
                        {}},
           .ordre = "RAO_SOCIAL_EMP",
           .columnes = {{"NIF_EMP", "Codi", 1200},
                        {"RAO_SOCIAL_EMP", "Empresa", 3200},
                        {"LOCALITAT_EMP", "Localitat", 1200},
                        {"TELEFON_EMP", "Telèfon", 1200},
                        {"MOBIL_EMP", "Mòbil", 1200},
                        {"EMAIL_EMP", "Email", 1600},
                        {"ACTIU_EMP", "Actiu?", 900, Qt::AlignLeft, true}}},
          parent) {}

void F_EmpresesM::Crear() {
    ObrirFormulari<F_Empresa>(Crear_Empresa());
}

// A refused question ends it here. What Esborrar_Empresa returns goes straight to
// MostrarRefusEsborrar.
void F_EmpresesM::Eliminar() {
    if (ConfirmarEsborrar(PreguntaEsborrar_Empresa(Valor("RAO_SOCIAL_EMP").toString())))
        MostrarRefusEsborrar(Esborrar_Empresa(Valor("NIF_EMP").toString()));
}

void F_EmpresesM::Obrir() {
    ObrirFormulari<F_Empresa>(Valor("NIF_EMP").toString());
}

// EmpresaActual is compared at each call, not kept; other rows give an invalid QColor.
QColor F_EmpresesM::ColorFila(int fila) const {
    return ValorFila(fila, "NIF_EMP").toString() == EmpresaActual ? ColorFilaActual : QColor();
}
