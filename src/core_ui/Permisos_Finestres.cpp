/*
 * Applies the user's rights to a loaded window by looking up its name in a table of appliers.
 * AplicarPermisos finds the row, asks the window whether the user may write through it, and passes
 * window and answer to the applier. Lists and code tables use that answer as it comes; record
 * windows ignore it and ask the rules of core/Permisos themselves, because one window may mix
 * several; document windows go to Permisos_Documents. Controls are found by object name through
 * ControlPermisos, so the names in the lists must match those given in the windows.
 */
#include "core_ui/Permisos_Finestres.h"

#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/Permisos_Documents.h"
#include "platform/db.h"
#include "platform/error.h"
#include "platform_ui/DataGrid.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <functional>

namespace {

// Error 424 has two sources here: ControlPermisos raises it when the name is missing, and the
// throw below when the control exists but is not a DataGrid.
platform::DataGrid* Graella(QWidget* finestra, const char* nom) {
    if (auto* graella = qobject_cast<platform::DataGrid*>(ControlPermisos(finestra, nom)))
        return graella;
    throw platform::AppError(424, QStringLiteral("Object required: grid %1 in %2")
                                      .arg(QString::fromLatin1(nom), finestra->objectName()));
}

// What a window's row sets in it, given whether the user may write through it.
using Aplicador = std::function<void(QWidget* finestra, bool pot)>;

// A list whose buttons are enabled exactly when the rule holds.
Aplicador Llista(std::initializer_list<const char*> botons) {
    // Copied into a list because the array behind an initializer_list is gone once Llista returns,
    // while the lambda lives as long as the table. Only the pointers are copied, so the names must
    // be string literals.
    const QList<const char*> noms(botons);
    return [noms](QWidget* finestra, bool pot) {
        for (const char* nom : noms)
            ControlPermisos(finestra, nom)->setEnabled(pot);
    };
}

// Keeps the two pointers, not copies of the text, so both names must outlive the table, as string
// literals do.
Aplicador TaulaCodis(const char* boto, const char* graella) {
    return [boto, graella](QWidget* finestra, bool pot) {
        AplicarPermisos_TaulaCodis(finestra, pot, boto, graella);
    };
}

// Drops the window's answer, so that a record applier, which takes the window alone, fits the same
// table as the others.
Aplicador Fitxa(void (*aplicar)(QWidget*)) {
    return [aplicar](QWidget* finestra, bool) { aplicar(finestra); };
}

// A control that is neither a combo box nor a line edit reads as empty, which
// MotiuNoFacturar_Albarans takes as no customer chosen.
QString TextControl(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* caixa = qobject_cast<QLineEdit*>(control))
        return caixa->text();
    return {};
}

