/*
 * Adapts the shared sales-document window to delivery notes. The constructor hands the base the
 * note's tables, columns and messages and then places the extra controls; the overrides supply the
 * rules that differ for a note. A new line can carry a link to an order line in two hidden boxes:
 * the picker is opened from here, Activate follows up its pick and NetejarNovaLinia resets the
 * link. Stock, served units and payment flags are not touched here but passed on to the
 * delivery-note rules.
 */
#include "delivery_notes/F_Albara.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/Formulari.h"
#include "core_ui/FuncionsFinestres.h"
#include "delivery_notes/ImpressioAlbara.h"
#include "orders/F_ComandesMCS.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/db.h"
#include "sales_lines/EsborrarDocument.h"
#include "sales_lines/OrdresImpressio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

constexpr const char* kImport = "#,##0.00";
constexpr Qt::Alignment kDreta = Qt::AlignRight;

// The field names carry the line table's suffix AL and must match its columns. Widths are in
// twips, 1440 to the inch, so the description's 4400 is about three inches.
QVector<ColumnaLlista> ColumnesLinies() {
    return {{.camp = "NUMALB_AL",
             .titol = "Albarà",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "EMPRESA_AL",
             .titol = "Empresa",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "LIN_AL", .titol = "Línia", .ampladaTwips = 600, .alineacio = kDreta},
            {.camp = "ARTICLE_AL", .titol = "Article", .ampladaTwips = 2200},
            {.camp = "DESCRIPCIO_AL", .titol = "Descripció", .ampladaTwips = 4400},
            {.camp = "PREU_UNITARI_AL",
             .titol = "Preu Unitari",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "UNITATS_AL",
             .titol = "Unitats",
             .ampladaTwips = 800,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "PORC_IVA_AL",
             .titol = "IVA %",
             .ampladaTwips = 1500,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "PORC_RE_AL",
             .titol = "RE %",
             .ampladaTwips = 1500,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "IMPORT_NET_AL",
             .titol = "Import Net",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "DTE_AL",
             .titol = "DTE",
             .ampladaTwips = 800,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "PVP_AL",
             .titol = "PVP",
             .ampladaTwips = 1250,
             .alineacio = kDreta,
             .format = kImport,
             .visible = false},
            {.camp = "COST_AL",
             .titol = "Cost",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport,
             .visible = false},
            {.camp = "PORC_MARGE_AL",
             .titol = "Marge (%)",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "MARGE_AL",
             .titol = "Marge (€)",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "IMPORT_BRUT_AL",
             .titol = "Import Brut",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport,
             .visible = false},
            {.camp = "COMANDA_AL", .titol = "Comanda", .ampladaTwips = 1000, .alineacio = kDreta},
            {.camp = "COMANDA_LIN_AL",
             .titol = "Línia Com.",
             .ampladaTwips = 1000,
             .alineacio = kDreta}};
}

} // namespace

F_Albara::F_Albara(int numero, Obertura obertura, QWidget* parent)
    : FinestraDocument({.titol = "Albarà",
                        .taules = &TaulesAlbara,
                        .graellaLinies = "G_ALBLIN",
                        .graellaPeu = "G_ALBPEU",
                        .columnesLinies = ColumnesLinies(),
                        .sensePagaments = "Aquest albarà no pot tenir pagaments!",
                        .errorLiniaCritic = true,
                        .margeVisible = false,
                        .unitatsAbansArticle = false,
                        .numeroErroniMostrat = false},
                       numero, obertura, parent) {
    // The band under the remarks: the view options, payments, the total,
    // the footer rebuild, the invoice that holds the note and the OK box.
    Situar(control(QStringLiteral("FR_LINIES")), 240, 1560, 2535, 615);
    Situar(totals_, 1440, 240, 975, 255);
    Situar(control(QStringLiteral("L_IMPORT_AC")), 3120, 1800, 1215, 255);
    Situar(import_, 4560, 1800, 1335, 315);
    Situar(valorar_, 6000, 1800, 255, 315);
    NovaEtiqueta(this, "L_NUMFAC_AC", "Factura", 6360, 1800, 855)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* factura = NovaCaixa(this, "TXT_NUMFAC_AC", 0, 7320, 1800, 975);
    factura->setAlignment(Qt::AlignRight);
    // The invoice is only shown: with the box read-only and disabled, nobody can change by typing
    // which invoice holds the note.
    factura->setReadOnly(true);
    factura->setEnabled(false);
    FonsGroc(factura);
    Lligar("TXT_", "NUMFAC", LligamCapcalera::Regla);
    Situar(control(QStringLiteral("L_ESTAT_AC")), 8400, 1800, 615, 255);
    Situar(estat_, 9120, 1800, 375, 255);
    Situar(nova_, 120, 6240, 11535, 1200);
    // The order line a new line serves, filled by the pending-order pick.
    for (const char* nom : {"TXT_COMANDA_AL", "TXT_COMANDA_LIN_AL"}) {
        // The text 0 means no order. The boxes are children of nova_ because NetejarNovaLinia
        // looks them up there by object name, so both loops must list the same names.
        auto* enllac = new QLineEdit(QStringLiteral("0"), nova_);
        enllac->setObjectName(QString::fromLatin1(nom));
        enllac->hide();
    }
    // The customer's order lines still to serve, to take one into the entry.
    auto* comandes = new QPushButton(nova_);
    comandes->setObjectName(QStringLiteral("B_COMANDES"));
    comandes->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    comandes->setToolTip(QStringLiteral("Comandes"));
    Situar(comandes, 1260, 90, 375, 255);
    // The picker receives this window so that it can serve the line being entered here; Activate
    // completes the entry once the pick is made.
    connect(comandes, &QPushButton::clicked, this, [this] {
        PunterEspera espera;
        AmbGestioError([this] { ObrirFormulari<F_ComandesMCS>(this)->ServirPer(this); });
    });
    ConnectarImpressio(this, ImpressioAlbara);
}

