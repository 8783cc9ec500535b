/*
 * Shows purchase notes in a list window and turns its create, delete and open actions into calls
 * on the note rules. The rows come from a query over the search window's filters, or over defaults
 * when there is no such window. Creating and opening meet in ObrirNota, which opens the note
 * window under the note's edit lock; creating also hands it an undo step for a note that never
 * gets shown. Errors numbered ErrDocument end here as a lock message, while other errors travel on
 * to the caller.
 */
#include "purchases/F_AlbCompresM.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/EditorsDocument.h"
#include "purchases/EsborrarAlbCompra.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/F_AlbCompresS.h"
#include "purchases/rules/LlistaAlbCompres.h"
#include "purchases/rules/M_AlbCompres.h"

namespace {

// The search window's filters as they stand; the defaults without one.
ConsultaSql ConsultaLlista(const F_AlbCompresS* cerca) {
    // The upper number is set to NumeroTextFins, the value the search window puts in its own box
    // when cleared, so the number range starts out the same either way.
    FiltresDocument defecte;
    defecte.numeroFins = NumeroTextFins;
    return SqlLlista_AlbCompra(cerca ? cerca->filtres() : defecte);
}

} // namespace

// The query is built once, from the filters as they stand when the list is constructed. It reads
// the parameter cerca because the base is initialised before the member cerca_ exists.
F_AlbCompresM::F_AlbCompresM(F_AlbCompresS* cerca, QWidget* parent)
    : FormulariLlista({.finestra = TipusAlbCompra.llista,
                       .titol = "Albarans de Compra",
                       .graella = "G_AlbCompresM",
                       .botoCrear = "B_NouAlbara",
                       .botoEsborrar = "B_EsborrarAlbara",
                       .consulta = ConsultaLlista(cerca),
                       .ordre = "DATA_ACC, NUMALB_ACC",
                       .columnes = {{.camp = "NUMALB_ACC",
                                     .titol = "Albarà",
                                     .ampladaTwips = 1200,
                                     .alineacio = Qt::AlignRight},
                                    {.camp = "DATA_ACC",
                                     .titol = "Data",
                                     .ampladaTwips = 1200,
                                     .alineacio = Qt::AlignRight,
                                     .data = true},
                                    {"RAO_SOCIAL_PRO", "Proveïdor", 4000},
                                    {"OBSR_ACC", "Observacions", 2000},
                                    {.camp = "IMPORT_ACC",
                                     .titol = "Import",
                                     .ampladaTwips = 1200,
                                     .alineacio = Qt::AlignRight,
                                     .format = "#,##0.00"},
                                    {.camp = "ESTAT_ACC",
                                     .titol = "OK?",
                                     .ampladaTwips = 1000,
                                     .alineacio = Qt::AlignHCenter,
                                     .casella = true}}},
                      parent),
      cerca_(cerca) {}

bool F_AlbCompresM::PotModificar() const {
    return PotModificar_LlistaDocument(TipusAlbCompra);
}

// cerca_ is a QPointer and turns null if the search window is destroyed; the list then allows no
// row selection.
void F_AlbCompresM::Load() {
    FormulariLlista::Load();
    // Several rows can be chosen while a supplier filters the list, none
    // otherwise.
    graella()->setRowSelection(cerca_ && cerca_->ambProveidor()
                                   ? platform::DataGrid::RowSelection::Several
                                   : platform::DataGrid::RowSelection::None);
}

void F_AlbCompresM::Crear() {
    // Leaves before a note or a lock is made, so nothing has to be undone on this path.
    if (EditorDocumentObert(QString::fromLatin1(BloqueigAlbCompra), {}))
        return;
    QString numero;
    try {
        numero = CrearBloquejat_Document(TipusAlbCompra, [] { return Crear_AlbCompra(); });
    } catch (const platform::AppError& error) {
        // The next number held by another workstation, or no current firm:
        // the lock's own box, as the other lists show it.
        if (error.number() != ErrDocument)
            throw;
        MostrarErrorBloqueig(error);
        return;
    }
    // A new note that cannot be opened is deleted again, and its lock
    // released: no empty note stays.
    ObrirNota(numero, Obertura::Nou, [numero] {
        // If an editor does show the note, both the note and its lock stay, as that window now
        // holds them. Otherwise the empty note is deleted first and unlocked after: in the other
        // order another workstation could lock a note that is about to vanish.
        const QString tipus = QString::fromLatin1(BloqueigAlbCompra);
        if (EditorMostraDocument(tipus, numero))
            return;
        EsborrarBuit_Document(TaulesAlbCompra, numero, EmpresaActual);
        Desbloquejar_Document(tipus, EmpresaActual, numero);
    });
}

void F_AlbCompresM::Eliminar() {
    Esborrar_AlbCompra(Valor("NUMALB_ACC").toString(), EmpresaActual);
}

void F_AlbCompresM::Obrir() {
    ObrirNota(Valor("NUMALB_ACC").toString(), Obertura::Edicio, {});
}

void F_AlbCompresM::ObrirNota(const QString& numero, Obertura obertura,
                              const std::function<void()>& siFalla) {
    // siFalla runs at most once: the catch block ends in a throw or a return and never reaches the
    // last test. It runs before the error is shown or rethrown, so a new note is already undone
    // when the user reads the message. Obrir passes an empty function, and calling one would
    // throw, hence the tests.
    bool obert = false;
    try {
        obert = ObrirDocumentBloquejat(TipusAlbCompra, numero,
                                       [&] { ObrirFormulari<F_AlbCompra>(numero, obertura); });
    } catch (const platform::AppError& error) {
        if (siFalla)
            siFalla();
        // A refused lock, as every document error, in one line; any other
        // failure in the window's error box.
        if (error.number() != ErrDocument)
            throw;
        MostrarErrorBloqueig(error);
        return;
    }
    if (!obert && siFalla)
        siFalla();
}

QColor F_AlbCompresM::ColorFila(int fila) const {
    // A null or non-numeric ESTAT_ACC converts to 0 and gets the invalid QColor, like an open
    // note.
    return ValorFila(fila, "ESTAT_ACC").toInt() != 0 ? ColorFilaActual : QColor();
}
