/*
 * Lists stock movements over two sets of filters: those of the search window and the article code
 * typed in the list itself. The constructor opens the query with an empty code, and Filtrar later
 * rebuilds it from both.
 */
#include "stock/F_MovimentsM.h"

#include "stock/F_MovimentsS.h"
#include "stock/FiltreArticle.h"

#include <QLineEdit>

namespace {

// The search window's filters as they stand; none without one.
ConsultaSql ConsultaMoviments(const F_MovimentsS* cerca, const QString& filtreArticle) {
    return SqlLlista_Moviments(filtreArticle, cerca ? cerca->filtres() : FiltresMoviments{});
}

} // namespace

// The base's query uses the parameter because cerca_ is not yet initialised at that point.
F_MovimentsM::F_MovimentsM(F_MovimentsS* cerca, QWidget* parent)
    : FormulariLlista(
          {.finestra = "F_MovimentsM",
           .titol = "Moviments",
           .graella = "G_MovimentsM",
           .botoCrear = nullptr,
           .botoEsborrar = nullptr,
           .consulta = ConsultaMoviments(cerca, {}),
           .columnes = {{.camp = "FECHA_MOV", .titol = "Data", .ampladaTwips = 2000, .data = true},
                        {"ARTICULO_MOV", "Article", 1500},
                        {"DESCRIPCIO_ART", "Descripció", 2500},
                        {"ALMACEN_MOV", "Magatzem", 1500},
                        {"DESC_ALM", "Descripció", 2000},
                        {.camp = "UNIDADES_MOV",
                         .titol = "Unitats",
                         .ampladaTwips = 1000,
                         .alineacio = Qt::AlignRight,
                         .format = "#,##0.00"},
                        {"TIPO_MOV", "Tipus Doc", 900},
                        {"DOCUMENTO_MOV", "Document", 1100}}},
          parent),
      cerca_(cerca) {
    codi_ = FiltreArticle(this, [this] { AmbGestioError([this] { Filtrar(); }); });
}

// The search window is read again each time. If it has been destroyed, the QPointer is null and
// only the article code still filters.
void F_MovimentsM::Filtrar() {
    ObrirConsulta(ConsultaMoviments(cerca_, codi_->text()));
}