// Built once, at the first call, and shared from then on. Keys must be written in capitals, since
// AplicarPermisos looks names up in capitals; a key with a small letter would not be found.
const QHash<QString, Aplicador>& Taula() {
    static const QHash<QString, Aplicador> taula{
        // Lists.
        {"F_CLIENTSM", Llista({"B_NouClient", "B_EsborrarClient", "B_EMAILS"})},
        {"F_PROVEIDORSM", Llista({"B_NouProveidor", "B_EsborrarProveidor"})},
        {"F_ARTICLESMC", Llista({"B_NouArticle", "B_EsborrarArticle"})},
        {"F_PRESSUPOSTOSM", Llista({"B_NouPressupost", "B_EsborrarPressupost"})},
        {"F_COMANDESM", Llista({"B_NovaComanda", "B_EsborrarComanda"})},
        {"F_ALBARANSM",
         [](QWidget* finestra, bool pot) {
             // These two buttons follow pot, while B_FACT below follows its own reason: a user may
             // create and delete notes and still be unable to invoice until a customer is chosen.
             HabilitarControls(finestra, {"B_NouAlbara", "B_EsborrarAlbara"}, pot);
             // A disabled "Facturar" says why as the mouse is over it: in its
             // tip and on the main window's status line.
             const auto* llista = dynamic_cast<const LlistaAmbCerca*>(finestra);
             QWidget* facturar = ControlPermisos(finestra, "B_FACT");
             // A window that is not a LlistaAmbCerca, or a list without a search window, passes
             // null, which counts as no customer.
             const QString motiu =
                 MotiuNoFacturar_Albarans(llista ? llista->FinestraCerca() : nullptr);
             // One text decides all three: an empty reason enables the button and also wipes the
             // tips left by an earlier call.
             facturar->setEnabled(motiu.isEmpty());
             facturar->setToolTip(motiu);
             facturar->setStatusTip(motiu);
         }},
        {"F_FACTURESM", Llista({"B_NovaFactura", "B_EsborrarFactura"})},
        {"F_ALBMAGM", Llista({"B_NouAlbara", "B_EsborrarAlbara"})},
        {"F_ALBCOMPRESM", Llista({"B_NouAlbara", "B_EsborrarAlbara"})},
        {"F_EMPRESESM", Llista({"B_NovaEmpresa", "B_EsborrarEmpresa"})},
        {"F_USUARISM",
         [](QWidget* finestra, bool pot) {
             // Hidden without the right, where the other lists leave their buttons in view but
             // disabled.
             for (const char* nom : {"B_NouUsuari", "B_EsborrarUsuari"})
                 ControlPermisos(finestra, nom)->setVisible(pot);
         }},
        {"F_PAGAMENTSM", Llista({"B_EXCEL"})},
        // Code tables.
        {"F_CPM", TaulaCodis("B_EsborrarCP", "G_CPM")},
        {"F_MARQUESM", TaulaCodis("B_Esborrar", "G_MarquesM")},
        {"F_FAMILIESM", TaulaCodis("B_Esborrar", "G_FamiliesM")},
        {"F_SUBFAMILIESM", TaulaCodis("B_Esborrar", "G_SubfamiliesM")},
        {"F_IVASM", TaulaCodis("B_Esborrar", "G_IvasM")},
        {"F_MAGATZEMSM", TaulaCodis("B_Esborrar", "G_MagatzemsM")},
        {"F_FORMESPAGAMENTM", TaulaCodis("B_EsborrarFP", "G_FormesPagamentM")},
        {"F_VENCIMENTSM", TaulaCodis("B_EsborrarVenciment", "G_VencimentsM")},
        {"F_STOCKSM",
         [](QWidget* finestra, bool pot) {
             ControlPermisos(finestra, "B_Esborrar")->setEnabled(pot);
             platform::DataGrid* graella = Graella(finestra, "G_StocksM");
             // Rows cannot be added in this grid even with the right; only editing follows pot.
             // That is why the row does not use TaulaCodis, which would open the grid to new rows.
             graella->setAllowAddNew(false);
             graella->setAllowUpdate(pot);
         }},
        // Record windows.
        {"F_USUARI", Fitxa(AplicarPermisos_Usuari)},
        {"F_CLIENT", Fitxa(AplicarPermisos_Client)},
        {"F_PROVEIDOR", Fitxa(AplicarPermisos_Proveidor)},
        {"F_ARTICLE", Fitxa(AplicarPermisos_Article)},
        {"F_EMPRESA", Fitxa(AplicarPermisos_Empresa)},
        // Document windows and the payments window.
        {"F_PRESSUPOST", AplicarPermisos_Pressupost},
        {"F_COMANDA", AplicarPermisos_Comanda},
        {"F_ALBARA", AplicarPermisos_Albara},
        {"F_FACTURA", AplicarPermisos_Factura},
        {"F_ALBCOMPRA", AplicarPermisos_AlbCompra},
        {"F_ALBMAG", AplicarPermisos_AlbMag},
        {"F_PAGDOC", AplicarPermisos_PagDoc},
    };
    return taula;
}

// The record window's row, as the user window's applier reads it.
QVariant CodiFila(QWidget* finestra, const QString& camp) {
    // A window that is not a Formulari, one without a recordset and one whose recordset is closed
    // all end in the same error 3704.
    auto* formulari = qobject_cast<Formulari*>(finestra);
    platform::Recordset* rs = formulari ? formulari->RecordsetFitxa() : nullptr;
    if (!rs || !rs->isOpen())
        throw platform::AppError(
            3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return rs->value(camp);
}

} // namespace

QString MotiuNoFacturar_Albarans(QWidget* cerca) {
    // The rights are judged before the filter, so a user who lacks one of them is told so even
    // when no customer is chosen, and is not sent to pick one in vain.
    if (!LecturaLlista(Permis_Albarans) || !LecturaLlista(Permis_Factures))
        return TextIdioma("Per facturar cal poder modificar albarans i factures.",
                          "Para facturar hay que poder modificar albaranes y facturas.",
                          "Invoicing needs the right to change delivery notes and invoices.");
    // The null test must come first: without a search window there is nothing to look CMB_CLIENT
    // up in.
    if (!cerca || TextControl(ControlPermisos(cerca, "CMB_CLIENT")).isEmpty())
        return TextIdioma("Per facturar, tria el client a la finestra de cerca d'albarans.",
                          "Para facturar, elija el cliente en la ventana de búsqueda de "
                          "albaranes.",
                          "To invoice, choose the customer in the delivery-note search window.");
    return {};
}

