/*
 * Adapts the shared sales document window to orders. The constructor hands the base the order's
 * tables, grid columns and texts, then places the inherited controls. The other methods supply the
 * steps where an order differs: which controls are enabled, how a line is deleted and what is
 * updated afterwards, whether there are payments, and which lines are marked. They leave the
 * decisions on data to the order and payment rules. Editar_Comanda opens the window on an order
 * and shows a refused lock as a message.
 */
#include "orders/F_Comanda.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/Formulari.h"
#include "orders/EsborrarComanda.h"
#include "orders/ImpressioComanda.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/db.h"
#include "sales_lines/OrdresImpressio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr const char* kImport = "#,##0.00";
constexpr Qt::Alignment kDreta = Qt::AlignRight;

// Each camp is a field of the order's lines, with their _CL ending. Widths are in twips, 1440 to
// the inch, so the description's 4400 is about three inches.
QVector<ColumnaLlista> ColumnesLinies() {
    return {{.camp = "NUMALB_CL",
             .titol = "Comanda",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "EMPRESA_CL",
             .titol = "Empresa",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "LIN_CL", .titol = "Línia", .ampladaTwips = 600, .alineacio = kDreta},
            {.camp = "ARTICLE_CL", .titol = "Article", .ampladaTwips = 2200},
            {.camp = "DESCRIPCIO_CL", .titol = "Descripció", .ampladaTwips = 4400},
            {.camp = "PREU_UNITARI_CL",
             .titol = "Preu Unitari",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "UNITATS_CL",
             .titol = "Unitats",
             .ampladaTwips = 800,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "PORC_IVA_CL",
             .titol = "IVA %",
             .ampladaTwips = 1500,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "PORC_RE_CL",
             .titol = "RE %",
             .ampladaTwips = 1500,
             .alineacio = kDreta,
             .visible = false},
            {.camp = "IMPORT_NET_CL",
             .titol = "Import Net",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "DTE_CL",
             .titol = "DTE",
             .ampladaTwips = 800,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "PVP_CL",
             .titol = "PVP",
             .ampladaTwips = 1250,
             .alineacio = kDreta,
             .format = kImport,
             .visible = false},
            {.camp = "SERVIDES_CL",
             .titol = "Servides",
             .ampladaTwips = 800,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "COST_CL",
             .titol = "Cost",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport,
             .visible = false},
            {.camp = "PORC_MARGE_CL",
             .titol = "Marge (%)",
             .ampladaTwips = 1000,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "MARGE_CL",
             .titol = "Marge (€)",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport},
            {.camp = "IMPORT_BRUT_CL",
             .titol = "Import Brut",
             .ampladaTwips = 1200,
             .alineacio = kDreta,
             .format = kImport,
             .visible = false}};
}

} // namespace

F_Comanda::F_Comanda(int numero, Obertura obertura, QWidget* parent)
    : FinestraDocument({.titol = "Comanda",
                        .taules = &TaulesComanda,
                        .graellaLinies = "G_ComLin",
                        .graellaPeu = "G_ComPeu",
                        .columnesLinies = ColumnesLinies(),
                        .sensePagaments = "Aquesta Comanda no pot tenir pagaments!",
                        .margeVisible = false},
                       numero, obertura, parent) {
    // The footer rebuild beside the total, the "OK?" box after it, and the
    // payments beside that box, clear of the option frame.
    Situar(valorar_, 7560, 1800, 255, 315);
    // Left to right without overlap: this caption ends at 7920 + 540 = 8460, the box runs from
    // 8490 to 8865, and the payments control starts at 8880. Widening one means shifting those to
    // its right.
    Situar(control(QStringLiteral("L_ESTAT_CC")), 7920, 1800, 540, 255);
    Situar(estat_, 8490, 1800, 375, 255);
    Situar(pagaments_, 8880, 1800, 300, 300);
    SituarPanell();
    ConnectarImpressio(this, ImpressioComanda);
}

