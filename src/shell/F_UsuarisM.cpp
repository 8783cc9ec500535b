/*
 * Lists the users and opens F_Usuari on one of them. The base class draws the grid and its buttons
 * from the description given to the constructor, and the overrides supply what is particular to
 * users, with CODI_USU as the key of each row.
 */
#include "shell/F_UsuarisM.h"

#include "core/Principal.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "shell/F_Usuari.h"
#include "shell/rules/M_Usuaris.h"

F_UsuarisM::F_UsuarisM(QWidget* parent)
    : FormulariLlista(
          {.finestra = "F_UsuarisM",
           .titol = "Usuaris",
           .graella = "G_UsuarisM",
           .botoCrear = "B_NouUsuari",
           .botoEsborrar = "B_EsborrarUsuari",
           // A user whose language has no row is not listed.
           .consulta = {QStringLiteral(
                            "SELECT USUARIS.CODI_USU, USUARIS.DESCRIPCIO_USU, USUARIS.ACTIU_USU, "
                            "LANGUAGES.DESCRIPTION FROM USUARIS INNER JOIN LANGUAGES "
                            "ON USUARIS.IDIOMA_USU = LANGUAGES.ID"),
                        {}},
           .columnes = {{"CODI_USU", "Codi", 2000},
                        {"DESCRIPCIO_USU", "Usuari", 5000},
                        {"ACTIU_USU", "Actiu", 1000, Qt::AlignHCenter},
                        {"DESCRIPTION", "Idioma", 2000}}},
          parent) {}

// The user is inserted first and the window then opens on the returned code, so the row exists
// even if nothing is typed.
void F_UsuarisM::Crear() {
    ObrirFormulari<F_Usuari>(Crear_Usuari());
}

// Without a confirmed question Esborrar_Usuari is not called.
void F_UsuarisM::Eliminar() {
    const QString codi = Valor("CODI_USU").toString();
    if (ConfirmarEsborrar(PreguntaEsborrar_Usuari(codi)))
        MostrarRefusEsborrar(Esborrar_Usuari(codi));
}

void F_UsuarisM::Obrir() {
    ObrirFormulari<F_Usuari>(Valor("CODI_USU").toString());
}

// Other rows return an invalid QColor, meaning no colour of their own.
QColor F_UsuarisM::ColorFila(int fila) const {
    return ValorFila(fila, "CODI_USU").toString() == UsuariActual ? ColorFilaActual : QColor();
}