QWidget* ControlPermisos(QWidget* finestra, const char* nom) {
    // Read as UTF-8 because some names are not plain ASCII, such as TXT_ADREÇA_CLI; read as
    // Latin-1, the Ç would become two characters and the control would not be found.
    return ControlFormulari(finestra, QString::fromUtf8(nom));
}

void HabilitarControls(QWidget* finestra, std::initializer_list<const char*> noms, bool habilitat) {
    // Stops with error 424 at the first name the window lacks: the controls before it keep their
    // new state and those after it their old one.
    for (const char* nom : noms)
        ControlPermisos(finestra, nom)->setEnabled(habilitat);
}

void AplicarPermisos(const QString& finestra) {
    // For example "f_cpm" becomes "F_CPM", whose row is TaulaCodis with B_EsborrarCP and G_CPM; if
    // the window answers false, that button is disabled and the grid takes neither new rows nor
    // edits.
    const QString nom = finestra.toUpper();
    const auto fila = Taula().constFind(nom);
    if (fila == Taula().constEnd())
        return;
    // The window is asked through its own PotModificar, so its answer can depend on what it shows
    // and not only on its name. A loaded window that is not a Formulari is left alone.
    if (auto* oberta = qobject_cast<Formulari*>(FormulariObert(nom)))
        (*fila)(oberta, oberta->PotModificar());
}

void AplicarPermisos_Usuari(QWidget* finestra) {
    // Read before any control is set, so a closed recordset raises while the window is still as it
    // was.
    const QVariant codi = CodiFila(finestra, QStringLiteral("CODI_USU"));
    const bool pot = PotModificar(QStringLiteral("F_USUARI"));
    // Three answers meet in this window. This one covers the code, the active flag and the right
    // letters; pot covers the description and the language; the password has a rule of its own.
    // With pot true and drets false, the description can be edited while the letters stay locked.
    const bool drets = PotCanviarDrets_Usuari(codi);
    HabilitarControls(finestra, {"TXT_CODI_USU", "TXT_ACTIU_USU"}, drets);
    HabilitarControls(finestra, {"TXT_DESCRIPCIO_USU", "CMB_IDIOMA_USU"}, pot);
    HabilitarControls(finestra, {"TXT_CLAU_USU"}, PotCanviarClau_Usuari(codi));
    HabilitarControls(finestra,
                      {"TXT_P_CLIENTS", "TXT_P_PROVEIDORS", "TXT_P_ARTICLES", "TXT_P_USUARIS",
                       "TXT_P_CP", "TXT_P_VENCIMENTS", "TXT_P_PRESSUPOSTOS", "TXT_P_COMANDES",
                       "TXT_P_ALBARANS", "TXT_P_FACTURES"},
                      drets);
}

void AplicarPermisos_Client(QWidget* finestra) {
    HabilitarControls(
        finestra,
        {"TXT_NIF_CLI",       "TXT_RAO_SOCIAL_CLI", "TXT_NOM_COMERCIAL_CLI", "TXT_ADREÇA_CLI",
         "TXT_CP_CLI",        "B_CP_CLI",           "TXT_ENVIAMENT_CLI",     "TXT_ADREÇA_ENV_CLI",
         "TXT_CP_ENV_CLI",    "B_CP_ENV_CLI",       "TXT_TELEFON_CLI",       "TXT_FAX_CLI",
         "TXT_MOBIL_CLI",     "TXT_WEB_CLI",        "TXT_EMAIL_CLI",         "TXT_CONTACTE1_CLI",
         "TXT_CONTACTE2_CLI", "TXT_CONTACTE3_CLI",  "TXT_VENCIMENT_CLI",     "B_VENCIMENTSM",
         "TXT_DIA_PAG_CLI",   "TXT_COMPTE_CLI",     "CHK_IVA_CLI",           "CHK_RE_CLI",
         "DT_NAIXEMENT_CLID", "TXT_PROFESSIO_CLID", "TXT_NOTES_CLID"},
        PotModificar(QStringLiteral("F_CLIENT")));
    // The customer's code has a rule of its own, so it can stay locked in a window that is
    // otherwise editable, or the other way round.
    HabilitarControls(finestra, {"TXT_CODI_CLIENT_CLI"}, PotCanviarCodi_Client());
    // Off whatever the rights are: even a user who may edit all the rest cannot type in these
    // three.
    HabilitarControls(finestra, {"TXT_LOCALITAT_CLI", "TXT_LOCALITAT_ENV_CLI", "NO_DESCRIPCIO_VEN"},
                      false);
}