// The order's entry panel: every caption on the top row, the boxes below.
void F_Comanda::SituarPanell() {
    struct Lloc {
        const char* nom;
        int esquerra, dalt, amplada, alcada;
    };
    // Captions stand at 240 and the boxes in two rows, at 480 and 840. A first-row box ends at 480
    // + 315 = 795, which leaves 45 before the second row.
    static constexpr Lloc kLlocs[] = {
        {"TXT_ARTICLE_CL", 360, 480, 1695, 315},       {"TXT_DESCRIPCIO_CL", 2160, 480, 6015, 315},
        {"TXT_COST_CL", 2160, 840, 1335, 315},         {"TXT_DTE_ART", 4080, 840, 855, 315},
        {"TXT_DESCOMPTE_CL", 5400, 840, 855, 315},     {"TXT_PORC_MARGE_CL", 6720, 840, 855, 315},
        {"TXT_PREU_UNITARI_CL", 8280, 480, 1695, 315}, {"TXT_PVP_CL", 8280, 840, 1695, 315},
        {"TXT_UNITATS_CL", 10080, 480, 975, 315},      {"TXT_IVA_ART", 360, 840, 255, 285},
        {"B_ARTICLESM", 360, 240, 375, 255},           {"L_ARTICLE_CL", 720, 240, 1335, 255},
        {"L_DESCRIPCIO_CL", 2160, 240, 1695, 255},     {"L_DTE_ART", 3960, 240, 1215, 255},
        {"L_DESCOMPTE_CL", 5280, 240, 1215, 255},      {"L_PORC_MARGE_CL", 6600, 240, 1215, 255},
        {"L_PREU_UNITARI_CL", 8280, 240, 1695, 255},   {"L_UNITATS_CL", 10080, 240, 975, 255},
    };
    for (const Lloc& l : kLlocs) {
        // Found by object name under nova_. A name that matches no child gives a null pointer, so
        // a control renamed elsewhere must be renamed in the table too.
        QWidget* control = nova_->findChild<QWidget*>(QString::fromLatin1(l.nom));
        Situar(control, l.esquerra, l.dalt, l.amplada, l.alcada);
        // The cast gives null for anything that is not a QLabel, so other controls keep the
        // alignment they had.
        if (auto* etiqueta = qobject_cast<QLabel*>(control))
            etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// The remarks' text selected, for the user to type over.
void F_Comanda::Load() {
    // The base loads first: setting a line edit's text afterwards would drop the selection. The
    // 255 below is a length counted from position 0, so any text beyond it stays unselected.
    FinestraDocument::Load();
    observacions_->setSelection(0, 255);
}

// Needs the header recordset open on the order's row, since the number and company that drive the
// checks are read from it.
void F_Comanda::HabilitarControls() {
    const platform::Recordset& cap = *RecordsetCapcalera();
    const int numero = cap.value(QStringLiteral("NUMALB_CC")).toInt();
    const QString empresa = cap.value(QStringLiteral("EMPRESA_CC")).toString();
    const bool linies = TeLinies_Comanda(numero, empresa);
    // The second argument is true only for an order that has lines and whose edit state is 0;
    // without lines the state is not even asked for. The customer button is settled after this
    // call, so that the missing right has the last word.
    HabilitarSegonsLinies(linies, linies && EstatEdicio_Comanda(numero, empresa) == 0, false);
    // An order without lines takes its customer only with the right "M".
    if (!linies && Permis() != QLatin1String("M"))
        control(QStringLiteral("B_CLIENT"))->setEnabled(false);
}

bool F_Comanda::PreguntarEsborrarLinia(int linia) {
    return PreguntarEsborrarLinia_Comanda(linia);
}

// Deletes the line alone through the order rules; DespresEsborrarLinia then brings the order's
// mark and payment flags up to date.
void F_Comanda::EsborrarLinia(int numero, const QString& empresa, int linia) {
    EsborrarLinia_Comanda(numero, empresa, linia);
}

// In a line delete's transaction: the complete mark, then the payment flags
// of the order's chain.
void F_Comanda::DespresEsborrarLinia() {
    // Both updates come once the line is gone, so that they work from the lines that remain. They
    // use the saved number, the one the rows are stored under.
    ActualitzarEstat_Comanda(NumeroDesat(), Empresa());
    ActualitzarFlags_Pagament(QString::fromLatin1(PagamentComanda), NumeroDesat());
}

// PagamentComanda picks out payments made against orders; the company is not part of the question.
bool F_Comanda::TePagaments(int numero) {
    return TePagaments_Document(QString::fromLatin1(PagamentComanda), numero);
}

// A line is marked as soon as some of it is served: 0.5 units mark it, while 0 or an empty field,
// which reads as 0, does not. With no lines recordset no row is marked.
bool F_Comanda::LiniaMarcada(int fila) const {
    const platform::Recordset* linies = RecordsetLinies();
    return linies &&
           linies->valueAt(fila, linies->fieldIndex(QStringLiteral("SERVIDES_CL"))).toDouble() > 0;
}

// Errors of types other than AppError are not caught here and reach the caller as they are.
void Editar_Comanda(int numero) {
    try {
        Editar_Document<F_Comanda>(TipusComanda, numero);
    } catch (const platform::AppError& error) {
        // A refused lock in one line; a failed Load as it tells itself.
        if (error.number() != ErrDocument || error.raisedInPlace())
            throw;
        // Only an ErrDocument error that was not raised in place gets this far; the others have
        // been thrown on to the caller.
        MostrarErrorBloqueig(error);
    }
}
