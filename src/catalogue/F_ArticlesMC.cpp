/*
 * Runs the article list: its columns, its query over the filter window, and the actions on its
 * rows. Load copies the family, subfamily and brand and sets the first query; Activate then
 * rebuilds the query from those copies and the filter window's current values, and reads the list
 * again. Errors pass through MissatgeError, which PrepararError_Articles must set before
 * MostrarError_Articles shows it.
 */
#include "catalogue/F_ArticlesMC.h"

#include "catalogue/F_Article.h"
#include "catalogue/F_ArticlesSelC.h"
#include "catalogue/rules/M_Articles.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/dialogs.h"

#include <QApplication>

// ACTIU_ART is hidden, but ColorFila reads it by name to colour the row. The brand, family and
// subfamily codes are hidden as well, with their descriptions shown in their place.
QVector<ColumnaLlista> ColumnesArticles(bool selector) {
    const Qt::Alignment dreta = Qt::AlignRight;
    // Applies to the discount and VAT only; the two prices are aligned right in both lists.
    const Qt::Alignment percentatges = selector ? Qt::AlignLeft : dreta;
    return {
        {.camp = "CODI_ART", .titol = "Codi", .ampladaTwips = 1600},
        {.camp = "DESCRIPCIO_ART", .titol = "Descripció Article", .ampladaTwips = 3200},
        {.camp = "COST_ART",
         .titol = "Preu Cost",
         .ampladaTwips = 1100,
         .alineacio = dreta,
         .format = "0.00"},
        {.camp = "PVP_NET_ART",
         .titol = "PVP Net",
         .ampladaTwips = 1000,
         .alineacio = dreta,
         .format = "0.00"},
        {.camp = "DESCOMPTE_ART",
         .titol = selector ? "Dte" : "Dte%",
         .ampladaTwips = 600,
         .alineacio = percentatges,
         .format = "0.00"},
        {.camp = "PORC_IVA",
         .titol = "IVA",
         .ampladaTwips = 600,
         .alineacio = percentatges,
         .format = "0.00"},
        {.camp = "MARCA_ART", .titol = "Marca", .ampladaTwips = 1000, .visible = false},
        {.camp = "DESCRIPCIO_MAR", .titol = "Descripció Marca", .ampladaTwips = 2000},
        {.camp = "FAMILIA_ART", .titol = "Família", .ampladaTwips = 1000, .visible = false},
        {.camp = "DESCRIPCIO_FAM", .titol = "Descripció Família", .ampladaTwips = 2000},
        {.camp = "SUBFAMILIA_ART", .titol = "Subfamília", .ampladaTwips = 1000, .visible = false},
        {.camp = "DESCRIPCIO_SUBF",
         .titol = selector ? "Descripció Subfamília" : "Descripció SubFamília",
         .ampladaTwips = 2000},
        {.camp = "ACTIU_ART",
         .titol = "Actiu?",
         .ampladaTwips = 1000,
         .casella = true,
         .visible = false},
    };
}

F_ArticlesMC::F_ArticlesMC(F_ArticlesSelC* filtres, QWidget* parent)
    : FormulariLlista({.finestra = "F_ArticlesMC",
                       .titol = "Articles",
                       .graella = "G_ArticlesMC",
                       .botoCrear = "B_NouArticle",
                       .botoEsborrar = "B_EsborrarArticle",
                       // Set as it loads, from the filter window.
                       .consulta = {},
                       .columnes = ColumnesArticles(false)},
                      parent),
      filtres_(filtres) {}

void F_ArticlesMC::Load() {
    // The QPointer turns null once the filter window is destroyed. The three values are copied so
    // that they outlast it; without a filter window they stay empty.
    if (const F_ArticlesSelC* filtres = filtres_) {
        familia_ = filtres->familia();
        subfamilia_ = filtres->subfamilia();
        marca_ = filtres->marca();
    }
    // The list opens on the query its first activation reads: nothing is
    // read for a list shown for no time at all.
    DefinirConsulta(ConsultaFiltres());
    FormulariLlista::Load();
    // Raised only after the base load, for the first Activate to use up.
    llegidaEnCarregar_ = true;
}

ConsultaSql F_ArticlesMC::ConsultaFiltres() const {
    QString codi, descripcio;
    bool nomesCostCanviat = false;
    // With the filter window closed, the code and description are empty.
    if (const F_ArticlesSelC* filtres = filtres_) {
        codi = filtres->codi();
        descripcio = filtres->descripcio();
        nomesCostCanviat = filtres->nomesCostCanviat();
    }
    // The picker passes "-1" in place of the empty sixth argument to get active articles only.
    // Left empty here, it lets in the inactive ones that ColorFila marks.
    return SqlLlista_Articles(familia_, subfamilia_, marca_, codi, descripcio, {},
                              nomesCostCanviat);
}

void F_ArticlesMC::Activate() {
    // Lets pending events run before the filters are read, so the query reflects whatever those
    // events change.
    QCoreApplication::processEvents();
    try {
        const ConsultaSql consulta = ConsultaFiltres();
        // The activation that follows the load finds the list just read.
        if (std::exchange(llegidaEnCarregar_, false) && consulta == Consulta())
            return;
        ObrirConsulta(consulta);
    } catch (const platform::AppError& error) {
        ErrorLlista(error, QStringLiteral("Form_Activate"));
    }
}

// The article exists before its window opens, since F_Article shows an article by its code. The
// requery in between brings the new row into the list.
void F_ArticlesMC::Crear() {
    const QString codi = Crear_Article();
    RecordsetLlista()->requery();
    ObrirFormulari<F_Article>(codi);
}

void F_ArticlesMC::Eliminar() {
    // Read once, before the question, so that the article confirmed is the one deleted.
    const QString codi = Valor("CODI_ART").toString();
    if (ConfirmarEsborrar(PreguntaEsborrar_Article(codi)))
        Esborrar_Article(codi);
}

void F_ArticlesMC::Obrir() {
    ObrirFormulari<F_Article>(Valor("CODI_ART").toString());
}

// Only the text "0" gets the colour; "-1", "1" and an empty text stay plain. The empty QColor
// returned at the end is an invalid colour, which stands for no colour of its own.
QColor F_ArticlesMC::ColorFila(int fila) const {
    const QVariant actiu = ValorFila(fila, "ACTIU_ART");
    // An empty flag leaves the row plain.
    if (!actiu.isNull() && actiu.toString().trimmed() == QLatin1String("0"))
        return ColorBaixa;
    return {};
}

void F_ArticlesMC::ErrorLlista(const platform::AppError& error, const QString& rutina) {
    PrepararError_Articles(error, rutina);
    MostrarError_Articles(this);
}

void PrepararError_Articles(const platform::AppError& error, const QString& rutina) {
    MissatgeError = error.numberAndDescription() + QStringLiteral(" F_ArticlesMC.") + rutina;
}

void MostrarError_Articles(QWidget* llista) {
    namespace dialogs = platform::dialogs;
    dialogs::show(MissatgeError, QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Critical);
    // The list closes after the message has been shown, and PunterNormal runs whether or not there
    // was a list to close.
    if (llista)
        TancarFormulari(llista);
    PunterNormal();
}
