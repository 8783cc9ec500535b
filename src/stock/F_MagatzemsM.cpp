#include "stock/F_MagatzemsM.h"

#include "core/M_Idiomes.h"
#include "core_ui/Permisos_Finestres.h"
#include "platform_ui/dialogs.h"
#include "stock/rules/M_Magatzems.h"

namespace dialogs = platform::dialogs;

F_MagatzemsM::F_MagatzemsM(QWidget* parent)
    : F_TaulaCodis({.finestra = "F_MagatzemsM",
                    .titol = "Magatzems",
                    .graella = "G_MagatzemsM",
                    .taula = "ALMACENES",
                    .columnaCodi = "CODI_ALM",
                    .columnes = {ColumnaText("CODI_ALM", "Magatzem", 10),
                                 ColumnaText("DESC_ALM", "Descripció", 50),
                                 ColumnaCasella("STOCK_NEG_ALM", "Existències Negatives")},
                    .ampladesTwips = {3000, 5500, 2000},
                    .pregunta = PreguntaEsborrar_Magatzem,
                    .esborrar = Esborrar_Magatzem},
                   parent) {
    graella()->setBeforeUpdate([this](int, int) { return potEscriureFila(); });
}

bool F_MagatzemsM::potEscriureFila() {
    if (!PotModificar())
        return false;
    platform::Recordset* rs = RecordsetLlista();
    if (rs->editMode() != platform::Recordset::EditMode::Edit)
        return true;
    const QVariant abans = rs->originalValue(QStringLiteral("CODI_ALM"));
    if (abans.toString() == rs->value(QStringLiteral("CODI_ALM")).toString())
        return true;
    // Articles, stock, movements and transfer notes name the warehouse by its code.
    bool enUs = true;
    AmbGestioError([&] { enUs = EnUs_Magatzem(abans.toString()); });
    if (!enUs)
        return true;
    dialogs::show(TextIdioma("El magatzem està en ús: no se'n pot canviar el codi !!!",
                             "¡¡¡ El almacén está en uso: no se puede cambiar su código !!!",
                             "The store is in use: its code cannot be changed !!!"),
                  QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Critical);
    return false;
}
