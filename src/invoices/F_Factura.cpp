/*
 * Adapts the shared document window to invoices. The base class gets the tables, grids and texts
 * through its constructor and calls back into the overrides here for what differs: which controls
 * are open, whether lines may be added or deleted, and how payments are looked up. Delivery notes
 * are the main special case, since an invoice made from them takes no new lines and gives none up.
 * The rules themselves and their database work lie in the invoice and payment modules, which these
 * methods call with the stored number and firm.
 */
#include "invoices/F_Factura.h"

#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/Formulari.h"
#include "core_ui/FuncionsFinestres.h"
#include "invoices/ImpressioFactura.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/EsborrarDocument.h"
#include "sales_lines/OrdresImpressio.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr const char* kImport = "#,##0.00";
constexpr Qt::Alignment kDreta = Qt::AlignRight;

// Widths are in twips, 1440 to the inch, so 600 is 40 pixels at 96 dpi. The invisible columns,
// such as the number and firm that identify the invoice, stay in the list without being shown.
QVector<ColumnaLlista> ColumnesLinies() {
    return {{.camp = "NUMALB_FL",
             .titol = "Factura",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "EMPRESA_FL",
             .titol = "Empresa",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "LIN_FL", .titol = "Línia", .ampladaTwips = 600, .alineacio = kDreta},
            {.camp = "ARTICLE_FL", .titol = "Article", .ampladaTwips = 2200},
            {.camp = "DESCRIPCIO_FL", .titol = "Descripció", .ampladaTwips = 4400},
            {.camp = "PREU_UNITARI_FL",
             .titol = "Preu Unitari",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "UNITATS_FL",
             .titol = "Unitats",
             .ampladaTwips = 800,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "PORC_IVA_FL",
             .titol = "IVA %",
             .ampladaTwips = 1500,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "PORC_RE_FL",
             .titol = "RE %",
             .ampladaTwips = 1500,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "IMPORT_NET_FL",
             .titol = "Import Net",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "DTE_FL",
             .titol = "Dte",
             .ampladaTwips = 800,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "PVP_FL",
             .titol = "PVP",
             .ampladaTwips = 1250,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "COST_FL",
             .titol = "Cost",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport,
             .visible = false},
            {.camp = "PORC_MARGE_FL",
             .titol = "Marge (%)",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "MARGE_FL",
             .titol = "Marge (€)",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "IMPORT_BRUT_FL",
             .titol = "Import Brut",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport,
             .visible = false}};
}

} // namespace

F_Factura::F_Factura(int numero, Obertura obertura, QWidget* parent)
    : FinestraDocument({.titol = "Factura",
                        .taules = &TaulesFactura,
                        .graellaLinies = "G_FACTLIN",
                        .graellaPeu = "G_FACTPEU",
                        .columnesLinies = ColumnesLinies(),
                        .sensePagaments = "Aquesta factura no pot tenir pagaments!",
                        .errorLiniaCritic = true,
                        .margeVisible = false},
                       numero, obertura, parent) {
    // The gap button beside the number, the date's label moved right for it.
    auto* forats = new QPushButton(this);
    forats->setObjectName(QStringLiteral("B_Forats"));
    forats->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The button ends at 3120 + 300 = 3420, so the date's label has to start beyond that, at 3450.
    Situar(forats, 3120, 480, 300, 300);
    Situar(control(QStringLiteral("L_DATA_FC")), 3450, 480, 600, 255);
    // The search for a gap can throw, and an exception must not escape from a slot into Qt's event
    // loop, hence the wrapper.
    connect(forats, &QPushButton::clicked, this,
            [this] { AmbGestioError([this] { ProposarForat(); }); });
    // The band under the remarks: payments, the total and the footer rebuild.
    Situar(pagaments_, 4080, 1800, 300, 300);
    Situar(control(QStringLiteral("L_IMPORT_FC")), 4560, 1800, 1455, 255);
    Situar(import_, 6240, 1800, 1335, 315);
    Situar(valorar_, 7680, 1800, 255, 315);
    ConnectarImpressio(this, ImpressioFactura);
    // An invoice's number can be typed before its customer is chosen: the
    // state rules alone decide whether the box is open.
    numero_->setReadOnly(false);
}

