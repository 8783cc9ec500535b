/*
 * Shows the payments picked by a selection query that the caller has already built, and leaves the
 * reading and display to the base list. The window keeps the search criteria beside the query,
 * because the Excel export needs both.
 */
#include "payments/F_PagamentsM.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "payments/ObrirDocument.h"

#include <QPushButton>

namespace {

// The customer and the payment form each have a hidden code column and a visible one with the
// name, so two columns share the title "Client" but only one shows.
QVector<ColumnaLlista> Columnes() {
    return {
        {.camp = "ID_PAG",
         .titol = "Codi",
         .ampladaTwips = 1500,
         .alineacio = Qt::AlignRight,
         .visible = false},
        {.camp = "DOCUMENT_PAG", .titol = "Doc", .ampladaTwips = 800},
        {.camp = "NUMALB_PAG", .titol = "Número", .ampladaTwips = 1000},
        {.camp = "EMPRESA_PAG", .titol = "Empresa", .ampladaTwips = 800, .visible = false},
        {.camp = "CLIENT_PAG", .titol = "Client", .ampladaTwips = 800, .visible = false},
        {.camp = "RAO_SOCIAL_CLI", .titol = "Client", .ampladaTwips = 3000},
        {.camp = "DATA_PAG",
         .titol = "Data",
         .ampladaTwips = 1200,
         .alineacio = Qt::AlignRight,
         .data = true},
        {.camp = "PAGAMENT_PAG", .titol = "Forma Pagament", .ampladaTwips = 2000, .visible = false},
        {.camp = "DESCRIPCIO_FP", .titol = "Forma de Pagament", .ampladaTwips = 3000},
        {.camp = "IMPORT_PAG",
         .titol = "Import",
         .ampladaTwips = 1500,
         .alineacio = Qt::AlignRight,
         .format = "0.00"},
    };
}

} // namespace

F_PagamentsM::F_PagamentsM(const ConsultaSql& seleccio, CriterisPagaments criteris, QWidget* parent)
    : FormulariLlista({.finestra = "F_PagamentsM",
                       .titol = "Pagaments",
                       .graella = "G_DatPagsM",
                       .botoCrear = nullptr,
                       .botoEsborrar = nullptr,
                       .consulta = seleccio,
                       .columnes = Columnes()},
                      parent),
      criteris_(std::move(criteris)), excel_(new QPushButton(QStringLiteral("Excel"), this)) {
    excel_->setObjectName(QStringLiteral("B_EXCEL"));
    Situar(excel_, 7560, 120, 975, 855);
    connect(excel_, &QPushButton::clicked, this, [this] {
        PunterEspera espera;
        // The query is asked for at the click, not kept from the constructor. No handler is needed
        // here, as the export shows its own failures.
        ExportarResum_Pagaments(Consulta(), criteris_);
    });
}

void F_PagamentsM::Obrir() {
    // Letter and number together identify the document: a row with "F" and 125 asks for number 125
    // of the kind whose payment letter is "F".
    ObrirDocumentLlista_Pagament(Valor("DOCUMENT_PAG").toString(), Valor("NUMALB_PAG").toInt());
}
