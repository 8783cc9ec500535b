/*
 * Shows the delivery notes as a list and starts the work on them. The base receives the query,
 * columns and button names, and the overrides connect it to creating, editing and deleting a note.
 * Invoicing runs through a function kept in this unit: it must be set with FixarObrirFacturacio
 * before the button can do anything, and on a click it receives the query that SeleccioFacturacio
 * builds from the filters and the selected rows.
 */
#include "delivery_notes/F_AlbaransM.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/FormulariCercaDocument.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "delivery_notes/EsborrarAlbara.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "delivery_notes/rules/M_Albarans.h"

#include <QItemSelectionModel>
#include <QPushButton>

namespace {

// The filters of the list its search window opened; the defaults without one.
FiltresDocument FiltresAlbarans(const FormulariCercaDocument* cerca) {
    return cerca ? cerca->FiltresLlista() : FiltresDocument{};
}

ConsultaSql ConsultaAlbarans(const FormulariCercaDocument* cerca) {
    return SqlLlista_Albarans(FiltresAlbarans(cerca), false);
}

OrdreFacturacio& ObrirFacturacio() {
    // A function-local static exists from the first call, whichever unit makes it, so the setter
    // may run before any list is made.
    static OrdreFacturacio obrir;
    return obrir;
}

} // namespace

F_AlbaransM::F_AlbaransM(FormulariCercaDocument* cerca, QWidget* parent)
    : LlistaDocument(
          {.finestra = TipusAlbara.llista,
           .titol = "Albarans",
           .graella = "G_AlbM",
           .botoCrear = "B_NouAlbara",
           .botoEsborrar = "B_EsborrarAlbara",
           .consulta = ConsultaAlbarans(cerca),
           .ordre = "NUMALB_AC",
           .columnes = {{.camp = "NUMALB_AC",
                         .titol = "Albarà",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight},
                        {.camp = "DATA_AC",
                         .titol = "Data",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .data = true},
                        {.camp = "CLIENT_DESC_AC", .titol = "Client", .ampladaTwips = 4000},
                        {.camp = "OBSR_AC", .titol = "Observacions", .ampladaTwips = 2000},
                        {.camp = "IMPORT_AC",
                         .titol = "Import",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .format = "#,##0.00"},
                        {.camp = "ESTAT_AC",
                         .titol = "OK?",
                         .ampladaTwips = 1000,
                         .alineacio = Qt::AlignHCenter,
                         .casella = true}}},
          {.taules = &TaulesAlbara}, cerca, parent) {
    // The invoicing of the selected notes starts here.
    auto* facturar = new QPushButton(QStringLiteral("Facturar"), this);
    facturar->setObjectName(QStringLiteral("B_FACT"));
    Situar(facturar, 5280, 120, 975, 855);
    connect(facturar, &QPushButton::clicked, this, [this] {
        AmbGestioError([this] {
            // An empty std::function throws when called, so the click does nothing until one has
            // been set.
            if (ObrirFacturacio()) {
                PunterEspera espera;
                ObrirFacturacio()(SeleccioFacturacio());
            }
        });
    });
}

ConsultaSql F_AlbaransM::SeleccioFacturacio() {
    QVector<int> albarans;
    // With an empty list no row is read. The numbers then stay empty, as they do when nothing is
    // selected, and SqlSeleccio_Facturacio adds no restriction; rows 7 and 9 selected would narrow
    // the query to those two.
    if (!RecordsetLlista()->isEmpty())
        for (const QModelIndex& fila : graella()->selectionModel()->selectedRows())
            albarans << ValorFila(fila.row(), "NUMALB_AC").toInt();
    return SqlSeleccio_Facturacio(FiltresAlbarans(Cerca()), albarans);
}

// Applying the permissions again under this window's own name rewrites the texts that depend on
// them.
void F_AlbaransM::IdiomaCanviat() {
    AmbGestioError([this] { AplicarPermisos(objectName()); });
}

void FixarObrirFacturacio(OrdreFacturacio obrir) {
    ObrirFacturacio() = std::move(obrir);
}

int F_AlbaransM::CrearDocument() {
    return Crear_Albara();
}

void F_AlbaransM::MostrarEditor(int numero, Obertura obertura) {
    ObrirFormulari<F_Albara>(numero, obertura);
}

// The number is that of the current row, which need not be the whole selection, so one note is
// deleted at a time. The result is not needed, as the deletion shows its own boxes.
void F_AlbaransM::Eliminar() {
    Esborrar_Albara(Valor("NUMALB_AC").toInt(), EmpresaActual);
}