// Only proposes: the number goes into the box and nothing is stored here. The selection length of
// 255 exceeds the digits of any int, so the whole number is selected and typing replaces it.
void F_Factura::ProposarForat() {
    PunterEspera espera;
    numero_->setText(QString::number(PrimerForat_Factura()));
    numero_->setSelection(0, 255);
    numero_->setFocus();
}

// Works from the header record, not from what is typed in the boxes. With no lines the shared call
// gets false, false; with lines but no delivery notes true, true; with both true, false. The
// invoice's own exceptions come after that call so that it cannot undo them. The gap button needs
// an invoice without lines and permission "M", because a number is only proposed while no line
// hangs from it.
void F_Factura::HabilitarControls() {
    const platform::Recordset& cap = *RecordsetCapcalera();
    const int numero = cap.value(QStringLiteral("NUMALB_FC")).toInt();
    const QString empresa = cap.value(QStringLiteral("EMPRESA_FC")).toString();
    const bool linies = TeLinies_Factura(numero, empresa);
    HabilitarSegonsLinies(linies, linies && !HiHaAlbarans_Factura(numero, empresa), false);
    const bool modificar = Permis() == QLatin1String("M");
    control(QStringLiteral("B_Forats"))->setEnabled(!linies && modificar);
    if (!linies && !modificar)
        control(QStringLiteral("B_CLIENT"))->setEnabled(false);
    if (TeAlbarans_Factura(numero, empresa))
        nova_->hide();
}

// The same test that hides the new line button in HabilitarControls, so the two must change
// together.
bool F_Factura::SenseNovaLinia() const {
    return TeAlbarans_Factura(NumeroDesat(), Empresa());
}

// True means refused, with the box already shown. A note put into an invoice is closed and names
// it, so taking out a single line would leave that note closed with part of it no longer invoiced.
bool F_Factura::RefusarEsborrarLinia() {
    if (!TeAlbarans_Factura(NumeroDesat(), Empresa()))
        return false;
    platform::dialogs::show(
        QStringLiteral("Aquesta Factura conté Albarans, no es poden esborrar línies!!!"),
        QStringLiteral("Pelvanor"), platform::dialogs::Ok, platform::dialogs::Icon::Critical);
    return true;
}

bool F_Factura::PreguntarEsborrarLinia(int linia) {
    return PreguntarEsborrarLinia_Document(linia);
}

// The article and units come from the current row of the lines recordset while the line number
// comes from the caller, so the recordset must stand on that same line. Otherwise the line would
// be deleted with another line's article and units.
void F_Factura::EsborrarLinia(int numero, const QString& empresa, int linia) {
    const platform::Recordset& linies = *RecordsetLinies();
    EsborrarLinia_Factura(numero, empresa, linia,
                          linies.value(QStringLiteral("ARTICLE_FL")).toString(),
                          linies.value(QStringLiteral("UNITATS_FL")).toDouble());
}

// Deleting a line changes the invoice's amount, so its payment flags are settled afresh
// afterwards.
void F_Factura::DespresEsborrarLinia() {
    ActualitzarFlags_Pagament(QString::fromLatin1(PagamentFactura), NumeroDesat());
}

// The kind goes with the number because documents of different kinds can share one: it keeps
// invoice 15 apart from delivery note 15, whose payments have kind "A".
bool F_Factura::TePagaments(int numero) {
    return TePagaments_Document(QString::fromLatin1(PagamentFactura), numero);
}

// Lets other modules open an invoice by number alone; the shared opener gets this window class as
// its template argument.
void Editar_Factura(int numero) {
    Editar_Document<F_Factura>(TipusFactura, numero);
}
