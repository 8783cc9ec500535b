#include "shell/F_Principal.h"

#include "shell/Principal.h"

#include <QCloseEvent>
#include <QMdiArea>

F_Principal::F_Principal(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("F_Principal"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCentralWidget(area_);
}

void F_Principal::closeEvent(QCloseEvent* event) {
    if (Tancar_Aplicacio())
        event->accept();
    else
        event->ignore();
}
