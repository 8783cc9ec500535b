/*
 * Lists the documents with payments pending from a work table on the local connection, which has
 * to be filled before the grid reads it. Loading fills the table and the total labels, lets the
 * base class read the rows and then registers the window for document changes. Each change notice
 * repeats the fill and the read on the open list, and closing ends the registration.
 */
#include "payments/F_PagPendM.h"

#include "core/Consultes.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "payments/FinestraPendents.h"
#include "payments/ObrirDocument.h"
#include "payments/rules/M_Pagaments.h"

#include <QLabel>
#include <QPushButton>

namespace {

QVector<ColumnaLlista> Columnes() {
    const Qt::Alignment dreta = Qt::AlignRight;
    return {
        {.camp = "DOCUMENT", .titol = "Doc", .ampladaTwips = 800},
        {.camp = "NUMALB", .titol = "Número", .ampladaTwips = 800},
        {.camp = "DATA", .titol = "Data", .ampladaTwips = 1500, .alineacio = dreta, .data = true},
        // Wider than designed, into the room the grid has to spare: a
        // customer's name of 36 letters shows whole.
        {.camp = "CLIENT", .titol = "Client", .ampladaTwips = 3400},
        {.camp = "IMPORT",
         .titol = "Import",
         .ampladaTwips = 1500,
         .alineacio = dreta,
         .format = "0.00"},
        {.camp = "PAGAT",
         .titol = "Pagat",
         .ampladaTwips = 1500,
         .alineacio = dreta,
         .format = "0.00"},
        {.camp = "DIFERENCIAL",
         .titol = "Pendent",
         .ampladaTwips = 1500,
         .alineacio = dreta,
         .format = "0.00"},
    };
}

} // namespace

// The query takes no customer: the choice acts when the work table is filled, so the same query
// serves one customer or all of them.
F_PagPendM::F_PagPendM(QString client, QWidget* parent)
    : FormulariLlista({.finestra = "F_PagPendM",
                       .titol = "Pagaments Pendents",
                       .graella = "G_PagPendM",
                       .botoCrear = nullptr,
                       .botoEsborrar = nullptr,
                       .consulta = SqlPendents_Pagament(),
                       .columnes = Columnes(),
                       .connexio = &ConnexioLocal,
                       .reordenable = false},
                      parent),
      client_(std::move(client)) {
    setFixedSize(Pixels(11730), Pixels(7365));
    Situar(graella(), 240, 1200, 11295, 6015);
    Situar(findChild<QPushButton*>(QStringLiteral("B_Exit")), 10560, 120, 975, 855);
    EtiquetesTotalsPendents(this, {600, 2400, 5400, 7200}, 480, 1695, 1335, Qt::AlignRight);
    IntroComTab_Formulari(this);
}

void F_PagPendM::Reomplir() {
    MostrarTotals_Pendents(this, OmplirPendents_Pagament(client_));
}

void F_PagPendM::Load() {
    // Filling comes first because the base class reads the table next; the other way round, the
    // grid would show the rows of an earlier fill.
    Reomplir();
    FormulariLlista::Load();
    RegistrarLlista(this);
}

bool F_PagPendM::Unload() {
    DesregistrarLlista(this);
    return FormulariLlista::Unload();
}

void F_PagPendM::DocumentsCanviats() {
    // A notice can find the list without a recordset or with a closed one; then nothing is filled
    // or read.
    if (platform::Recordset* llista = RecordsetLlista(); llista && llista->isOpen())
        AmbGestioError([this, llista] {
            // The fill must precede the re-read, since it changes the table but not the rows
            // already in the grid.
            Reomplir();
            RellegirAPosicio(*llista);
        });
}

void F_PagPendM::Obrir() {
    ObrirDocumentLlista_Pagament(Valor("DOCUMENT").toString(), Valor("NUMALB").toInt());
}
