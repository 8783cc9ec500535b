/*
 * Lists the stock per article and warehouse and lets the units be corrected in the grid, through
 * Corregir_Existencia. A typed correction can stay pending in the grid, so both refiltering and
 * closing write it first.
 */
#include "stock/F_StocksM.h"

#include "core_ui/ConfirmarEsborrar.h"
#include "stock/FiltreArticle.h"
#include "stock/rules/M_Existencies.h"

#include <QLineEdit>
#include <QPushButton>

F_StocksM::F_StocksM(QWidget* parent)
    : FormulariLlista({.finestra = "F_StocksM",
                       .titol = "Existències",
                       .graella = "G_StocksM",
                       .botoCrear = nullptr,
                       .botoEsborrar = "B_Esborrar",
                       .consulta = SqlLlista_Stock({}),
                       .columnes = {{"CODI_ART_ST", "Art", 1500},
                                    {"DESCRIPCIO_ART", "Descripció Article", 2500},
                                    {"ALMACEN_ST", "Magatzem", 1500},
                                    {"DESC_ALM", "Descripció", 3500},
                                    {.camp = "UNIDADES_ST",
                                     .titol = "Unitats",
                                     .ampladaTwips = 1500,
                                     .alineacio = Qt::AlignRight,
                                     .format = "#,##0.00",
                                     .editable = true}},
                       .taulaActualitzacio = "STOCK",
                       .desar = Corregir_Existencia},
                      parent) {
    // Created hidden, and never shown.
    botoEsborrar()->hide();
    // The filter runs inside AmbGestioError, which thus also covers an error from writing the
    // pending correction.
    codi_ = FiltreArticle(this, [this] { AmbGestioError([this] { Filtrar(); }); });
}

void F_StocksM::Filtrar() {
    // Must come before the new query, which replaces the rows the pending correction belongs to.
    graella()->writePending();
    ObrirConsulta(SqlLlista_Stock(codi_->text()));
}

void F_StocksM::Eliminar() {
    // Both codes are read before the question, so the row named to the user is the row deleted.
    const QString article = Valor("CODI_ART_ST").toString();
    const QString magatzem = Valor("ALMACEN_ST").toString();
    if (ConfirmarEsborrar(PreguntaEsborrar_Existencia(article, magatzem)))
        Esborrar_Existencia(article, magatzem);
}

bool F_StocksM::Unload() {
    // A correction still being typed is written as the window closes.
    graella()->writePending();
    // Closing is not refused here; only an exception from the write above would keep this line
    // from being reached.
    return true;
}