void AplicarPermisos_Proveidor(QWidget* finestra) {
    HabilitarControls(finestra, {"TXT_NIF_PRO",       "TXT_RAO_SOCIAL_PRO", "TXT_NOM_COMERCIAL_PRO",
                                 "TXT_ADREÇA_PRO",    "TXT_CP_PRO",         "B_CP",
                                 "TXT_ENVIAMENT_PRO", "TXT_ADREÇA_ENV_PRO", "TXT_CP_ENV_PRO",
                                 "B_CP_ENV",          "TXT_TELEFON_PRO",    "TXT_FAX_PRO",
                                 "TXT_MOBIL_PRO",     "TXT_WEB_PRO",        "TXT_EMAIL_PRO",
                                 "TXT_CONTACTE1_PRO", "TXT_CONTACTE2_PRO",  "TXT_CONTACTE3_PRO",
                                 "TXT_VENCIMENT_PRO", "B_VENCIMENTSM",      "TXT_DIA_PAG_PRO",
                                 "TXT_COMPTE_PRO",    "CHK_IVA_PRO"},
                      PotModificar(QStringLiteral("F_PROVEIDOR")));
    // Off with or without the right, as in the customer's window; B_VENCIMENTSM, next to the
    // description, does follow it.
    HabilitarControls(finestra, {"TXT_LOCALITAT_PRO", "TXT_LOCALITAT_ENV_PRO", "NO_DESCRIPCIO_VEN"},
                      false);
}

// One rule covers this whole window, with no code or description set apart; a new field has to be
// added to the list, or its state will not follow the right.
void AplicarPermisos_Article(QWidget* finestra) {
    HabilitarControls(finestra, {"TXT_CODI_ART",       "TXT_DESCRIPCIO_ART",
                                 "TXT_IVA_ART",        "B_IVA",
                                 "TXT_MARCA_ART",      "B_MARCA",
                                 "TXT_FAMILIA_ART",    "B_FAMILIA",
                                 "TXT_SUBFAMILIA_ART", "B_SUBFAMILIA",
                                 "TXT_PROVEIDOR_ART",  "B_PROVEIDOR",
                                 "TXT_COST_ART",       "TXT_ULTIM_COST_ART",
                                 "TXT_MARGE_ART",      "TXT_PVP_NET_ART",
                                 "TXT_DESCOMPTE_ART",  "DT_ALTA_ART",
                                 "DT_BAIXA_ART",       "CHK_ACTIU_ART",
                                 "CHK_STOCK_ART",      "TXT_STOCK_MINIM_ART",
                                 "TXT_MAGATZEM_ART",   "B_MAGATZEM"},
                      PotModificar(QStringLiteral("F_ARTICLE")));
}

void AplicarPermisos_Empresa(QWidget* finestra) {
    HabilitarControls(finestra, {"TXT_NIF_EMP",       "TXT_RAO_SOCIAL_EMP", "TXT_NOM_COMERCIAL_EMP",
                                 "TXT_ADREÇA_EMP",    "TXT_CP_EMP",         "B_CP_EMP",
                                 "TXT_TELEFON_EMP",   "TXT_FAX_EMP",        "TXT_MOBIL_EMP",
                                 "TXT_WEB_EMP",       "TXT_EMAIL_EMP",      "TXT_IMATGE_EMP",
                                 "TXT_COMENTARI_EMP", "TXT_PRESS_PEU1_EMP", "TXT_PRESS_PEU2_EMP",
                                 "TXT_FACT_PEU1_EMP", "TXT_COMPTE_EMP",     "TXT_COMPTE2_EMP",
                                 "CHK_ACTIU_EMP",     "CHK_IVA_EMP",        "CHK_RE_EMP"},
                      PotModificar(QStringLiteral("F_EMPRESA")));
    // The town stays off for everyone, while the postcode and its button follow the rule above.
    HabilitarControls(finestra, {"TXT_LOCALITAT_EMP"}, false);
}

void AplicarPermisos_TaulaCodis(QWidget* finestra, bool modificar, const char* botoEsborrar,
                                const char* graella) {
    // The button goes first, so if the grid's name is wrong, error 424 comes after the button has
    // already changed.
    ControlPermisos(finestra, botoEsborrar)->setEnabled(modificar);
    platform::DataGrid* taula = Graella(finestra, graella);
    taula->setAllowAddNew(modificar);
    // Set to false even with the right: the grid's own deletion stays closed, and the button above
    // is the control that follows the rule.
    taula->setAllowDelete(false);
    taula->setAllowUpdate(modificar);
}
