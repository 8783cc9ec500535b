#include "catalogue/F_ArticlesMCS.h"

#include "catalogue/F_ArticlesMC.h"
#include "catalogue/rules/M_Articles.h"
#include "core/Funcions_Comuns.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"

#include <QLineEdit>

namespace {

// The active value of the query: active articles only.
const QString kActius = QStringLiteral("-1");

struct Desti {
    const char* context;
    const char* finestra;
    const char* caixa;
};

// The document windows whose line-entry panel the picker fills.
constexpr Desti kDestins[] = {
    {"F_PRESSUPOST;ARTICLE_PL", "F_PRESSUPOST", "TXT_ARTICLE_PL"},
    {"F_COMANDA;ARTICLE_CL", "F_COMANDA", "TXT_ARTICLE_CL"},
    {"F_ALBARA;ARTICLE_AL", "F_ALBARA", "TXT_ARTICLE_AL"},
    {"F_FACTURA;ARTICLE_FL", "F_FACTURA", "TXT_ARTICLE_FL"},
    {"F_ALBMAG;ARTICLE_AAL", "F_ALBMAG", "TXT_ARTICLE_AL"},
    {"F_ALBCOMPRA;ARTICLE_ACL", "F_ALBCOMPRA", "TXT_ARTICLE_ACL"},
};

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

void F_ArticlesMCS::Obrir() {
    // Only the window the selection context names, and only while it is loaded.
    const Desti* desti = nullptr;
    for (const Desti& d : kDestins)
        if (ContextSeleccio == QLatin1String(d.context))
            desti = &d;
    QWidget* finestra = desti ? FormulariObert(QString::fromLatin1(desti->finestra)) : nullptr;
    auto* caixa =
        finestra ? finestra->findChild<QLineEdit*>(QString::fromLatin1(desti->caixa)) : nullptr;
    if (!caixa)
        return;
    caixa->setText(Valor("CODI_ART").toString());
    TancarCerca();
    ContextObertura = QStringLiteral("F_ARTICLESMCS;EDIT");
    caixa->setSelection(0, 255);
    caixa->setFocus();
    TancarFormulari(this);
    ActivarFormulari(finestra);
}
