/*
 * Shows the transfer notes over a query fixed when the list is built, and starts their creation,
 * opening and deletion. Creating and opening both go through ObrirAlbara, which runs the editor
 * under the note's lock and answers false for a refused lock. Crear is the path that has to undo
 * its work: its note exists and is locked before the editor opens, so a failed opening must delete
 * the one and release the other.
 */
#include "stock/F_AlbMagM.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/EditorsDocument.h"
#include "stock/EsborrarAlbMag.h"
#include "stock/F_AlbMag.h"
#include "stock/F_AlbMagS.h"
#include "stock/rules/LlistaAlbMag.h"
#include "stock/rules/M_AlbMag.h"

namespace {

// The search window's filters as they stand; the defaults without one. A
// number bound that is no number raises error 13 and opens nothing.
ConsultaSql ConsultaAlbMag(const F_AlbMagS* cerca) {
    return ConsultaLlistat_AlbMag(cerca ? cerca->filtres() : FiltresAlbMag{});
}

} // namespace

// The filters are read once, while the base is being initialised, and cerca is not kept: later
// changes in the search window do not reach this list.
F_AlbMagM::F_AlbMagM(const F_AlbMagS* cerca, QWidget* parent)
    : FormulariLlista({.finestra = TipusAlbMag.llista,
                       .titol = "Albarans entre Magatzems",
                       .graella = "G_AlbMagM",
                       .botoCrear = "B_NouAlbara",
                       .botoEsborrar = "B_EsborrarAlbara",
                       .consulta = ConsultaAlbMag(cerca),
                       .ordre = "NUMALB_AAC",
                       .columnes = {{"NUMALB_AAC", "Albarà", 1200, Qt::AlignRight},
                                    {.camp = "DATA_AAC",
                                     .titol = "Data",
                                     .ampladaTwips = 1200,
                                     .alineacio = Qt::AlignRight,
                                     .data = true},
                                    {"ORI_AAC", "Origen", 2000},
                                    {"DEST_AAC", "Destí", 2000},
                                    {"OBSR_AAC", "Observacions", 2000},
                                    {.camp = "IMPORT_AAC",
                                     .titol = "Import",
                                     .ampladaTwips = 1200,
                                     .alineacio = Qt::AlignRight,
                                     .format = "#,##0.00"},
                                    {.camp = "ESTAT_AAC",
                                     .titol = "OK?",
                                     .ampladaTwips = 1000,
                                     .alineacio = Qt::AlignHCenter,
                                     .casella = true}}},
                      parent) {}

bool F_AlbMagM::PotModificar() const {
    return PotModificar_LlistaDocument(TipusAlbMag);
}

// A null state converts to 0 and so counts as not OK; such a row gets the invalid QColor(), that
// is, no colour of its own.
QColor F_AlbMagM::ColorFila(int fila) const {
    return ValorFila(fila, "ESTAT_AAC").toInt() != 0 ? ColorFilaActual : QColor();
}

void F_AlbMagM::Crear() {
    // Tested before a note is created or locked, so leaving here needs no undoing.
    if (EditorDocumentObert(QString::fromLatin1(BloqueigAlbMag), {}))
        return;
    int numero = 0;
    try {
        // The lambda hands the new number over as text, the form in which the lock names a note;
        // toInt brings it back for the editor and the cleanup.
        numero = CrearBloquejat_Document(TipusAlbMag, [] {
                     return QString::number(Crear_AlbMag());
                 }).toInt();
    } catch (const platform::AppError& error) {
        // No current firm: the box "1010-Empresa", as the other lists show it.
        if (error.number() != ErrDocument)
            throw;
        MostrarErrorBloqueig(error);
        return;
    }
    // A note the editor does not open on is deleted again, and its lock
    // released: no empty note stays behind.
    const auto esborrar = [numero] {
        // The note is deleted while its lock is still held, and the lock released after it.
        EsborrarBuit_AlbMag(numero, EmpresaActual);
        Desbloquejar_Document(QString::fromLatin1(BloqueigAlbMag), EmpresaActual,
                              QString::number(numero));
    };
    bool obert = false;
    try {
        // An exception cleans up and leaves by the rethrow, a plain false reaches the test below,
        // so the cleanup runs once either way.
        obert = ObrirAlbara(numero, Obertura::Nou);
    } catch (...) {
        esborrar();
        throw;
    }
    if (!obert)
        esborrar();
}

void F_AlbMagM::Obrir() {
    ObrirAlbara(Valor("NUMALB_AAC").toInt(), Obertura::Edicio);
}

bool F_AlbMagM::ObrirAlbara(int numero, Obertura obertura) {
    try {
        return ObrirDocumentBloquejat(TipusAlbMag, QString::number(numero),
                                      [&] { ObrirFormulari<F_AlbMag>(numero, obertura); });
    } catch (const platform::AppError& error) {
        // Other errors, and an ErrDocument raised in place, go on to the caller; in Crear they
        // still pass through its cleanup.
        if (error.number() != ErrDocument || error.raisedInPlace())
            throw;
        MostrarErrorBloqueig(error);
        return false;
    }
}

void F_AlbMagM::Eliminar() {
    Esborrar_AlbMag(Valor("NUMALB_AAC").toInt(), EmpresaActual);
}
