#include "payments/FinestraPendents.h"

#include "core_ui/Control_Interface.h"
#include "core_ui/Disseny.h"
#include "core_ui/Formulari.h"

#include <QLabel>
#include <tuple>
#include <utility>

void EtiquetesTotalsPendents(QWidget* pare, const std::array<int, 4>& esquerres, int dalt,
                             int ampladaTitol, int ampladaImport, Qt::Alignment alineacioTitol) {
    for (const auto& [nom, text, esquerra] :
         {std::tuple{"L_FACTURAT", "Total Facturat : ", esquerres[0]},
          std::tuple{"L_PENDENT", "Total Pendent : ", esquerres[2]}})
        NovaEtiqueta(pare, nom, text, esquerra, dalt, ampladaTitol)
            ->setAlignment(alineacioTitol | Qt::AlignVCenter);
    QLabel* facturat = NovaEtiqueta(pare, "L_IMPORT_FACTURAT", "Import Facturat", esquerres[1],
                                    dalt, ampladaImport);
    QLabel* pendent =
        NovaEtiqueta(pare, "L_IMPORT_PENDENT", "Import Pendent", esquerres[3], dalt, ampladaImport);
    for (QLabel* import : {facturat, pendent}) {
        QFont negreta = import->font();
        negreta.setBold(true);
        import->setFont(negreta);
    }
    pendent->setStyleSheet(QStringLiteral("color: #FF8080;"));
}

void EscriureTotalsPendents(QWidget* pare, const QString& facturat, const QString& pendent) {
    for (const auto& [nom, text] :
         {std::pair{"L_IMPORT_FACTURAT", facturat}, std::pair{"L_IMPORT_PENDENT", pendent}}) {
        auto* etiqueta = pare->findChild<QLabel*>(QString::fromLatin1(nom));
        etiqueta->setText(text);
        etiqueta->repaint();
    }
}

namespace {

// The window the opening context names for the totals; none for another.
QString FinestraDelContext() {
    if (ContextObertura.startsWith(QLatin1String("F_PAGPENDM")))
        return QStringLiteral("F_PagPendM");
    if (ContextObertura.startsWith(QLatin1String("F_CLIENT")))
        return QStringLiteral("F_Client");
    return {};
}

} // namespace

void MostrarTotals_Pendents(const TotalsPendents& totals, const QString& finestra) {
    const QString nom = finestra.isEmpty() ? FinestraDelContext() : finestra;
    if (nom.isEmpty())
        return;
    if (auto* pendents = dynamic_cast<FinestraPendents*>(FormulariObert(nom)))
        pendents->MostrarTotalsPendents(totals.facturat, totals.pendent);
}
