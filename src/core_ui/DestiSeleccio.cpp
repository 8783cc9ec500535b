/*
 * Writes a picked code and its description into the window that asked for them, either at once or
 * through a destination that the picker calls later.
 */
#include "core_ui/DestiSeleccio.h"

#include "core_ui/FuncionsFinestres.h"

#include <QLabel>
#include <QLineEdit>

void EscriureCodi(QLineEdit* codi, QWidget* descripcio, const CodiTriat& triat) {
    codi->setText(triat.codi);
    // A null descripcio fails both casts, and only the code is written.
    if (auto* caixa = qobject_cast<QLineEdit*>(descripcio))
        caixa->setText(triat.descripcio);
    else if (auto* etiqueta = qobject_cast<QLabel*>(descripcio))
        etiqueta->setText(triat.descripcio);
    TancarCerca();
    codi->selectAll();
    codi->setFocus();
}

DestiSeleccio<CodiTriat> DestiCodi(QWidget* finestra, QLineEdit* codi, QWidget* descripcio) {
    // Guarded pointers, because the pick may come after the boxes have gone: without the code box
    // nothing is written, without the description only the code is.
    return {finestra, [codi = QPointer<QLineEdit>(codi), descripcio = QPointer<QWidget>(descripcio)](
                          const CodiTriat& triat) {
                if (codi)
                    EscriureCodi(codi, descripcio, triat);
            }};
}
