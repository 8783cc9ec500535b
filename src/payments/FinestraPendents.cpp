/*
 * Creates the row of labels for the invoiced and pending totals and later writes the amounts into
 * them. The two functions share no pointer, only the object names of the amount labels, so a name
 * changed in one must be changed in the other.
 */
#include "payments/FinestraPendents.h"

#include "core_ui/Disseny.h"

#include <QLabel>
#include <tuple>
#include <utility>

void EtiquetesTotalsPendents(QWidget* pare, const std::array<int, 4>& esquerres, int dalt,
                             int ampladaTitol, int ampladaImport, Qt::Alignment alineacioTitol) {
    // Left edges come in caption and amount pairs: 0 and 2 place the captions, 1 and 3 the
    // amounts.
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

void MostrarTotals_Pendents(QWidget* finestra, const TotalsPendents& totals) {
    for (const auto& [nom, text] : {std::pair{"L_IMPORT_FACTURAT", totals.facturat},
                                    std::pair{"L_IMPORT_PENDENT", totals.pendent}}) {
        auto* etiqueta = finestra->findChild<QLabel*>(QString::fromLatin1(nom));
        etiqueta->setText(text);
        // Paints at once instead of waiting for the event loop, so the new amount shows even if
        // the caller goes on working.
        etiqueta->repaint();
    }
}
