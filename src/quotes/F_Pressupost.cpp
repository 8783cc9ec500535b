#include "quotes/F_Pressupost.h"

#include "core/Formulari.h"
#include "core/Permisos.h"
#include "platform/DataCombo.h"
#include "platform/db.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr const char* kImport = "#,##0.00";
constexpr Qt::Alignment kDreta = Qt::AlignRight;

} // namespace

F_Pressupost::F_Pressupost(QWidget* parent)
    : FinestraDocument(
          {.finestra = "F_Pressupost",
           .titol = "Pressupost",
           .taules = &TaulesPressupost,
           .tipusBloqueig = BloqueigPressupost,
           .actual = &PressupostActual,
           .permis = &Permis_Pressupostos,
           .graellaLinies = "G_PRESSLIN",
           .graellaPeu = "G_PRESSPEU",
           .columnesLinies = {{"NUMALB_PL", "Pressupost", 1000, kDreta, false, nullptr, false},
                              {"EMPRESA_PL", "Empresa", 1000, kDreta, false, nullptr, false},
                              {"LIN_PL", "Línia", 600, kDreta},
                              {"ARTICLE_PL", "Article", 2200},
                              {"DESCRIPCIO_PL", "Descripció", 4400},
                              {"PREU_UNITARI_PL", "Preu Unitari", 1000, kDreta, false, kImport},
                              {"UNITATS_PL", "Unitats", 800, kDreta, false, kImport},
                              {"PORC_IVA_PL", "IVA %", 1500, kDreta, false, nullptr, false},
                              {"PORC_RE_PL", "RE %", 1500, kDreta, false, nullptr, false},
                              {"IMPORT_NET_PL", "Import Net", 1200, kDreta, false, kImport},
                              {"DTE_PL", "Dte", 800, kDreta, false, kImport},
                              {"PVP_PL", "PVP", 1250, kDreta, false, kImport, false},
                              {"ESTAT_PL", "OK?", 800, Qt::AlignHCenter, true},
                              {"COST_PL", "Cost", 1200, kDreta, false, kImport, false},
                              {"PORC_MARGE_PL", "Marge (%)", 1000, kDreta, false, kImport},
                              {"MARGE_PL", "Marge (€)", 1200, kDreta, false, kImport},
                              {"IMPORT_BRUT_PL", "Import Brut", 1200, kDreta, false, kImport,
                               false}}},
          parent) {
    // The design's own name for the date's label.
    findChild<QLabel*>(QStringLiteral("L_DATA_PC"))->setObjectName(QStringLiteral("L_DATA_pC"));
}

void F_Pressupost::Load() {
    FinestraDocument::Load();
    // Quotes are priced without the margin.
    for (const char* nom : {"L_PORC_MARGE_PL", "TXT_PORC_MARGE_PL"})
        control(QString::fromLatin1(nom))->hide();
}

void F_Pressupost::HabilitarControls() {
    const platform::Recordset& cap = *RecordsetCapcalera();
    const int numero = cap.value(QStringLiteral("NUMALB_PC")).toInt();
    const QString empresa = cap.value(QStringLiteral("EMPRESA_PC")).toString();
    QWidget* clients = control(QStringLiteral("B_CLIENT"));
    const bool modificar = Permis_Pressupostos == QLatin1String("M");
    const bool consulta = Permis_Pressupostos == QLatin1String("C");
    const QList<QWidget*> capcalera{numero_, combo_, iva_, recarrec_};
    if (TeLinies_Pressupost(numero, empresa)) {
        for (QWidget* w : capcalera)
            w->setEnabled(false);
        clients->setEnabled(EstatEdicio_Pressupost(numero, empresa) == 0 && !consulta);
    } else {
        for (QWidget* w : capcalera)
            w->setEnabled(modificar);
        if (modificar)
            clients->setEnabled(true);
    }
    if (estat_->isChecked()) {
        nova_->hide();
        amunt_->setEnabled(false);
        avall_->setEnabled(false);
    }
}

double F_Pressupost::RecalcularPeu_Document(int numero, const QString& empresa) {
    return RecalcularPeu_Pressupost(numero, empresa, AmbRecarrec());
}

bool F_Pressupost::PreguntarEsborrarLinia(int linia) {
    return PreguntarEsborrarLinia_Pressupost(linia);
}

void F_Pressupost::EsborrarLinia(int numero, const QString& empresa, int linia) {
    EsborrarLiniaNoAcceptada_Pressupost(numero, empresa, linia);
}

void F_Pressupost::ActualitzarEstat() {
    ActualitzarEstat_Pressupost(NumeroDesat(), Empresa());
}

bool F_Pressupost::LiniaMarcada(int fila) const {
    const platform::Recordset* linies = RecordsetLinies();
    return linies && linies->valueAt(fila, linies->fieldIndex(QStringLiteral("ESTAT_PL"))).toInt();
}

void ActualitzarEstat_Pressupost(int numero, const QString& empresa) {
    if (auto* editor = qobject_cast<F_Pressupost*>(FormulariObert(QStringLiteral("F_Pressupost"))))
        editor->FixarEstat(LiniesAcceptades_Pressupost(numero, empresa));
}
