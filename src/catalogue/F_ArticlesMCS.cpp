/*
 * Lets the user pick an active article and hands its code to the window named through TriarPer.
 * The list opens on the initial pattern, and Filtrar reopens it with the text of the two boxes.
 */
#include "catalogue/F_ArticlesMCS.h"

#include "catalogue/F_ArticlesMC.h"
#include "catalogue/rules/M_Articles.h"
#include "core/Funcions_Comuns.h"
#include "core_ui/FuncionsFinestres.h"

#include <QLineEdit>
#include <utility>

namespace {

// The active value of the query: active articles only.
const QString kActius = QStringLiteral("-1");

// The empty family, subfamily and brand set no filter; only the two pieces and the active value
// narrow the list.
ConsultaSql ConsultaActius(const QString& codi, const QString& descripcio) {
    return SqlLlista_Articles({}, {}, {}, codi, descripcio, kActius, false);
}

} // namespace

F_ArticlesMCS::F_ArticlesMCS(QWidget* parent)
    : FormulariLlista({.finestra = "F_ArticlesMCS",
                       .titol = "Articles",
                       .graella = "G_ArticlesMCS",
                       .botoCrear = nullptr,
                       .botoEsborrar = nullptr,
                       // In practice empty until the first filter.
                       .consulta = ConsultaActius(PatroInicial_Articles, PatroInicial_Articles),
                       .columnes = ColumnesArticles(true)},
                      parent) {
    // Filtrar reads codi_ and descripcio_, so the callback must not run before both are assigned
    // below.
    const FiltresArticle filtres = CrearFiltresArticle([this] { Filtrar(); });
    codi_ = filtres.codi;
    descripcio_ = filtres.descripcio;
    IntroComTab_Formulari(this);
}

void F_ArticlesMCS::Filtrar() {
    ObrirConsulta(ConsultaActius(codi_->text(), descripcio_->text()));
}

void F_ArticlesMCS::Activate() {
    codi_->setFocus();
}

void F_ArticlesMCS::TriarPer(DestiSeleccio<QString> desti) {
    desti_ = std::move(desti);
}

void F_ArticlesMCS::Obrir() {
    // Null when there is no window to pick for.
    QWidget* finestra = desti_.Finestra();
    if (!finestra)
        return;
    TancarCerca();
    // The code is read and delivered while the picker is still open.
    desti_.Lliurar(Valor("CODI_ART").toString());
    TancarFormulari(this);
    ActivarFormulari(finestra);
}
