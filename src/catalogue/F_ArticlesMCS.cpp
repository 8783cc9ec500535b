#include "catalogue/F_ArticlesMCS.h"

#include "catalogue/F_ArticlesMC.h"
#include "core/Control_Interface.h"
#include "core/Disseny.h"
#include "core/Funcions_Comuns.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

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
    : FormulariLlista(
          {.finestra = "F_ArticlesMCS",
           .titol = "Articles",
           .graella = "G_ArticlesMCS",
           .botoCrear = nullptr,
           .botoEsborrar = nullptr,
           // In practice empty until the first filter.
           .consulta = ConsultaActius(PatroInicial_Articles, PatroInicial_Articles).text,
           .valors = ConsultaActius(PatroInicial_Articles, PatroInicial_Articles).valors,
           .columnes = ColumnesArticles(true)},
          parent) {
    NovaEtiqueta(this, "L_NOPRODUCTO", "Codi Article", 240, 180, 1680);
    codi_ = NovaCaixa(this, "TXT_CODI", 10, 1980, 180, 2400);
    NovaEtiqueta(this, "L_DESCRIPCION", "Descripció Article", 240, 660, 1680);
    descripcio_ = NovaCaixa(this, "TXT_DESCRIPCIO", 10, 1980, 660, 2400);
    auto* filtre = new QPushButton(this);
    filtre->setObjectName(QStringLiteral("B_Filtre"));
    filtre->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Situar(filtre, 4500, 180, 735, 795);
    connect(filtre, &QPushButton::clicked, this, [this] { AmbGestioError([this] { Filtrar(); }); });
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
    if (QWidget* cerca = FormulariObert(QStringLiteral("F_Cerca")))
        TancarFormulari(cerca);
    ContextObertura = QStringLiteral("F_ARTICLESMCS;EDIT");
    caixa->setSelection(0, 255);
    caixa->setFocus();
    TancarFormulari(this);
    ActivarFormulari(finestra);
}