// The order link goes back to 0 before the base clears the rest of the entry. Left in place, it
// would tie the next hand-typed line to the former order, and that order would be credited with
// units it never asked for.
void F_Albara::NetejarNovaLinia() {
    for (const char* nom : {"TXT_COMANDA_AL", "TXT_COMANDA_LIN_AL"})
        if (auto* enllac = nova_->findChild<QLineEdit*>(QString::fromLatin1(nom)))
            enllac->setText(QStringLiteral("0"));
    FinestraDocument::NetejarNovaLinia();
}

void F_Albara::HabilitarControls() {
    const platform::Recordset& cap = *RecordsetCapcalera();
    const int numero = cap.value(QStringLiteral("NUMALB_AC")).toInt();
    const QString empresa = cap.value(QStringLiteral("EMPRESA_AC")).toString();
    const bool linies = TeLinies_Albara(numero, empresa);
    // The middle argument is true only when the note has lines, is open and has no line from an
    // order. A note with one line naming order 12 has edit state 1, so it passes true, false; a
    // note without lines passes false, false and the state is not even queried.
    HabilitarSegonsLinies(linies, linies && EstatEdicio_Albara(numero, empresa) == 0, true);
    // A note without lines takes its customer only with the right "M".
    if (!linies && Permis() != QLatin1String("M"))
        control(QStringLiteral("B_CLIENT"))->setEnabled(false);
}

// After a pick in the pending-order picker: the entry takes the order line's
// VAT rates and the focus goes to its units.
void F_Albara::Activate() {
    FinestraDocument::Activate();
    // Other activations, such as coming back from another window, must not move the focus, so the
    // rest runs only for an editor in the order-line mode that was activated for that reason.
    if (!ActivatPerMotiu() || ModeObertura() != Obertura::LiniaComanda)
        return;
    AmbGestioError([this] {
        // Three cases are told apart: with the entry panel hidden the focus goes to the exit
        // button, with no article picked it goes to the article, and with an article the units are
        // selected so that typing replaces them.
        if (nova_->isHidden())
            sortir_->setFocus();
        else if (article_->text().isEmpty())
            article_->setFocus();
        else {
            LlegirPercentatgesPanell();
            unitatsPanell()->setFocus();
            unitatsPanell()->selectAll();
        }
    });
}

// A closed note keeps its lines.
bool F_Albara::RefusarEsborrarLinia() {
    return Tancat();
}

bool F_Albara::PreguntarEsborrarLinia(int linia) {
    return PreguntarEsborrarLinia_Document(linia);
}

// The line number comes from the caller but the article and units come from the recordset's
// current row, so the recordset must stand on that same line. These two values decide which stock
// is given back; the order link is read again from the table by EsborrarLinia_Albara.
void F_Albara::EsborrarLinia(int numero, const QString& empresa, int linia) {
    const platform::Recordset& linies = *RecordsetLinies();
    EsborrarLinia_Albara(numero, empresa, linia,
                         linies.value(QStringLiteral("ARTICLE_AL")).toString(),
                         linies.value(QStringLiteral("UNITATS_AL")).toDouble());
}

// EsborrarLinia_Albara settles the flags of the order the line served, not those of the note. They
// are settled here, once the line is gone, because losing a line can change which orders the note
// depends on.
void F_Albara::DespresEsborrarLinia() {
    ActualitzarFlags_Pagament(QString::fromLatin1(PagamentAlbara), NumeroDesat());
}

// The number alone is passed on, with the payment kind of a note; no firm is given here.
bool F_Albara::TePagaments(int numero) {
    return TePagaments_Document(QString::fromLatin1(PagamentAlbara), numero);
}

// The shared opener gets the document type as well as the window class: the type carries the
// note's lock kind.
void Editar_Albara(int numero) {
    Editar_Document<F_Albara>(TipusAlbara, numero);
}
