/*
 * Switches the controls of each document window between editable and read-only, by object name.
 * The sales and purchase documents pass their lists to Document, which sets those controls and
 * then the entry frame; AplicarPermisos_AlbMag and AplicarPermisos_PagDoc set theirs directly.
 * Lookups go through ControlPermisos, so a name that the window lacks raises an error instead of
 * being passed over.
 */
#include "core_ui/Permisos_Documents.h"

#include "core/Principal.h"
#include "core_ui/FinestraPagaments.h"
#include "core_ui/Permisos_Finestres.h"

#include <QAbstractButton>
#include <QWidget>
#include <initializer_list>

namespace {

// The entry frame of a sales or purchase document: shown when editable and
// "Nova Línia" is chosen, kept as it is under "Totals", hidden when read-only.
void FrameNovaLinia(QWidget* finestra, bool editable) {
    QWidget* frame = ControlPermisos(finestra, "FR_NOVA");
    if (!editable) {
        frame->setVisible(false);
        return;
    }
    // When this option is not chosen the frame keeps the visibility it had, so applying the rights
    // again does not bring it up over the totals.
    auto* novaLinia = qobject_cast<QAbstractButton*>(ControlPermisos(finestra, "OPT.0"));
    if (novaLinia && novaLinia->isChecked())
        frame->setVisible(true);
}

// HabilitarControls raises at the first name the window lacks; the names before it are already set
// by then, and the frame is not reached.
void Document(QWidget* finestra, bool editable, std::initializer_list<const char*> controls) {
    HabilitarControls(finestra, controls, editable);
    FrameNovaLinia(finestra, editable);
}

} // namespace

void AplicarPermisos_Pressupost(QWidget* finestra, bool editable) {
    Document(finestra, editable,
             {"TXT_NUMALB_PC", "DT_DATA_PC", "CHK_IVA_PC", "CHK_RE_PC", "CMB_CLIENT_DESC_PC",
              "TXT_OBSR_PC", "B_VALORAR", "CHK_ESTAT_PC", "B_EsborrarLinia", "G_PRESSLIN",
              "G_PRESSPEU"});
    // Read-only also stops choosing the customer and moving lines; an editable
    // quote leaves them to its own state rules.
    if (!editable)
        HabilitarControls(finestra, {"B_CLIENT", "B_AMUNT", "B_AVALL"}, false);
}

// Choosing the customer follows the right in both directions here, unlike in the quote, where an
// editable window leaves B_CLIENT alone.
void AplicarPermisos_Comanda(QWidget* finestra, bool editable) {
    Document(finestra, editable,
             {"TXT_NUMALB_CC", "DT_DATA_CC", "CHK_IVA_CC", "CHK_RE_CC", "CMB_CLIENT_DESC_CC",
              "B_CLIENT", "TXT_OBSR_CC", "B_VALORAR", "CHK_ESTAT_CC", "B_EsborrarLinia", "G_ComLin",
              "G_ComPeu", "B_Pagaments"});
}

void AplicarPermisos_Albara(QWidget* finestra, bool editable) {
    Document(finestra, editable,
             {"TXT_NUMALB_AC", "DT_DATA_AC", "CHK_IVA_AC", "CHK_RE_AC", "CMB_CLIENT_DESC_AC",
              "B_CLIENT", "TXT_OBSR_AC", "B_VALORAR", "CHK_ESTAT_AC", "B_EsborrarLinia", "G_ALBLIN",
              "G_ALBPEU", "B_Pagaments"});
    // One way only: read-only turns the two buttons off and nothing here turns them on, so once
    // the right is back their state is left to the window's own enabling routine.
    if (!editable)
        HabilitarControls(finestra, {"B_AMUNT", "B_AVALL"}, false);
}

void AplicarPermisos_Factura(QWidget* finestra, bool editable) {
    Document(finestra, editable,
             {"TXT_NUMALB_FC", "DT_DATA_FC", "CHK_IVA_FC", "CHK_RE_FC", "CMB_CLIENT_DESC_FC",
              "B_CLIENT", "TXT_OBSR_FC", "B_VALORAR", "B_EsborrarLinia", "G_FACTLIN", "G_FACTPEU",
              "B_Pagaments", "B_Forats"});
    // As in the delivery note, an editable invoice leaves the state of these two buttons as it
    // finds it.
    if (!editable)
        HabilitarControls(finestra, {"B_AMUNT", "B_AVALL"}, false);
}

void AplicarPermisos_AlbCompra(QWidget* finestra, bool editable) {
    Document(finestra, editable,
             {"TXT_NUMALB_ACC", "DT_DATA_ACC", "CHK_IVA_ACC", "CHK_RE_ACC", "CMB_PROVEIDOR_ACC",
              "B_PROVEIDOR", "TXT_OBSR_ACC", "B_VALORAR", "CHK_ESTAT_ACC", "B_EsborrarLinia",
              "G_AlbCompraLin", "G_AlbCompraPeu"});
}

void AplicarPermisos_AlbMag(QWidget* finestra, bool editable) {
    HabilitarControls(finestra,
                      {"TXT_NUMALB_AAC", "DT_DATA_AAC", "TXT_ORI_AAC", "B_ORI", "TXT_DEST_AAC",
                       "B_DEST", "TXT_OBSR_AAC", "B_VALORAR", "CHK_ESTAT_AAC", "B_EsborrarLinia",
                       "G_AlbMagLin"},
                      editable);
    // Follows the right directly, without asking OPT.0 as Document does: an editable window shows
    // the frame each time this runs.
    ControlPermisos(finestra, "FR_NOVA")->setVisible(editable);
}

void AplicarPermisos_PagDoc(QWidget* finestra, bool editable) {
    // Asks whether the window is also a FinestraPagaments; if not, or if it reports no kind that
    // takes payments, no control is touched.
    const auto* pagaments = dynamic_cast<const FinestraPagaments*>(finestra);
    if (!pagaments || !pagaments->TipusDocumentPagat())
        return;
    HabilitarControls(finestra, {"B_EsborrarPag", "G_PagDoc"}, editable);
}
