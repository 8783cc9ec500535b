/*
 * Adapts the shared document window to quotes. The constructor hands the base the quote's tables,
 * grid names and column definitions, and the overrides answer the base's calls by forwarding to
 * the quote rules with a number and a firm. Those rules work on the database, so the state shown
 * depends on what is stored there, not on values held in this class. The question, the deletion
 * and the state update after it are separate overrides, which keeps the user's answer apart from
 * the database work.
 */
#include "quotes/F_Pressupost.h"

#include "core/Permisos.h"
#include "core_ui/Formulari.h"
#include "platform/db.h"
#include "platform_ui/DataCombo.h"
#include "quotes/EsborrarPressupost.h"
#include "quotes/ImpressioPressupost.h"
#include "sales_lines/OrdresImpressio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr const char* kImport = "#,##0.00";
constexpr Qt::Alignment kDreta = Qt::AlignRight;

} // namespace

// The base receives the address of TaulesPressupost, a global object that outlives the window.
// ESTAT_PL is shown as a check box, and LiniaMarcada reads the same field.
F_Pressupost::F_Pressupost(int numero, Obertura obertura, QWidget* parent)
    : FinestraDocument(
          {.titol = "Pressupost",
           .taules = &TaulesPressupost,
           .graellaLinies = "G_PRESSLIN",
           .graellaPeu = "G_PRESSPEU",
           .columnesLinies =
               {{.camp = "NUMALB_PL",
                 .titol = "Pressupost",
                 .ampladaTwips = 1000,
                 .alineacio = kDreta,
                 .visible = false},
                {.camp = "EMPRESA_PL",
                 .titol = "Empresa",
                 .ampladaTwips = 1000,
                 .alineacio = kDreta,
                 .visible = false},
                {.camp = "LIN_PL", .titol = "Línia", .ampladaTwips = 600, .alineacio = kDreta},
                {.camp = "ARTICLE_PL", .titol = "Article", .ampladaTwips = 2200},
                {.camp = "DESCRIPCIO_PL", .titol = "Descripció", .ampladaTwips = 4400},
                {.camp = "PREU_UNITARI_PL",
                 .titol = "Preu Unitari",
                 .ampladaTwips = 1000,
                 .alineacio = kDreta,
                 .format = kImport},
                {.camp = "UNITATS_PL",
                 .titol = "Unitats",
                 .ampladaTwips = 800,
                 .alineacio = kDreta,
                 .format = kImport},
                {.camp = "PORC_IVA_PL",
                 .titol = "IVA %",
                 .ampladaTwips = 1500,
                 .alineacio = kDreta,
                 .visible = false},
                {.camp = "PORC_RE_PL",
                 .titol = "RE %",
                 .ampladaTwips = 1500,
                 .alineacio = kDreta,
                 .visible = false},
                {.camp = "IMPORT_NET_PL",
                 .titol = "Import Net",
                 .ampladaTwips = 1200,
                 .alineacio = kDreta,
                 .format = kImport},
                {.camp = "DTE_PL",
                 .titol = "Dte",
                 .ampladaTwips = 800,
                 .alineacio = kDreta,
                 .format = kImport},
                {.camp = "PVP_PL",
                 .titol = "PVP",
                 .ampladaTwips = 1250,
                 .alineacio = kDreta,
                 .format = kImport,
                 .visible = false},
                {.camp = "ESTAT_PL",
                 .titol = "OK?",
                 .ampladaTwips = 800,
                 .alineacio = Qt::AlignHCenter,
                 .casella = true},
                {.camp = "COST_PL",
                 .titol = "Cost",
                 .ampladaTwips = 1200,
                 .alineacio = kDreta,
                 .format = kImport,
                 .visible = false},
                {.camp = "PORC_MARGE_PL",
                 .titol = "Marge (%)",
                 .ampladaTwips = 1000,
                 .alineacio = kDreta,
                 .format = kImport},
                {.camp = "MARGE_PL",
                 .titol = "Marge (€)",
                 .ampladaTwips = 1200,
                 .alineacio = kDreta,
                 .format = kImport},
                {.camp = "IMPORT_BRUT_PL",
                 .titol = "Import Brut",
                 .ampladaTwips = 1200,
                 .alineacio = kDreta,
                 .format = kImport,
                 .visible = false}},
           .margeVisible = false},
          numero, obertura, parent) {
    // The design's own name for the date's label.
    findChild<QLabel*>(QStringLiteral("L_DATA_PC"))->setObjectName(QStringLiteral("L_DATA_pC"));
    // ImpressioPressupost holds a pointer to the layout function, not a layout, so opening the
    // editor does not build the report.
    ConnectarImpressio(this, ImpressioPressupost);
}

void F_Pressupost::HabilitarControls() {
    // The header recordset is dereferenced unchecked, so it must be loaded before this is called.
    const platform::Recordset& cap = *RecordsetCapcalera();
    const int numero = cap.value(QStringLiteral("NUMALB_PC")).toInt();
    const QString empresa = cap.value(QStringLiteral("EMPRESA_PC")).toString();
    const bool linies = TeLinies_Pressupost(numero, empresa);
    // Without lines the flags are false and false, and the state query is skipped. With three
    // lines, none taken on and the quote open, they are true and true; once one line has a nonzero
    // COMANDA_PL, EstatEdicio_Pressupost gives 1 and they become true and false.
    HabilitarSegonsLinies(linies, linies && EstatEdicio_Pressupost(numero, empresa) == 0, false);
}

// Adds the window's own AmbRecarrec() choice, which the base's call does not carry, and returns
// the gross total from the rules.
double F_Pressupost::RecalcularPeu_Document(int numero, const QString& empresa) {
    return RecalcularPeu_Pressupost(numero, empresa, AmbRecarrec());
}

bool F_Pressupost::PreguntarEsborrarLinia(int linia) {
    return PreguntarEsborrarLinia_Pressupost(linia);
}

// Calls the rule directly and not EsborrarLinia_Pressupost, which would bring the question into
// the deletion step.
void F_Pressupost::EsborrarLinia(int numero, const QString& empresa, int linia) {
    EsborrarLiniaNoAcceptada_Pressupost(numero, empresa, linia);
}

// Must run after the line is gone, because the state is worked out from the lines that remain.
// With one accepted and one pending line, deleting the pending one closes the quote; deleting the
// last line leaves an empty quote, which counts as open.
void F_Pressupost::DespresEsborrarLinia() {
    ActualitzarEstat_Pressupost(NumeroDesat(), Empresa());
}

// A row is marked when ESTAT_PL is nonzero, so -1 counts as well as 1. Without a line recordset no
// row is marked.
bool F_Pressupost::LiniaMarcada(int fila) const {
    const platform::Recordset* linies = RecordsetLinies();
    return linies && linies->valueAt(fila, linies->fieldIndex(QStringLiteral("ESTAT_PL"))).toInt();
}
